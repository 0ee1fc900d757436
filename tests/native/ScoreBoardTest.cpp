/*
 * Checks how stored scores stand up to bad input. Each test uploads through a ScoreBoard on a
 * temporary folder, or puts a scores.json there first, then parses the saved file again or asks
 * for the summary.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "native/ScoreBoard.h"
#include "platform/TempDir.h"

using nlohmann::json;

namespace {

struct ScoreBoardTest : ::testing::Test {
    TempDir dir;
    std::string folder() const { return dir.path() + "/"; }
    json kept() const { return json::parse(dir.read("scores.json")); }
};

TEST_F(ScoreBoardTest, ANameThatIsNotUtf8IsKeptWithReplacementCharacters) {
    ScoreBoard board(folder());
    board.upload("0001", 300, std::string("Ay\xff") + "la");
    // The byte 0xFF cannot occur in UTF-8, so it is saved as U+FFFD, whose encoding is EF BF BD.
    EXPECT_EQ(kept()["boards"]["0001"]["name"], "Ay\xef\xbf\xbdla");
    EXPECT_EQ(kept()["boards"]["0001"]["uploads"], 1);
}

TEST_F(ScoreBoardTest, AStoredUploadCountOutOfRangeStaysACount) {
    struct Case {
        json stored;
        // An upload adds one to what the stored value yields: the largest int64 stays put instead
        // of overflowing, "7" becomes 8, and -40, 2.5 and an array count as 0, so 1 is saved.
        int64_t after;
    } cases[] = {{9223372036854775807, 9223372036854775807}, {-40, 1}, {"7", 8}, {2.5, 1}, {json::array(), 1}};
    for (const Case& c : cases) {
        dir.write("scores.json", json{{"boards", {{"0001", {{"uploads", c.stored}}}}}}.dump());
        ScoreBoard board(folder());
        board.upload("0001", 10);
        EXPECT_EQ(kept()["boards"]["0001"]["uploads"], c.after) << c.stored.dump();
    }
}

TEST_F(ScoreBoardTest, BoardsThatAreNotRecordsShowAsNoScore) {
    dir.write("scores.json", R"({"boards": {"0001": 7, "0002": [1], "0003": {"best": 12.5}}})");
    ScoreBoard board(folder());
    EXPECT_EQ(board.summary(), "0001: best 0, last 0\n0002: best 0, last 0\n0003: best 12.5, last 0\n");
}

}  // namespace
