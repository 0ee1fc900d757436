// The level field on a stage: its head bar and bar base, the intro and the guide, presses before
// the rows exist, lightning, the pause and the back key, two ice blocks in a row, the win and
// the loss with their records, the pace of a shot, a field that goes with its shots in flight,
// and a win kept whole or not at all by a stop right after any save.
#include "app/views/LevelPlayViewNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/scenes/BoardHost.h"
#include "app/views/HeadBar.h"
#include "engine/nodes/Layer.h"
#include "game/SaveCutter.h"
#include "game/WidgetFixture.h"

namespace {

// Takes the scene's place as the parent of the field and keeps the danger signals in order, so a
// test can look at the first one.
class TestHost : public eng::Layer, public BoardHost {
public:
    void deadWanning(bool show) override { dangers.push_back(show); }
    void showPainoState(bool, double) override {}
    std::vector<bool> dangers;
};

// The default speed of 1 is slow enough for tests to shoot without losing; the test of a loss
// passes 20 instead.
LevelData levelOf(std::vector<LevelData::Row> rows, double speed = 1) {
    LevelData level;
    level.speed = speed;
    level.blocks = std::move(rows);
    return level;
}

// Rows that one shot each clears: the gap alternates between columns 1 and 2.
std::vector<LevelData::Row> easyRows(int n) {
    std::vector<LevelData::Row> rows;
    for (int i = 0; i < n; ++i) rows.push_back(i % 2 ? LevelData::Row{1, 0, 1, 1, 0} : LevelData::Row{0, 1, 1, 1, 0});
    return rows;
}

// Matches a part of the line, so callers can leave out the folder and the extension of the sound
// file.
bool played(const std::vector<std::string>& sounds, const std::string& file) {
    return std::any_of(sounds.begin(), sounds.end(), [&](const std::string& s) { return s.find(file) != std::string::npos; });
}

class LevelPlayViewNodeTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // Marks the guide as seen, so that the intro leads straight into the game. The one test
        // about the guide switches this back before it builds the field.
        GameData.set(gd::guide, true);
        host = eng::make<TestHost>();
        stage().addChild(host);
    }
    LevelPlayViewNode& build(int level, const LevelData& data) {
        // The fixture keeps its own reference, so a test can still look at the field after its
        // end. Records are collected in a list rather than a single value, which lets a test
        // notice a second one.
        field = LevelPlayViewNode::create(level, data, [this](const GameOverData& d) { records.push_back(d); });
        host->addChild(field, 1001);
        return *field;
    }
    // Past the intro: the rows exist and move.
    void start() {
        for (int i = 0; i < 120 && !field->hasStarted(); ++i) h.frames(1);
        // In a helper a failed ASSERT leaves the helper only, and the calling test goes on.
        ASSERT_TRUE(field->rules().isMoving());
    }
    // Presses the bot's column on the button that fires into it, then lets the shot land.
    void clearOne() {
        // Row 1 is the front row, the one a shot meets first. It needs a gap, as the search below
        // has no other end.
        const play::PlayRow* front = field->rules().dataRow(1);
        ASSERT_TRUE(front);
        int c = 1;
        while (!front->cell(c).isGap()) ++c;
        // The button is looked up through columnOf() instead of being taken as the column minus
        // one, so the helper also works in a mirrored level.
        int index = 0;
        while (field->columnOf(index) != c) ++index;
        field->pressButton(index);
        // The shot needs some frames to land; the row is not cleared by the press itself.
        h.frames(20);
    }

    eng::Ptr<TestHost> host;
    eng::Ptr<LevelPlayViewNode> field;
    std::vector<GameOverData> records;
};

}  // namespace

TEST_F(LevelPlayViewNodeTest, TheHeadBarNamesTheLevelAndItsBarCountsTheFileRows) {
    LevelPlayViewNode& f = build(7, levelOf(easyRows(20)));
    EXPECT_EQ(f.getName(), "LevelPlayViewNode");
    EXPECT_EQ(HeadBar::getLabelTitle(), "Level 7");
    EXPECT_EQ(HeadBar::getDoubleScoreBase(), 20);
    // The file has 20 rows but 15 are put on the field at first, while the base of the bar counts
    // them all. The rows themselves appear once the intro is over.
    EXPECT_EQ(f.totalBlockLayerNums(), 15);
    EXPECT_TRUE(f.rules().data().empty());
    h.sounds();
    start();
    EXPECT_TRUE(played(h.sounds(), "survival_challenge"));
    EXPECT_EQ(f.rules().data().size(), 15u);
    EXPECT_EQ(f.curindex(), 15);
}

TEST_F(LevelPlayViewNodeTest, APressBeforeTheRowsExistOnlySounds) {
    LevelPlayViewNode& f = build(1, levelOf(easyRows(20)));
    h.frames(5);
    h.sounds();
    for (int i = 0; i < 4; ++i) f.pressButton(i);
    EXPECT_TRUE(played(h.sounds(), "popup_sliding"));
    EXPECT_TRUE(f.rules().flights().empty());
    EXPECT_EQ(f.getChildByName("particles"), nullptr);
}

TEST_F(LevelPlayViewNodeTest, TheFirstGameEverShowsTheGuideAndSavesItFirst) {
    // Has to come before build(), as it undoes what SetUp() stored.
    GameData.set(gd::guide, false);
    LevelPlayViewNode& f = build(1, levelOf(easyRows(20)));
    h.frames(70);
    // The flag is already stored while the guide is still open, so leaving the game at this point
    // does not bring the guide back.
    EXPECT_TRUE(GameData.get(gd::guide));
    ASSERT_NE(f.getChildByName("guide"), nullptr);
    EXPECT_FALSE(f.hasStarted());
    f.pressButton(0);
    EXPECT_TRUE(f.rules().data().empty());
    tap({320, 600});
    h.frames(2);
    EXPECT_EQ(f.getChildByName("guide"), nullptr);
    EXPECT_TRUE(f.rules().isMoving());
}

TEST_F(LevelPlayViewNodeTest, MissesRaiseTheBarBaseAndMirroredButtonsSwapTheColumns) {
    LevelData level = levelOf(easyRows(20));
    level.mirror = true;
    LevelPlayViewNode& f = build(1, level);
    start();
    // Mirrored, button 0 fires into column 4 and button 3 into column 1; unmirrored, button 0
    // belongs to column 1.
    EXPECT_EQ(f.columnOf(0), 4);
    EXPECT_EQ(f.columnOf(3), 1);
    f.pressButton(0);  // column 4: a block of the front row
    EXPECT_EQ(f.rules().missScore(), 1);
    EXPECT_EQ(f.rules().flights().back().column, 4);
    // Each miss adds a row to be cleared, so the base grows from 20 to 21 and the bar needs one
    // more clear to fill.
    EXPECT_EQ(HeadBar::getDoubleScoreBase(), 21);
}

TEST_F(LevelPlayViewNodeTest, LightningRunsFromConstructionAndGoesWithTheWin) {
    LevelData level = levelOf(easyRows(2));
    level.flash = true;
    LevelPlayViewNode& f = build(3, level);
    EXPECT_NE(f.getChildByName("lightLayer"), nullptr);
    start();
    h.sounds();
    clearOne();
    clearOne();
    h.frames(2);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(f.getChildByName("lightLayer"), nullptr);
    EXPECT_TRUE(played(h.sounds(), "success_sound"));
    const GameOverData& r = records[0];
    EXPECT_EQ(r.type, 13);
    EXPECT_EQ(r.success, true);
    // For a level game the record carries the level number as its current score, here 3, and the
    // percentage done as its total: 2 of 2 rows make 100.
    EXPECT_DOUBLE_EQ(r.currentScore, 3);
    EXPECT_DOUBLE_EQ(r.totalScore, 100);
    EXPECT_EQ(r.title, "Level 3");
    EXPECT_EQ(r.rankinx, 7);
    EXPECT_TRUE(f.hasEnded());
    // Another second of frames shows that a finished field does not report its win again.
    h.frames(60);
    EXPECT_EQ(records.size(), 1u);
}

// The flight's timer runs at most once per frame: a shot from far below climbs one pitch a
// frame and lands in as many frames as pitches, not faster when a frame outlasts the period.
TEST_F(LevelPlayViewNodeTest, AShotRisesOnePitchAFrame) {
    LevelPlayViewNode& f = build(1, levelOf(easyRows(20)));
    start();
    int index = 0;
    while (f.columnOf(index) != 1) ++index;
    f.pressButton(index);  // fills the front row's gap in column 1, far below the line
    ASSERT_EQ(f.rules().flights().size(), 1u);
    const int id = f.rules().flights().back().id;
    const float startY = f.rules().flights().back().y;
    ASSERT_LT(startY, -4 * 78);
    float y = startY;
    int frames = 0;
    while (f.rules().flight(id) && !f.rules().flight(id)->landed && frames < 60) {
        h.frames(1);
        ++frames;
        ASSERT_NE(f.rules().flight(id), nullptr);
        EXPECT_LE(f.rules().flight(id)->y - y, 78.f) << "frame " << frames;
        y = f.rules().flight(id)->y;
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil(-startY / 78)));
}

TEST_F(LevelPlayViewNodeTest, AStackLeftAloneLosesAndTheRecordSaysHowFarItGot) {
    GameData.set(gd::levelindex, 4);
    LevelPlayViewNode& f = build(4, levelOf(easyRows(20), 20));
    start();
    clearOne();
    h.sounds();
    // At speed 20 the stack comes down well within these 200 frames; the loop stops as soon as the
    // loss is recorded.
    for (int i = 0; i < 200 && records.empty(); ++i) h.frames(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(played(h.sounds(), "torvekDeadSound"));
    EXPECT_EQ(records[0].success, false);
    EXPECT_DOUBLE_EQ(records[0].totalScore, 5);  // 1 of 20
    EXPECT_EQ(records[0].survivalNum, 1);
    // The level is the frontier itself, and a loss there must not open the next one.
    EXPECT_EQ(GameData.get(gd::levelindex), 4);
    EXPECT_EQ(host->dangers.front(), true);
    EXPECT_FALSE(f.rules().isMoving());
}

TEST_F(LevelPlayViewNodeTest, ThePauseStopsOnlyARunningGame) {
    LevelPlayViewNode& f = build(1, levelOf(easyRows(20)));
    h.frames(5);
    f.pauseGame();  // during the intro: the music pauses, nothing more
    EXPECT_FALSE(f.isPaused());
    start();
    f.pauseGame();
    ASSERT_TRUE(f.isPaused());
    ASSERT_NE(f.getChildByName("pauseLayer"), nullptr);
    EXPECT_EQ(f.getChildByName("pauseLayer")->getLocalZOrder(), 201);
    // The position of the front row is compared over 30 frames, because a pause that only showed
    // its layer would let the rows move on.
    const float y = f.rules().frontY();
    h.frames(30);
    EXPECT_FLOAT_EQ(f.rules().frontY(), y);
}

TEST_F(LevelPlayViewNodeTest, AClearThatLandsDuringThePauseScoresAndTheWinFollowsOnResume) {
    LevelPlayViewNode& f = build(1, levelOf(easyRows(1)));
    start();
    f.pressButton(0);
    // Paused directly after the press, so the shot is still on its way. It lands and scores under
    // the pause, but the win is held back until the game resumes.
    f.pauseGame();
    h.frames(30);
    EXPECT_EQ(f.rules().currentScore(), 1);
    EXPECT_TRUE(records.empty());
    tap({320, 430});  // resume, below the menu button
    h.frames(2);
    EXPECT_FALSE(f.isPaused());
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(LevelPlayViewNodeTest, BreakingTheSecondIceBlockOfARowRemovesThatOne) {
    LevelPlayViewNode& f = build(1, levelOf({{-1, 1, 1, -1, 0}, {1, 1, 1, 1, 0}}));
    start();
    // Button 3 fires into column 4, the second ice block of the row. A lookup that took the first
    // block with the ice tag would remove column 1 instead.
    f.pressButton(3);
    h.frames(20);
    eng::Node* front = f.frontRowLayer();
    ASSERT_NE(front, nullptr);
    std::vector<float> iceX;
    for (const auto& child : front->getChildByName("rowContainer")->getChildren())
        if (child->getTag() == LevelPlayViewNode::kIceTag) iceX.push_back(child->getPositionX());
    ASSERT_EQ(iceX.size(), 1u);
    // Four columns share the 640 wide stage, so a position below 160 lies in column 1.
    EXPECT_LT(iceX[0], 160);  // the ice of column 1 stays
}

TEST_F(LevelPlayViewNodeTest, TheBackKeyPausesOnlyAGameThatRuns) {
    LevelPlayViewNode& f = build(1, levelOf(easyRows(20)));
    h.frames(40);
    eng::Director::getInstance().getEventDispatcher().backKey();
    EXPECT_FALSE(f.isPaused());
    start();
    eng::Director::getInstance().getEventDispatcher().backKey();
    EXPECT_TRUE(f.isPaused());
}

TEST_F(LevelPlayViewNodeTest, AFieldThatGoesTakesItsShotsInFlightAlong) {
    LevelPlayViewNode& f = build(1, levelOf(easyRows(20)));
    start();
    for (int i = 0; i < 4; ++i) f.pressButton(i);
    ASSERT_FALSE(f.rules().flights().empty());
    // Counted while the shots are in flight, so the drop below includes what the field leaves
    // behind when it goes.
    const size_t timers = scheduler().timerCount();
    field->removeFromParent();
    // The stage's reference went with the line above and this drops the fixture's own, so f must
    // not be used from here on. The frames that follow would run into any callback still bound to
    // the field.
    field.reset();
    EXPECT_LT(scheduler().timerCount(), timers);
    h.frames(30);
    EXPECT_TRUE(records.empty());
}

namespace {

// Stopped right after save k of a level's end (the table's parameter), then started afresh on
// the same folder.
class LevelEndSaveTest : public LevelPlayViewNodeTest, public ::testing::WithParamInterface<int> {};

struct LevelRecords {
    int64_t total, stars, levelindex;
    std::vector<int64_t> tries;
    bool operator==(const LevelRecords&) const = default;
};

LevelRecords levelRecords() {
    return {GameData.get(gd::allTotalScore), GameData.get(gd::allStarScore), GameData.get(gd::levelindex),
            GameData.list(gd::leveltrytimes)};
}

}  // namespace

TEST_P(LevelEndSaveTest, AFirstWinAtTheFrontierKeepsItsPointsNextLevelAndTryWholeOrNotAtAll) {
    GameData.set(gd::levelindex, 3);
    app().saveGameState();
    const LevelRecords before = levelRecords();
    SaveCutter cutter(h.platform().savedState(), GetParam());
    build(3, levelOf(easyRows(2)));
    start();
    clearOne();
    clearOne();
    h.frames(2);
    ASSERT_EQ(records.size(), 1u);
    const LevelRecords after = levelRecords();
    ASSERT_EQ(after.levelindex, 4);
    ASSERT_EQ(after.tries, (std::vector<int64_t>{0, 0, 1}));
    EXPECT_EQ(cutter.asked(), 1) << "one save for the whole end";
    h.stop();
    h.start();
    const LevelRecords found = levelRecords();
    EXPECT_TRUE(found == (GetParam() == 0 ? before : after))
        << found.total << " " << found.levelindex << " " << found.tries.size();
}

INSTANTIATE_TEST_SUITE_P(StoppedAfterSave, LevelEndSaveTest, ::testing::Values(0, 1, 2, 3));
