// The sixty levels' rules on their own: rows from the file then filler rows, the walk with ice
// and shoot rows, misses that grow the stack and the number of clears needed, the win at the
// last clear, the frame step's clamp, danger and death, and combo words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "support/LevelSim.h"

using namespace play;
using levelsim::LevelSim;

namespace {

constexpr float P = 78;

// "XX.X k": X block (1), . gap (0), I ice (-1); with kind 1, T target (0) and o empty (1).
LevelData::Row fileRow(const std::string& text) {
    LevelData::Row row{};
    row[4] = text.size() > 5 ? std::stoi(text.substr(5)) : 0;
    for (size_t c = 0; c < 4; ++c) {
        char ch = text[c];
        row[c] = ch == 'X' || ch == 'o' ? 1 : ch == 'I' ? -1 : 0;
    }
    return row;
}

LevelData levelOf(std::vector<std::string> rows, double speed = 1) {
    LevelData level;
    level.speed = speed;
    for (const std::string& r : rows) level.blocks.push_back(fileRow(r));
    return level;
}

// A level whose first rows are given and whose other rows (up to 20) are normal rows whose gap
// alternates, so each can be cleared with one shot.
LevelData padded(std::vector<std::string> rows, int total = 20) {
    while (static_cast<int>(rows.size()) < total) rows.push_back(rows.size() % 2 ? "X.XX 0" : ".XXX 0");
    return levelOf(rows);
}

std::string cellsOf(const PlayRow& r) {
    std::string s;
    for (const PlayCell& c : r.cells)
        s += c.kind == CellKind::Block ? 'X' : c.kind == CellKind::Ice ? 'I' : c.kind == CellKind::Empty ? 'o' : '.';
    return s;
}

std::string cells(LevelSim& sim, int k) { return cellsOf(*sim.rules().dataRow(k)); }

// One clear as the bot fires it, landed, with the front row put back high above the line.
void clearOne(LevelSim& sim) {
    auto column = levelsim::botColumn(sim.rules());
    ASSERT_TRUE(column);
    sim.press(*column);
    sim.settle();
    sim.rules().setFrontY(900);
}

// A shot into a block of the normal front row.
void missOne(LevelSim& sim) {
    int c = 1;
    while (!sim.rules().dataRow(1)->cell(c).holdsBlock()) ++c;
    sim.press(c);
    sim.settle();
}

}  // namespace

// ---------------------------------------------------------------- rows

TEST(LevelRules, TheStackTakesFileRowsThenFillerRowsWithTheirLooks) {
    LevelData level = levelOf({"X.XX 0", "TooT 1", "XI.X 0"});
    LevelSim sim(level);
    const auto& rules = sim.rules();
    ASSERT_EQ(rules.data().size(), 15u);  // a short file: the stack goes on with filler rows
    EXPECT_EQ(sim.source().curindex(), 15);
    EXPECT_EQ(rules.frontY(), 960);
    EXPECT_EQ(cells(sim, 1), "X.XX");
    EXPECT_EQ(rules.dataRow(1)->cell(1).look, LevelRows::kPlainLook);
    EXPECT_EQ(cells(sim, 2), "XooX");
    EXPECT_EQ(rules.dataRow(2)->isshoot, 1);
    EXPECT_EQ(rules.dataRow(2)->cell(1).look, LevelRows::kTargetLook);
    EXPECT_EQ(cells(sim, 3), "XI.X");
    for (int k = 4; k <= 15; ++k) {
        EXPECT_EQ(cells(sim, k), "XXXX") << k;
        EXPECT_EQ(rules.dataRow(k)->cell(1).look, LevelRows::kFillerLook) << k;
    }
}

TEST(LevelRules, RowsAppendedBehindAreFileRowsWithTheirOwnLookUntilTheFileEnds) {
    LevelData level = padded({}, 15);
    level.blocks.push_back(fileRow("XX.X 0"));
    LevelSim sim(level);
    sim.rules().setFrontY(700);
    clearOne(sim);
    const PlayRow& last = *sim.rules().dataRow(15);
    EXPECT_EQ(cellsOf(last), "XX.X");
    EXPECT_EQ(last.cell(1).look, LevelRows::kAppendedLook);
    clearOne(sim);
    EXPECT_EQ(cellsOf(*sim.rules().dataRow(15)), "XXXX");  // the file is used up
    EXPECT_EQ(sim.rules().dataRow(15)->cell(1).look, LevelRows::kFillerLook);
}

TEST(LevelRules, AFileWithNoRowsIsWonAtTheFirstFrame) {
    LevelSim sim(levelOf({}));
    EXPECT_EQ(sim.rules().data().size(), 15u);
    EXPECT_EQ(cells(sim, 1), "XXXX");
    sim.frame();
    EXPECT_EQ(sim.rec().wins, 1);
    EXPECT_FALSE(sim.rules().isMoving());
}

// ---------------------------------------------------------------- the walk

struct LevelWalkCase {
    const char* name;
    std::vector<std::string> rows;
    int column;
    std::vector<std::string> after;  // the first rows of the row list after the shot
    bool clears;
};

class LevelWalk : public ::testing::TestWithParam<LevelWalkCase> {};

TEST_P(LevelWalk, FillsTheGapInFrontOfTheFirstFilledCell) {
    const LevelWalkCase& c = GetParam();
    LevelSim sim(padded(c.rows));
    sim.rules().setFrontY(700);
    sim.press(c.column);
    for (size_t k = 0; k < c.after.size(); ++k) EXPECT_EQ(cells(sim, static_cast<int>(k + 1)), c.after[k]) << k + 1;
    ASSERT_FALSE(sim.rules().flights().empty());
    EXPECT_EQ(sim.rules().flights().back().outcome == ShotOutcome::Clear, c.clears);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelWalk,
    ::testing::Values(
        LevelWalkCase{"PastTwoGapsToTheBlock", {"X.XX", "X.XX", "XXX."}, 2, {"X.XX", "XXX."}, true},
        LevelWalkCase{"IceBehindStopsTheShot", {".XXX", "IX.X"}, 1, {"IX.X"}, true},
        LevelWalkCase{"ShootRowBehindStopsTheShot", {".XXX", "ToTo 1"}, 1, {"XoXo"}, true},
        LevelWalkCase{"FillLeavesAGap", {"X..X", ".XX."}, 2, {"XX.X", ".XX."}, false},
        LevelWalkCase{"IceInFrontBreaks", {"XIXX"}, 2, {"X.XX"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelRules, AFrontRowCompletedInTwoShotsClearsAndTheNextRowStaysWhereItStands) {
    LevelSim sim(padded({"X..X", ".XX."}));
    sim.rules().setFrontY(700);
    sim.press(2);
    EXPECT_EQ(sim.rec().sounds.back(), GAME_SOUNDS.drumSound);
    sim.press(3);
    EXPECT_EQ(cells(sim, 1), ".XX.");  // it left the row list at the shot
    sim.settle();
    EXPECT_EQ(sim.rules().currentScore(), 1);
    EXPECT_FLOAT_EQ(sim.rules().frontY(), 700 + P);
    EXPECT_EQ(sim.rec().sounds.back(), "clear");
}

TEST(LevelRules, AClearBehindTheFrontMovesOnlyTheRowsInFrontOfIt) {
    LevelSim sim(padded({"X..X", "XX.X", "XXX."}));
    sim.rules().setFrontY(700);
    sim.press(3);  // through the front's gap into row 2, which it completes
    EXPECT_EQ(cells(sim, 1), "X..X");
    EXPECT_EQ(cells(sim, 2), "XXX.");
    sim.settle();
    EXPECT_FLOAT_EQ(sim.rules().frontY(), 700 + P);  // the front row steps one pitch back
    EXPECT_EQ(sim.rules().depth(sim.rules().data()[1]), 1);  // row 3 hangs where row 2 hung: unmoved
}

// ---------------------------------------------------------------- ice

TEST(LevelRules, IceInTheFrontRowTakesOneShotAndScoresNothing) {
    LevelSim sim(padded({"XIXI", "X.XX"}));
    sim.rules().setFrontY(700);
    sim.press(4);
    EXPECT_EQ(cells(sim, 1), "XIX.");
    sim.settle();
    EXPECT_EQ(sim.rules().currentScore(), 0);
    EXPECT_EQ(sim.rules().combo(), 0);
    ASSERT_EQ(sim.rec().iceHeights.size(), 1u);
    EXPECT_FLOAT_EQ(sim.rec().iceHeights[0], 700 + P - P / 2);
    sim.press(4);  // now a gap like any other; a row whose only other cell is ice has no gap left
    sim.settle();
    EXPECT_EQ(sim.rules().currentScore(), 1);
}

// ---------------------------------------------------------------- misses

TEST(LevelRules, AMissPutsAShootRowInFrontAndTheStackGrows) {
    LevelSim sim(padded({"X.XX"}));
    sim.rules().setFrontY(700);
    const size_t rowsBefore = sim.rules().data().size();
    const int lastBefore = sim.rules().data().back();
    sim.press(1);
    EXPECT_EQ(sim.rules().missScore(), 1);
    EXPECT_EQ(sim.rules().data().size(), rowsBefore + 1);
    EXPECT_EQ(sim.rules().data().back(), lastBefore);  // the far end stays
    EXPECT_FLOAT_EQ(sim.rules().frontY(), 700 - P);
    EXPECT_EQ(cells(sim, 1), "Xooo");
    EXPECT_EQ(sim.rules().dataRow(1)->isshoot, 1);
    EXPECT_EQ(sim.rec().sounds.back(), "miss");
    sim.settle();

    // Another column misses again, on the shoot row; the target's column clears it.
    sim.press(3);
    EXPECT_EQ(sim.rules().missScore(), 2);
    EXPECT_EQ(cells(sim, 1), "ooXo");
    sim.settle();
    sim.press(3);
    sim.settle();
    EXPECT_EQ(sim.rules().currentScore(), 1);
    EXPECT_EQ(cells(sim, 1), "Xooo");
}

TEST(LevelRules, EachMissRaisesTheClearsNeededByOne) {
    LevelSim sim(padded({}, 20));
    sim.rules().setFrontY(900);
    for (int i = 0; i < 3; ++i) {
        missOne(sim);
        clearOne(sim);  // the miss row: its target is the shot's column
    }
    EXPECT_EQ(sim.rules().missScore(), 3);
    while (sim.rules().currentScore() < 22) clearOne(sim);
    sim.frame();
    EXPECT_EQ(sim.rec().wins, 0);
    clearOne(sim);
    sim.frame();
    EXPECT_EQ(sim.rules().currentScore(), 23);
    EXPECT_EQ(sim.rec().wins, 1);
    EXPECT_FALSE(sim.rules().isMoving());
}

TEST(LevelRules, AShootRowFromTheFileMissesOnAnEmptyCell) {
    LevelSim sim(padded({"oToo 1"}));
    sim.rules().setFrontY(700);
    sim.press(1);
    EXPECT_EQ(sim.rules().missScore(), 1);
    EXPECT_EQ(sim.rules().flights().back().y, -sim.rules().frontY());  // from the screen's bottom edge
    sim.settle();
    sim.press(1);
    sim.press(2);
    sim.settle();
    EXPECT_EQ(sim.rules().currentScore(), 2);
    EXPECT_TRUE(sim.rules().showBoomData().empty());
}

// ---------------------------------------------------------------- combo words

TEST(LevelRules, ComboWordsFromTheSecondClearAndAMissStartsAgain) {
    LevelSim sim(padded({}));
    sim.rules().setFrontY(900);
    for (int i = 0; i < 3; ++i) clearOne(sim);
    missOne(sim);
    clearOne(sim);  // the miss row
    clearOne(sim);
    EXPECT_EQ(sim.rec().words, (std::vector<int>{2, 3, 2}));
}

// ---------------------------------------------------------------- frame step

TEST(LevelRules, AStackLeftAloneReachesTheLineAtStep302AndIsLostAtStep303) {
    LevelData level = padded({});
    level.speed = 2.5;
    LevelSim sim(level, 960);
    int steps = 0;
    while (!sim.ended() && steps < 1000) {
        sim.frame();
        ++steps;
        if (steps == 302) {
            EXPECT_FLOAT_EQ(sim.rules().frontY(), 205);
            EXPECT_TRUE(sim.rules().isMoving());
        }
    }
    EXPECT_EQ(steps, 303);
    EXPECT_EQ(sim.rec().deaths, 1);
}

struct ClampCase {
    float y;
    float after;
    bool dies;
};

class LevelClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(LevelClamp, TheFrontRowNeverGoesBelowTheLine) {
    LevelData level = padded({});
    level.speed = 2.5;
    LevelSim sim(level);
    sim.rules().setFrontY(GetParam().y);
    sim.frame();
    EXPECT_FLOAT_EQ(sim.rules().frontY(), GetParam().after);
    EXPECT_EQ(sim.rec().deaths, GetParam().dies ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelClamp,
                         ::testing::Values(ClampCase{206, 205, false}, ClampCase{205, 205, true},
                                           ClampCase{300, 297.5f, false}));

TEST(LevelRules, TheWarningGoesOnAt505AndOffOnlyAt605) {
    LevelData level = padded({});
    level.speed = 0.5;
    LevelSim sim(level);
    const std::vector<std::pair<float, std::vector<bool>>> steps = {
        {506, {}}, {505, {true}}, {600, {true}}, {604.5f, {true}}, {605, {true, false}}, {550, {true, false}}};
    for (const auto& [y, dangers] : steps) {
        sim.rules().setFrontY(y);
        sim.frame();
        EXPECT_EQ(sim.rec().dangers, dangers) << y;
    }
}

TEST(LevelRules, DeathIsTestedBeforeTheWin) {
    LevelSim sim(levelOf({"X.XX 0"}));
    sim.rules().setFrontY(300);
    sim.press(2);
    sim.settle();
    EXPECT_EQ(sim.rules().currentScore(), 1);
    sim.rules().setFrontY(205);
    sim.frame();
    EXPECT_EQ(sim.rec().deaths, 1);
    EXPECT_EQ(sim.rec().wins, 0);
}

TEST(LevelRules, TheBurstOfARowClearedInFlightFollowsItBehindTwoMissRows) {
    LevelSim sim(padded({"X.XX", ".XXX"}));
    sim.rules().setFrontY(700);
    sim.press(2);  // completes the front row: it leaves the list, its block still in the air
    sim.press(2);  // a miss on the next normal row
    sim.press(3);  // a miss on the new shoot row
    EXPECT_EQ(std::vector<int>(sim.rules().showBoomData().begin(), sim.rules().showBoomData().end()),
              std::vector<int>{3});
    sim.settle();
    ASSERT_EQ(sim.rec().clearHeights.size(), 1u);
    EXPECT_FLOAT_EQ(sim.rec().clearHeights[0], 700 + P / 2);  // the middle of the row that was cleared
}
