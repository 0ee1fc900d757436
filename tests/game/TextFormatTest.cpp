/*
 * Checks how placeholders in a text are filled and how a share text is chosen for a game mode. The
 * first test hands formats and arguments straight to formatText(). The second fills the global
 * localizeTable with short marked texts, so that each result of ShareText::build() shows which
 * entry was taken and how the score and title were put in.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/ShareText.h"
#include "app/function_plus/TextFormat.h"
#include "game/GameTestSupport.h"

namespace {

TEST(TextFormat, ReplacesOnlyItsOwnPlaceholders) {
    struct Case {
        std::string format;
        std::vector<FormatArg> args;
        std::string want;
    } cases[] = {
        {"%d points", {42}, "42 points"},
        {"%d points", {41.9}, "41 points"},
        {"%d points", {-41.9}, "-41 points"},
        {"%d points", {"17"}, "17 points"},
        {"%s: %d%%", {"Song", 25}, "Song: 25%"},
        {"%s", {3.5}, "3.5"},
        {"%s", {120.0}, "120"},
        {"%.2f s", {12.345}, "12.35 s"},
        {"%.0f", {2.5}, "2"},
        {"%d and %d", {1}, "1 and %d"},  // nothing left for the second
        {"%x %n %5d %-s %", {1, 2}, "%x %n %5d %-s %"},
        {"%.2f", {"not a number"}, "not a number"},
        {"no placeholders", {1, 2}, "no placeholders"},
        {"%s", {std::string("%d%n")}, "%d%n"},  // an argument is never read as a format
    };
    for (const Case& c : cases) {
        std::string got;
        // The arguments are passed as a braced list, whose length is fixed in the source, so each
        // count needs its own case. A row with a count other than 1 or 2 would leave the text
        // empty.
        switch (c.args.size()) {
            case 1: got = formatText(c.format, {c.args[0]}); break;
            case 2: got = formatText(c.format, {c.args[0], c.args[1]}); break;
        }
        EXPECT_EQ(got, c.want) << c.format;
    }
}

// Modes 1 and 4 to 10 share the first text, and 11 and 12 the fourth. Modes without a text give no
// value at all.
TEST(ShareText, EachModeHasItsTextAndValues) {
    gametest::freshRun();
    localizeTable.assign({{"share_content_1", "A %d"}, {"share_content_2", "B %d"}, {"share_content_3", "C %s %d%%"},
                          {"share_content_4", "D %.2f"}, {"share_content_5", "E %d"}, {"share_content_6", "F %d"}});
    struct Case {
        int mode;
        double score;
        std::optional<std::string> want;
    } cases[] = {
        {1, 150, "A 150"}, {4, 1, "A 1"},   {5, 2, "A 2"},         {6, 3, "A 3"},       {7, 4, "A 4"},
        {8, 5, "A 5"},     {9, 6, "A 6"},   {10, 7, "A 7"},        {2, 12, "B 12"},     {3, 25, "C Song 25%"},
        {11, 9.5, "D 9.50"}, {12, 3.25, "D 3.25"}, {13, 8, "E 8"}, {15, 3, "F 3"},
        {14, 1, std::nullopt}, {0, 1, std::nullopt}, {16, 1, std::nullopt}, {-1, 1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareText::build(c.mode, c.score, "Song"), c.want) << c.mode;

    localizeTable.clear();
    // A known mode whose text is missing from the table gives an empty string, not the missing
    // value of an unknown mode.
    EXPECT_EQ(ShareText::build(1, 5, "t"), "");
}

}  // namespace
