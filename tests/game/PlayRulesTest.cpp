// The play field's rules on their own: the walk of a shot, fills, clears and the closing up of
// the stack, the effect queue, score, combo and doubling, shoot rows, row generation, the frame
// step's danger and death tests, flights and the music game's end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Config.h"
#include "app/GameType.h"
#include "app/views/PlayRules.h"
#include "app/views/PlaySetup.h"
#include "engine/platform/Random.h"

using namespace play;

namespace {

constexpr float P = 78;

// "XX.X": X block, . gap, I ice, o empty cell, S the one block of a shoot row (look 7).
PlayRow rowOf(const std::string& cells, int isshoot = 0) {
    PlayRow r;
    for (int c = 1; c <= 4; ++c) {
        char ch = cells[static_cast<size_t>(c - 1)];
        r.cell(c) = ch == 'X' ? PlayCell::block() : ch == 'I' ? PlayCell::ice()
                  : ch == 'o' ? PlayCell::empty() : ch == 'S' ? PlayCell::block() : PlayCell::gap();
    }
    r.isshoot = isshoot;
    r.containerTag = isshoot;
    return r;
}

std::string cellsOf(const PlayRow& r) {
    std::string s;
    for (const PlayCell& c : r.cells)
        s += c.kind == CellKind::Block ? 'X' : c.kind == CellKind::Ice ? 'I' : c.kind == CellKind::Empty ? 'o' : '.';
    return s;
}

// Records what the rules say and plays the head bar's combo bar: the event at the target, the
// end of a doubling on a value below 10.
struct Recorder : PlayRulesListener {
    PlayRules* rules = nullptr;
    int base = 100;
    bool doubled = false;
    std::vector<std::string> sounds;
    std::vector<std::pair<int, bool>> rowSounds;
    std::vector<int> words;
    std::vector<float> clearHeights, iceHeights;
    std::vector<bool> dangers;
    int deaths = 0, songEnds = 0, iceBreaks = 0, fired = 0;
    int lastScore = -1;

    void comboBarValue(int n) override {
        if (n == base) {
            rules->doubleSuccess();
            doubled = true;
        } else if (n < 10 && doubled) {
            doubled = false;
            rules->doubleEnd();
        }
    }
    void playSound(const std::string& s) override { sounds.push_back(s); }
    void rowSound(int n, bool clear) override { rowSounds.emplace_back(n, clear); }
    void comboWord(int count, int, float) override { words.push_back(count); }
    void clearEffect(int, float y, bool) override { clearHeights.push_back(y); }
    void iceEffect(int, float y) override { iceHeights.push_back(y); }
    void iceBroken(const ShotFlight&) override { ++iceBreaks; }
    void dangerChanged(bool on) override { dangers.push_back(on); }
    void died() override { ++deaths; }
    void songFinished() override { ++songEnds; }
    void scoreChanged(int s) override { lastScore = s; }
    void shotFired(const ShotFlight&) override { ++fired; }
    void rowMade(const PlayRow& r, float) override { made.push_back(r); }
    std::vector<PlayRow> made;
};

struct Game {
    eng::Random random{1};
    Recorder rec;
    PlayRules rules;

    explicit Game(int type = GameType::Endless, PlayRulesConfig config = {})
        : rules(withType(config, type), random, &rec) {
        rec.rules = &rules;
        rec.base = PlaySetup::doublingBase(type).value_or(-1);
    }
    static PlayRulesConfig withType(PlayRulesConfig c, int type) {
        c.type = type;
        c.multiple = PlaySetup::multiple(type);
        c.effectValue = PlaySetup::effectValue(type);
        return c;
    }
    // A running stack of the given rows, front first, with its front row at `frontY`.
    void start(const std::vector<PlayRow>& rows, float frontY = 700) {
        rules.buildStack(rows);
        rules.setFrontY(frontY);
        rules.setMoving(true);
    }
    // Flies the newest shot to its cell and carries out its landing; the ticks it took.
    int landLast() { return land(rules.flights().back().id); }
    int land(int id) {
        int ticks = 0;
        while (++ticks < 100 && !rules.tickFlight(id)) {
        }
        rules.landFlight(id);
        return ticks;
    }
    std::string cells(int k) const { return cellsOf(*rules.dataRow(k)); }
    // A generated running stack whose front stands high above the line.
    void startGenerated() {
        rules.buildStack(1766745000);
        rules.setFrontY(900);
        rules.setMoving(true);
    }
    // Fires into the front row's gap and lands the shot: with no-repeat rows the row behind
    // always holds a block there, so the front row clears.
    void clearFront() {
        const PlayRow& front = *rules.dataRow(1);
        int col = 1;
        while (!front.cell(col).isGap()) ++col;
        rules.sendBlock(col);
        landLast();
        rules.setFrontY(900);
    }
};

PlayRulesConfig noRepeat() {
    PlayRulesConfig c;
    c.noRepeat = true;
    return c;
}

std::vector<PlayRow> rows(std::initializer_list<const char*> list) {
    std::vector<PlayRow> out;
    for (const char* s : list) out.push_back(rowOf(s));
    return out;
}

}  // namespace

// ------------------------------------------------------------------ the walk

struct WalkCase {
    const char* name;
    std::vector<const char*> stack;  // column 1 of each row matters
    std::vector<const char*> after;  // the rows in data afterwards, front first
    ShotOutcome outcome;
    int misses;
};

TEST(PlayRulesWalk, AShotStopsAtTheFirstBlockOfItsColumn) {
    const std::vector<WalkCase> cases = {
        {"front gap, row 2 block: the front gap fills", {".XXX", "XX.X", "X.XX"}, {"XX.X", "X.XX"}, ShotOutcome::Clear, 0},
        {"gaps to row 3, block in row 4", {".X.X", ".XX.", "..XX", "XXX."}, {".X.X", ".XX.", "X.XX", "XXX."}, ShotOutcome::Settle, 0},
        {"front gap, ice in row 2: the ice breaks", {".XXX", "IXXX", "XXX."}, {".XXX", ".XXX", "XXX."}, ShotOutcome::BreakIce, 0},
        {"front ice breaks", {"IXXX", "XXX."}, {".XXX", "XXX."}, ShotOutcome::BreakIce, 0},
        {"front block: a miss row in front", {"XX.X", "XXX."}, {"X...", "XX.X"}, ShotOutcome::Settle, 1},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        std::vector<PlayRow> stack;
        for (const char* s : c.stack) stack.push_back(rowOf(s));
        g.start(stack);
        g.rules.sendBlock(1);
        ASSERT_EQ(g.rules.flights().size(), 1u);
        EXPECT_EQ(g.rules.flights()[0].outcome, c.outcome);
        EXPECT_EQ(g.rules.missScore(), c.misses);
        std::vector<std::string> got;
        for (size_t k = 1; k <= g.rules.data().size(); ++k) got.push_back(g.cells(static_cast<int>(k)));
        // A miss drops the far-end row, so compare from the front.
        for (size_t k = 0; k < c.after.size(); ++k) EXPECT_EQ(got[k], c.after[k]) << "row " << k + 1;
    }
}

TEST(PlayRulesWalk, GapsToTheFarEndFireNothing) {
    Game g;
    g.start(rows({".XXX", ".XX.", ".X.X"}));
    g.rules.sendBlock(1);
    EXPECT_TRUE(g.rules.flights().empty());
    EXPECT_EQ(g.rec.fired, 0);
    EXPECT_EQ(g.cells(1), ".XXX");
}

TEST(PlayRulesWalk, NothingFiresWhileTheGameStands) {
    Game g;
    g.start(rows({"XXX.", "XX.X"}));
    g.rules.setMoving(false);
    g.rules.sendBlock(1);
    g.rules.sendBlockShoot(1);
    EXPECT_TRUE(g.rules.flights().empty());
    EXPECT_EQ(g.rules.missScore(), 0);
}

TEST(PlayRulesWalk, AFrozenGapTakesTwoShotsAndTheBreakScoresNothing) {
    Game g(GameType::Ice);
    g.start(rows({"XXXI", "XX.X", "XXX."}));
    g.rules.sendBlock(4);  // breaks the ice
    g.rules.sendBlock(4);  // fills the gap it opened before the first shot landed
    ASSERT_EQ(g.rules.flights().size(), 2u);
    int breakShot = g.rules.flights()[0].id, fillShot = g.rules.flights()[1].id;
    EXPECT_EQ(g.rules.flights()[1].outcome, ShotOutcome::Clear);
    g.land(breakShot);
    EXPECT_EQ(g.rec.iceBreaks, 1);
    EXPECT_EQ(g.rules.currentScore(), 0);
    EXPECT_EQ(g.rules.combo(), 0);
    g.land(fillShot);
    EXPECT_EQ(g.rules.currentScore(), 2);
    EXPECT_EQ(g.rules.combo(), 1);
}

TEST(PlayRulesWalk, TwoQuickPressesSeeEachOther) {
    Game g;
    g.start(rows({".XXX", ".X.X", ".XXX", "XXX.", "XX.X"}));
    g.rules.sendBlock(1);  // completes row 3, which leaves the rows at once
    g.rules.sendBlock(1);  // so this one fills row 2's gap
    EXPECT_EQ(g.rules.data().size(), 4u);
    EXPECT_EQ(g.cells(2), "XX.X");
    EXPECT_EQ(g.rules.flights()[1].outcome, ShotOutcome::Settle);
}

// ------------------------------------------------------------------ flights, clearing, relinking

TEST(PlayRulesFlight, AShotLandsAtTheTickOfItsDistance) {
    // The front row at 205 + d puts a fill of the front row d + 78 below its cell.
    struct Case { float frontY; int ticks; };
    for (Case c : {Case{205, 1}, Case{205 + 78, 2}, Case{205 + 100, 3}, Case{205 + 390, 6}}) {
        Game g;
        g.start(rows({".XXX", "XX.X", "XXX."}), c.frontY);
        g.rules.sendBlock(1);
        EXPECT_EQ(g.landLast(), c.ticks) << "front at " << c.frontY;
    }
}

TEST(PlayRulesFlight, AMissShotSettlesAtOnceOnTheLine) {
    Game g;
    g.start(rows({"XXX.", "XX.X"}), 400);
    g.rules.sendBlock(1);
    EXPECT_FLOAT_EQ(g.rules.flights()[0].y, 205 - (400 - P));
    EXPECT_FLOAT_EQ(g.rules.frontY(), 400 - P);
    EXPECT_GE(g.landLast(), 1);
}

TEST(PlayRulesFlight, ClearingTheFrontRowMovesNothingButTheRow) {
    Game g;
    g.start(rows({".XXX", "XX.X", "XXX.", "X.XX"}), 700);
    g.rules.sendBlock(1);
    g.landLast();
    EXPECT_FLOAT_EQ(g.rules.frontY(), 700 + P);  // the old second row, where it already stood
    EXPECT_EQ(g.rules.depth(g.rules.data()[0]), 0);
    EXPECT_EQ(g.rules.data().size(), 4u);  // one appended at the far end
    EXPECT_EQ(g.rules.drawnRows().size(), 4u);
}

TEST(PlayRulesFlight, ClearingTheThirdRowLiftsTheTwoInFront) {
    Game g;
    g.start(rows({".XXX", ".X.X", ".XXX", "XXX.", "X.XX"}), 700);
    // Column 1: gaps in rows 1 to 3, a block in row 4: row 3 fills and clears.
    int rowFour = g.rules.data()[3];
    float rowFourY = 700 + g.rules.depth(rowFour) * P;
    g.rules.sendBlock(1);
    g.landLast();
    EXPECT_FLOAT_EQ(g.rules.frontY(), 700 + P);
    EXPECT_FLOAT_EQ(g.rules.frontY() + g.rules.depth(rowFour) * P, rowFourY);  // row 4 stays put
    EXPECT_EQ(g.rules.currentScore(), 1);
    EXPECT_FLOAT_EQ(g.rec.clearHeights.at(0), 700 + 3 * P - P / 2);
}

TEST(PlayRulesFlight, ClearingTheFarEndAppendsNoRow) {
    Game g;
    g.start(rows({".XXX", "X.XX", "XX.X"}), 700);
    g.rules.sendBlock(2);  // the front's own block: a miss row ".X.." in front, "XX.X" dropped
    g.rules.sendBlock(1);  // fills and completes ".XXX", which leaves the rows; "X.XX" hangs behind it
    ASSERT_EQ(g.rules.data().size(), 2u);
    int completing = g.rules.flights()[1].id;
    g.rules.sendBlock(2);  // another miss drops "X.XX": the completed row is now the far end
    size_t drawnBefore = g.rules.drawnRows().size();
    g.land(completing);
    EXPECT_EQ(g.rules.currentScore(), 1);
    EXPECT_EQ(g.rules.drawnRows().size(), drawnBefore - 1);
    EXPECT_EQ(g.rules.data().size(), 2u);  // nothing appended: the stack is one row shorter
}

TEST(PlayRulesQueue, AMissBeforeTheLandingShiftsTheClearToItsRow) {
    Game g;
    g.start(rows({".X.X", ".XXX", "XXX.", "XX.X"}), 700);
    g.rules.sendBlock(1);  // fills row 2 (row 3 holds a block) and completes it
    ASSERT_EQ(g.rules.showBoomData().front(), 2);
    int fill = g.rules.flights().back().id;
    g.rules.sendBlock(2);  // the front row's own block: a miss
    EXPECT_EQ(g.rules.showBoomData().front(), 3);
    g.land(fill);
    EXPECT_TRUE(g.rules.showBoomData().empty());
    // The new front stands one pitch lower; its row 3 is where the cleared row stood.
    EXPECT_FLOAT_EQ(g.rec.clearHeights.at(0), (700 - P) + 3 * P - P / 2);
    EXPECT_FLOAT_EQ(g.rec.clearHeights.at(0), 700 + P + P / 2);
}

// ------------------------------------------------------------------ score, combo, doubling

struct MultiplierCase {
    int type;
    int target;
    int points;      // per row before the doubling
    std::map<int, int> words;  // combo -> the combo word's number
};

TEST(PlayRulesScore, ComboWordsAndTheDoublingPerType) {
    const std::vector<MultiplierCase> cases = {
        {GameType::Endless, 100, 1, {{2, 2}, {100, 100}, {101, 102}, {102, 104}}},
        {GameType::Mirror, 30, 3, {{2, 6}, {30, 90}, {31, 96}}},
        {GameType::Ice, 50, 2, {{50, 100}, {51, 104}}},
    };
    for (const MultiplierCase& c : cases) {
        SCOPED_TRACE(c.type);
        Game g(c.type, noRepeat());
        g.startGenerated();
        for (int combo = 1; combo <= c.target + 2; ++combo) {
            g.clearFront();
            ASSERT_EQ(g.rules.combo(), combo);
        }
        for (auto [combo, word] : c.words) EXPECT_EQ(g.rec.words.at(static_cast<size_t>(combo - 2)), word) << combo;
        EXPECT_EQ(g.rules.multiple(), 2 * c.points);
        EXPECT_EQ(g.rules.currentScore(), c.target * c.points + 2 * 2 * c.points);
        // A miss ends the doubling and empties the bar.
        const PlayRow* front = g.rules.dataRow(1);
        int blockCol = 1;
        while (!front->cell(blockCol).holdsBlock()) ++blockCol;
        g.rules.sendBlock(blockCol);
        EXPECT_EQ(g.rules.multiple(), c.points);
        EXPECT_EQ(g.rules.combo(), 0);
        EXPECT_EQ(g.rules.maxCombo(), c.target + 2);
    }
}

TEST(PlayRulesScore, TheFirstClearAfterAMissShowsNoWord) {
    Game g(GameType::Endless, noRepeat());
    g.startGenerated();
    g.clearFront();
    EXPECT_TRUE(g.rec.words.empty());
    g.clearFront();
    EXPECT_EQ(g.rec.words, std::vector<int>{2});
    EXPECT_EQ(g.rec.lastScore, 2);
}

TEST(PlayRulesScore, TimerBarsShowNoScore) {
    Game g(GameType::SurvivalChallenge);
    g.start(rows({".XXX", "XXX.", "XX.X"}));
    g.rules.sendBlock(1);
    g.landLast();
    EXPECT_EQ(g.rules.currentScore(), 1);
    EXPECT_EQ(g.rec.lastScore, -1);
}

// ------------------------------------------------------------------ shoot rows

TEST(PlayRulesShoot, AHitClearsTheFrontAndAMissAddsAShootRowInThePressedColumn) {
    Game g(GameType::Shoot);
    g.start({rowOf("oSoo"), rowOf("ooSo"), rowOf("Sooo")}, 600);
    g.rules.press(2);
    ASSERT_EQ(g.rules.flights().back().outcome, ShotOutcome::Clear);
    EXPECT_FLOAT_EQ(g.rules.flights().back().y, 205 - 600 - P);
    EXPECT_TRUE(g.rules.showBoomData().empty());
    g.landLast();
    EXPECT_EQ(g.rules.currentScore(), 1);
    EXPECT_FLOAT_EQ(g.rec.clearHeights.at(0), 600 + P / 2);
    EXPECT_EQ(g.cells(1), "ooXo");
    g.rules.press(4);  // not the block's column
    EXPECT_EQ(g.cells(1), "oooX");
    EXPECT_EQ(g.rules.missScore(), 1);
    EXPECT_FLOAT_EQ(g.rules.flights().back().y, -g.rules.frontY());
    g.landLast();
    g.rules.press(4);  // the next press must hit that column
    EXPECT_EQ(g.rules.flights().back().outcome, ShotOutcome::Clear);
}

TEST(PlayRulesShoot, MixChallengeMissesAlwaysAddShootRows) {
    Game g(GameType::MixChallenge);
    g.rules.press(1);  // no rows yet: nothing
    EXPECT_EQ(g.rec.fired, 0);
    g.start({rowOf("XXX."), rowOf("X.XX")});
    g.rules.press(1);  // a normal front row: sendBlock, the front's own block: miss
    const PlayRow* front = g.rules.dataRow(1);
    EXPECT_EQ(front->isshoot, 1);
    EXPECT_EQ(front->containerTag, 1);
    EXPECT_EQ(cellsOf(*front), "Xooo");
}

// The miss row is made without a block, in every kind of row: the shot block flying into the
// pressed column is the one the cell then holds.
TEST(PlayRulesShoot, AMissRowIsMadeEmptyAndHoldsTheShotOnceFired) {
    struct Case { int type; std::vector<PlayRow> stack; int column; std::string made, held; };
    const Case cases[] = {
        {GameType::Endless, {rowOf("XXX."), rowOf("X.XX")}, 1, "....", "X..."},
        {GameType::Shoot, {rowOf("oSoo"), rowOf("ooSo")}, 4, "ooo.", "oooX"},
        {GameType::MixChallenge, {rowOf("XXX."), rowOf("X.XX")}, 2, "o.oo", "oXoo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Game g(c.type);
        g.start(c.stack);
        g.rec.made.clear();
        g.rules.press(c.column);
        ASSERT_EQ(g.rules.missScore(), 1);
        ASSERT_EQ(g.rec.made.size(), 1u);
        EXPECT_EQ(cellsOf(g.rec.made[0]), c.made) << "no block in the shot's column";
        EXPECT_EQ(g.cells(1), c.held);
    }
}

// ------------------------------------------------------------------ generation

TEST(PlayRulesRows, ANewStackStartsAboveTheScreenWithOneGapPerRow) {
    Game g;
    g.rules.buildStack(1766745000);
    EXPECT_EQ(g.rules.data().size(), 15u);
    EXPECT_FLOAT_EQ(g.rules.frontY(), 960);
    for (int id : g.rules.data()) {
        int gaps = 0;
        for (const PlayCell& c : g.rules.row(id)->cells) gaps += c.isGap();
        EXPECT_EQ(gaps, 1);
    }
}

TEST(PlayRulesRows, TheSeedIsTheClockReadBackwards) {
    eng::Random random(1);
    PlayRules r(PlayRulesConfig{}, random);
    r.buildStack(1766745123);
    EXPECT_EQ(random.currentSeed(), 321547u);
}

namespace {
// The gap (or block) column of each row behind the one in front, over many generated stacks.
struct GapStats {
    std::map<int, std::map<int, int>> after;  // column in front -> column of the next -> count
    int frozen = 0, total = 0, repeatsOfPlainGap = 0;
};

GapStats generate(int type, bool noRepeat, int stacks) {
    GapStats s;
    for (int i = 0; i < stacks; ++i) {
        PlayRulesConfig config;
        config.noRepeat = noRepeat;
        config.iceRows = type == GameType::Ice;
        Game g(type, config);
        g.rules.buildStack(1766745000 + 7 * i);
        auto columnOf = [&](const PlayRow& r) {
            for (int c = 1; c <= 4; ++c) {
                CellKind k = r.cell(c).kind;
                if (type == GameType::Shoot ? k == CellKind::Block : (k == CellKind::Gap || k == CellKind::Ice)) return c;
            }
            return 0;
        };
        const auto& ids = g.rules.data();
        for (size_t k = 1; k < ids.size(); ++k) {
            const PlayRow& front = *g.rules.row(ids[k - 1]);
            const PlayRow& next = *g.rules.row(ids[k]);
            int a = columnOf(front), b = columnOf(next);
            s.after[a][b]++;
            s.total++;
            if (next.cell(b).isIce()) s.frozen++;
            if (a == b && front.cell(a).isGap()) s.repeatsOfPlainGap++;
        }
    }
    return s;
}
}  // namespace

TEST(PlayRulesRows, NoRepeatMovesAPlainGapAwayByTheFixedMapping) {
    GapStats s = generate(GameType::Endless, true, 150);
    EXPECT_EQ(s.repeatsOfPlainGap, 0);
    // A repeated 2 always becomes 1 and a repeated 3 always 4: half of the rows behind a gap in 2
    // have theirs in 1, and half behind a gap in 3 have theirs in 4.
    auto share = [&](int front, int next) {
        int all = 0;
        for (auto [c, n] : s.after[front]) all += n;
        return double(s.after[front][next]) / all;
    };
    EXPECT_NEAR(share(2, 1), 0.5, 0.08);
    EXPECT_NEAR(share(3, 4), 0.5, 0.08);
    EXPECT_NEAR(share(1, 2), 1.0 / 3, 0.08);
    GapStats plain = generate(GameType::Endless, false, 150);
    EXPECT_GT(plain.repeatsOfPlainGap, 350);
}

TEST(PlayRulesRows, NoRepeatInShootModeMovesTheBlock) {
    GapStats s = generate(GameType::Shoot, true, 80);
    for (auto [front, nexts] : s.after) EXPECT_EQ(nexts[front], 0) << front;
}

TEST(PlayRulesRows, AboutHalfOfTheIceRowsAreFrozen) {
    GapStats s = generate(GameType::Ice, false, 80);
    EXPECT_NEAR(double(s.frozen) / s.total, 0.5, 0.07);
}

// ------------------------------------------------------------------ the frame step

TEST(PlayRulesFrame, TheDangerGlowSwitchesOnceAtEachCrossing) {
    Game g;
    g.start(rows({"XXX.", "XX.X"}), 510);
    g.rules.setMoving(true);
    Game* game = &g;
    auto frameAt = [&](float y) {
        game->rules.setFrontY(y);
        game->rules.step();
    };
    frameAt(506);
    EXPECT_TRUE(g.rec.dangers.empty());
    frameAt(505);
    EXPECT_EQ(g.rec.dangers, std::vector<bool>{true});
    frameAt(560);  // inside the band: stays on
    frameAt(604);
    EXPECT_EQ(g.rec.dangers.size(), 1u);
    frameAt(605);
    EXPECT_EQ(g.rec.dangers, (std::vector<bool>{true, false}));
    frameAt(600);
    EXPECT_EQ(g.rec.dangers.size(), 2u);
}

TEST(PlayRulesFrame, TheFrontRowIsPutOnTheLineAndDiesTheNextFrame) {
    Game g(GameType::Endless, [] { PlayRulesConfig c; c.speed = 4; return c; }());
    g.start(rows({"XXX.", "XX.X"}), 207);
    g.rules.step();
    EXPECT_FLOAT_EQ(g.rules.frontY(), 205);
    EXPECT_EQ(g.rec.deaths, 0);
    g.rules.step();
    EXPECT_EQ(g.rec.deaths, 1);
    EXPECT_FALSE(g.rules.isMoving());
    g.rules.step();
    EXPECT_EQ(g.rec.deaths, 1);
}

TEST(PlayRulesFrame, AMissNearTheLineLosesInTheNextFrame) {
    Game g;
    g.start(rows({"XXX.", "XX.X", "X.XX"}), 283);
    g.rules.sendBlock(1);
    EXPECT_FLOAT_EQ(g.rules.frontY(), 205);
    g.rules.step();
    EXPECT_EQ(g.rec.deaths, 1);
    EXPECT_FLOAT_EQ(g.rules.frontY(), 205);
}

TEST(PlayRulesFrame, TheSpeedStepCountsOnlyWhileRunning) {
    Game g;
    g.start(rows({"XXX.", "XX.X"}));
    g.rules.speedTick(0.04);
    g.rules.setMoving(false);
    g.rules.speedTick(0.04);
    EXPECT_DOUBLE_EQ(g.rules.speed(), 2.04);
}

// ------------------------------------------------------------------ flights while standing

TEST(PlayRulesFlight, ShotsFlyOnWhileStandingUntilTheGameIsOver) {
    struct Case { int type; bool paused; bool userLife; bool landed; };
    const std::vector<Case> cases = {
        {GameType::Endless, true, true, true},
        {GameType::Endless, false, false, false},
        {GameType::Survival, true, true, true},    // a paused survival level keeps its shots
        {GameType::Survival, false, true, false},  // its time-out stops them
    };
    for (const Case& c : cases) {
        Game g(c.type);
        g.start(rows({".XXX", "XXX.", "XX.X"}), 800);
        g.rules.sendBlock(1);
        g.rules.setMoving(false);
        g.rules.setPaused(c.paused);
        g.rules.setUserLife(c.userLife);
        g.landLast();
        EXPECT_EQ(g.rules.currentScore(), c.landed ? 1 : 0) << c.type << " paused " << c.paused;
    }
}

// ------------------------------------------------------------------ music

TEST(PlayRulesMusic, EveryResolvedRowCountsANoteAndTheSongEndsWhenReached) {
    PlayRulesConfig config;
    config.songLen = 3;
    Game g(GameType::Music, config);
    g.start({rowOf("Sooo"), rowOf("oSoo"), rowOf("ooSo"), rowOf("oooS")}, 900);
    g.rules.press(1);
    g.landLast();
    g.rules.press(4);  // a miss uses up the second note
    g.rules.press(4);  // hits the miss row's block
    g.landLast();
    EXPECT_EQ(g.rec.rowSounds, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, true}}));
    EXPECT_EQ(g.rules.multiple(), 1);
    g.rules.step();
    EXPECT_EQ(g.rec.songEnds, 1);
    EXPECT_FALSE(g.rules.isMoving());
}

TEST(PlayRulesMusic, TwoRowsInOneFramePastTheLengthStillEndTheSong) {
    PlayRulesConfig config;
    config.songLen = 2;
    Game g(GameType::Music, config);
    g.start({rowOf("Sooo"), rowOf("oSoo"), rowOf("ooSo"), rowOf("oooS")}, 900);
    g.rules.press(1);
    g.landLast();
    g.rules.press(2);
    g.landLast();
    g.rules.press(4);
    g.landLast();
    g.rules.step();
    EXPECT_EQ(g.rec.songEnds, 1);
}

TEST(PlaySetupTable, SurvivalStartSpeeds) {
    EXPECT_DOUBLE_EQ(PlaySetup::startSpeed(GameType::Survival, 1, std::nullopt), 6.00);
    EXPECT_DOUBLE_EQ(PlaySetup::startSpeed(GameType::Survival, 25, std::nullopt), 7.02);
    EXPECT_DOUBLE_EQ(PlaySetup::startSpeed(GameType::SurvivalChallenge, 1, std::nullopt), 9.04);
    EXPECT_DOUBLE_EQ(PlaySetup::startSpeed(GameType::MixChallenge, 1, std::nullopt), 6.64);
    ChallengeSeat seat;
    seat.set("speed", "4.5");
    EXPECT_DOUBLE_EQ(PlaySetup::startSpeed(GameType::RankChallenge, 1, seat), 4.5);
}

TEST(PlaySetupTable, RankSeatsAndMirroredButtons) {
    ChallengeSeat seat;
    seat.set("score", "");
    seat.set("scoreTag", "120");
    seat.set("modeId", "0003");
    EXPECT_DOUBLE_EQ(PlaySetup::seatScoreToBeat(seat), 120);
    seat.set("score", 0);
    EXPECT_DOUBLE_EQ(PlaySetup::seatScoreToBeat(seat), 120);
    seat.set("score", "87");
    EXPECT_DOUBLE_EQ(PlaySetup::seatScoreToBeat(seat), 87);
    EXPECT_EQ(PlaySetup::firedColumn(GameType::RankChallenge, seat, 0), 4);
    EXPECT_EQ(PlaySetup::firedColumn(GameType::Mirror, std::nullopt, 3), 1);
    EXPECT_EQ(PlaySetup::firedColumn(GameType::Endless, std::nullopt, 0), 1);
    EXPECT_EQ(PlaySetup::multiple(GameType::RankChallenge), 1);
    EXPECT_EQ(PlaySetup::doublingBase(GameType::RankChallenge), 100);
}

// ------------------------------------------------------------------ reverse play

namespace {
PlayRulesConfig reversed() {
    PlayRulesConfig c;
    c.reverse = true;
    return c;
}
}  // namespace

TEST(PlayRulesReverse, TheStackStartsBelowAndRisesToTheTopWhereItIsLost) {
    Game g(GameType::Endless, reversed());
    g.rules.buildStack(1766745000);
    EXPECT_FLOAT_EQ(g.rules.frontY(), 0);
    g.rules.setMoving(true);
    g.rules.setFrontY(960 - 78 - 1);
    g.rules.step();
    EXPECT_FLOAT_EQ(g.rules.frontY(), 960 - 78);  // put against the top
    EXPECT_EQ(g.rec.deaths, 0);
    g.rules.step();
    EXPECT_EQ(g.rec.deaths, 1);
    EXPECT_TRUE(g.rec.dangers.empty());
}

TEST(PlayRulesReverse, ShotsEnterAtTheTopAndFallToTheirCells) {
    Game g(GameType::Endless, reversed());
    g.start(rows({".XXX", "XX.X", "XXX."}), 300);
    g.rules.press(1);  // fills the front row's gap, which clears it
    const ShotFlight& fill = g.rules.flights().back();
    EXPECT_EQ(fill.outcome, ShotOutcome::Clear);
    EXPECT_FLOAT_EQ(fill.y, 960 - 300 + 78);  // one pitch above the top edge
    EXPECT_EQ(g.landLast(), 10);  // 738 points at 78 a tick
    EXPECT_FLOAT_EQ(g.rules.frontY(), 300 - 78);  // the old second row hangs one pitch lower
    EXPECT_FLOAT_EQ(g.rec.clearHeights.at(0), 300 + 78 / 2.f);
    g.rules.press(1);  // "XX.X": its own block: a miss row one pitch nearer the top
    EXPECT_FLOAT_EQ(g.rules.frontY(), 300);
    EXPECT_FLOAT_EQ(g.rules.flights().back().y, 960 - 300);
    EXPECT_EQ(g.cells(1), "X...");
}
