/*
 * Parses seat-list JSON into pages and checks which lists and seats survive, and that unusable
 * text yields an unreadable answer without pages.
 */
#include "app/ui/SeatListAnswer.h"

#include <gtest/gtest.h>

#include <string>

// The input names mirror first, yet ice comes out first, so the page order is not that of the JSON
// text. A list that is not an array gives no page, the 7 and "x" are dropped from ice, and the
// string "3" is read as the number 3.
TEST(SeatListAnswer, PagesComeInTheirOrderWithTheObjectSeatsOnly) {
    SeatListAnswer answer = SeatListAnswer::parse(
        R"({"mirror": [{"nickName": "M"}], "ice": [{"energy": "3"}, 7, "x"], "classic": "not a list"})");
    ASSERT_TRUE(answer.readable);
    ASSERT_EQ(answer.pages.size(), 2u);
    EXPECT_EQ(answer.pages[0].list, "ice");
    EXPECT_EQ(answer.pages[0].titleKey, "menu_sub_btn_ice");
    ASSERT_EQ(answer.pages[0].seats.size(), 1u);
    EXPECT_EQ(answer.pages[0].seats[0].energyCost(), 3);
    EXPECT_EQ(answer.pages[1].list, "mirror");
    EXPECT_EQ(answer.pages[1].seats[0].text("nickName"), "M");
}

// A seat holding a value nested far deeper than any real answer is refused whole: handing such a
// seat on (a copy) would overflow the stack.
TEST(SeatListAnswer, AnAnswerNestedTooDeepIsNotReadable) {
    const int depth = 100000;
    const std::string text =
        R"({"classic": [{"nickName": )" + std::string(depth, '[') + std::string(depth, ']') + "}]}";
    SeatListAnswer answer = SeatListAnswer::parse(text);
    EXPECT_FALSE(answer.readable);
    EXPECT_TRUE(answer.pages.empty());
}

TEST(SeatListAnswer, TextThatIsNoObjectGivesNoPage) {
    // Valid JSON of another type fails just like broken text, and a complete object followed by
    // extra characters is refused too.
    for (const char* text : {"", "[]", "\"classic\"", "{", "{\"classic\": [{}]} trailing"}) {
        SeatListAnswer answer = SeatListAnswer::parse(text);
        EXPECT_FALSE(answer.readable) << text;
        EXPECT_TRUE(answer.pages.empty()) << text;
    }
}
