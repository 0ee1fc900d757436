// What an ended level game keeps: totals, the frontier, the try counts in their dense list, and
// the record of type 13.
#include "app/views/LevelProgress.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/GameDataRecord.h"

namespace {

struct Game {
    int level;
    bool won;
};

// One starting state, the games played on it in turn, and the state expected at the end.
// recordTries and newRecords hold one entry per game, in the same order.
struct ProgressCase {
    // Becomes the gtest parameter name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    int levelindex;
    std::vector<int64_t> triesBefore;
    std::vector<Game> games;
    int levelindexAfter;
    std::vector<int64_t> triesAfter;
    std::vector<int> recordTries;
    std::vector<bool> newRecords;
};

// A dense try list whose one entry is at `level`.
std::vector<int64_t> onlyEntry(int level, int64_t count) {
    // Level n sits at index n - 1: onlyEntry(60, 1) is 59 zeros and then a 1. The level must be at
    // least 1, since back() needs an element.
    std::vector<int64_t> v(static_cast<size_t>(level), 0);
    v.back() = count;
    return v;
}

class LevelProgressCases : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LevelProgressCases, FrontierAndTryCounts) {
    const ProgressCase& c = GetParam();
    // One record serves all games of a case, so each game sees the frontier and counts left by the
    // one before.
    GameDataRecord data;
    data.set(gd::levelindex, c.levelindex);
    data.setList(gd::leveltrytimes, c.triesBefore);
    int saves = 0;
    std::vector<int> tries;
    std::vector<bool> fresh;
    for (const Game& g : c.games) {
        LevelProgress::Facts f;
        f.level = g.level;
        f.success = g.won;
        f.blockline = 20;
        GameOverData out = LevelProgress::record(f, data, [&] { ++saves; });
        // A record without a try count shows up as -1, which matches no expected count, instead of
        // throwing.
        tries.push_back(out.survivalNum.value_or(-1));
        fresh.push_back(out.isNewRecord);
    }
    EXPECT_EQ(data.get(gd::levelindex), c.levelindexAfter);
    EXPECT_EQ(data.list(gd::leveltrytimes), c.triesAfter);
    EXPECT_EQ(tries, c.recordTries);
    EXPECT_EQ(fresh, c.newRecords);
    EXPECT_EQ(saves, static_cast<int>(c.games.size())) << "one save a game";
}

// A missing try entry becomes 1, won or lost, with zeros filling the levels before it. After that
// only a loss at the frontier adds one: with the frontier at 3, two losses give 1 and 2, and the
// win keeps 2. Only a win at the frontier moves it on and counts as a new record, so the second
// win at 7 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelProgressCases,
    ::testing::Values(
        ProgressCase{"WinAtTheFrontierOpensTheNext", 7, {1, 1, 1, 1, 1, 1, 3}, {{7, true}, {7, true}}, 8,
                     {1, 1, 1, 1, 1, 1, 3}, {3, 3}, {true, false}},
        ProgressCase{"LastLevelOpensAll", 60, {}, {{60, true}}, 61,
                     onlyEntry(60, 1),
                     {1}, {true}},
        ProgressCase{"LostTwiceThenWon", 3, {1, 1}, {{3, false}, {3, false}, {3, true}}, 4, {1, 1, 2}, {1, 2, 2},
                     {false, false, true}},
        ProgressCase{"WonAtTheFirstGame", 1, {}, {{1, true}}, 2, {1}, {1}, {true}},
        ProgressCase{"LostBelowTheFrontierKeepsItsCount", 9, {4, 2}, {{2, false}, {2, true}}, 9, {4, 2}, {2, 2},
                     {false, false}},
        ProgressCase{"AFirstGameBelowAFrontierSetFromOutside", 12, {}, {{5, false}}, 12, {0, 0, 0, 0, 1}, {1},
                     {false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelProgress, TheRecordOfTypeThirteen) {
    GameDataRecord data;
    data.set(gd::levelindex, 4);
    data.set(gd::allTotalScore, 100);
    data.set(gd::allStarScore, 7);
    LevelProgress::Facts f;
    f.level = 2;
    f.success = false;
    f.currentScore = 12;
    f.blockline = 20;
    f.wrongNum = 4;
    f.title = "Level 2";
    GameOverData out = LevelProgress::record(f, data, [] {});
    EXPECT_EQ(out.type, 13);
    // Wrong shots enlarge the whole: 12 of 20 + 4 is 50 percent.
    EXPECT_DOUBLE_EQ(out.totalScore, 50);
    // This field carries the level number, not the 12 points scored.
    EXPECT_DOUBLE_EQ(out.currentScore, 2);
    EXPECT_EQ(out.success, false);
    EXPECT_FALSE(out.isNewRecord);
    EXPECT_EQ(out.title, "Level 2");
    EXPECT_EQ(out.rankinx, 7);
    // Level 2 has no entry yet, so its first game counts as 1 even below the frontier.
    EXPECT_EQ(out.survivalNum, 1);
    // A lost game still adds its 12 points to both totals: 100 + 12 here and 7 + 12 for the stars.
    EXPECT_EQ(data.get(gd::allTotalScore), 112);
    EXPECT_EQ(data.get(gd::allStarScore), 19);
}

// The share is a percentage that is not capped at 100, and a whole of zero counts as done, not as
// a division by zero.
TEST(LevelProgress, ShareDone) {
    EXPECT_DOUBLE_EQ(LevelProgress::shareDone(12, 24), 50);
    EXPECT_DOUBLE_EQ(LevelProgress::shareDone(21, 20), 105);  // two clears in the winning frame
    EXPECT_DOUBLE_EQ(LevelProgress::shareDone(0, 0), 100);    // a level that asked for nothing
}

}  // namespace
