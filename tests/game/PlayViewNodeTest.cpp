// The play field on a stage: its set-up per game type, the start sequence and the speed step,
// presses, the mirrored buttons, a miss row's one block, the end of a survival level, a rank
// challenge's end and report, the continue of every type that offers one, the back key, a field
// that goes with its shots still in flight, and a game's end kept whole or not at all by a stop
// right after any save.
#include "app/views/PlayViewNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "app/GameDataFields.h"
#include "app/GameDataRecord.h"
#include "app/GameType.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/scenes/BoardHost.h"
#include "app/function_plus/TextFormat.h"
#include "app/views/Block.h"
#include "app/views/HeadBar.h"
#include "app/views/PlayAgainAlert.h"
#include "engine/nodes/Layer.h"
#include "game/SaveCutter.h"
#include "game/WidgetFixture.h"

namespace {

// A scene stand-in that holds the board and hears the board contract.
class TestHost : public eng::Layer, public BoardHost {
public:
    // Both overrides append rather than overwrite, so a test can compare the whole sequence of
    // calls: a death followed by a continue has to read {true, false}.
    void deadWanning(bool show) override { dangers.push_back(show); }
    void showPainoState(bool show, double baseTime) override { bars.emplace_back(show, baseTime); }
    std::vector<bool> dangers;
    std::vector<std::pair<bool, double>> bars;
};

// `field` keeps the field built last, and `records` collects the end reports. The report callback
// captures the test object, so a field must not report after its test is over.
class PlayViewNodeTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        GameData.set(gd::guide, true);
        host = eng::make<TestHost>();
        stage().addChild(host);
    }
    // Assigning to `field` lets go of the field of an earlier call, but taking that one off the
    // host is left to the test, which the loops do with removeFromParent.
    PlayViewNode& build(int type, PlayOptions options = {}) {
        field = PlayViewNode::create(type, options, [this](const GameOverData& d) { records.push_back(d); });
        host->addChild(field, PlayViewNode::kZOrder);
        return *field;
    }
    // selectModel follows from the mode: mode 1 gives 0 and mode 3 gives (3 - 1) * 2 = 4. The
    // Endless tests expect 2 plus that number as the starting speed, so 2 and 6.
    static PlayOptions endless(int mode) {
        PlayOptions o;
        o.curGameMode = mode;
        o.selectModel = (mode - 1) * 2;
        o.headBarTitle = "Classic-Master";
        return o;
    }
    // Frames until the front row stands on the line and the game stopped.
    bool runToDeath(int limit = 2000) {
        // A stopped board alone proves nothing, as it also stands still during the start sequence
        // and under a pause. So frontId must differ from kOnField and the front row must have come
        // down to the dead line too. False means that the limit ran out.
        for (int i = 0; i < limit; ++i) {
            h.frames(1);
            if (!field->rules().isMoving() && field->rules().frontId() != play::PlayRow::kOnField &&
                field->rules().frontY() <= PlayViewNode::kDeadLine)
                return true;
        }
        return false;
    }
    // Presses like a careful player: the front row's gap when the row behind it holds a block.
    void playWell(int frames) {
        for (int i = 0; i < frames; ++i) {
            h.frames(1);
            const play::PlayRow* front = field->rules().dataRow(1);
            const play::PlayRow* next = field->rules().dataRow(2);
            // No press while one of the two rows is absent, while the front row is above 500 or
            // while a shot is under way. The last condition keeps a single shot in the air, so the
            // rows read here already show what the previous one did.
            if (!front || !next || field->rules().frontY() > 500 || !field->rules().flights().empty()) continue;
            int column = 0;
            // A positive column has a block behind its gap, a negative one is the first gap found
            // as a fallback. With gaps in 2 and 3 and a block behind 3, c = 2 stores -2, c = 3
            // replaces it with 3, and button 2 is pressed. Without that block -2 stays and picks
            // button 1. With no gap column stays 0 and nothing is pressed.
            for (int c = 1; c <= 4; ++c) {
                if (front->cell(c).isGap() && next->cell(c).holdsBlock()) column = c;
                if (!column && front->cell(c).isGap()) column = -c;  // fills a row further back
            }
            if (column) field->pressButton(std::abs(column) - 1);
        }
    }
    // Looked up afresh at each call, so the result turns null once the alert has left the stage;
    // the cast passes a missing child on as null.
    PlayAgainAlert* prompt() const {
        return dynamic_cast<PlayAgainAlert*>(stage().getChildByName("PlayAgainAlert"));
    }

    eng::Ptr<TestHost> host;
    eng::Ptr<PlayViewNode> field;
    std::vector<GameOverData> records;
};

}  // namespace

TEST_F(PlayViewNodeTest, SetUpPerGameType) {
    struct Case { int type; int bar; double speed; int base; std::string title; };
    ChallengeSeat seat;
    // The speed is text here and the number 8 in the test of the rank challenge's end, so the
    // field has to read a number out of both.
    seat.set("speed", "3.5");
    seat.set("mode", "Seat mode");
    seat.set("score", 40);
    // The options carry the title "Classic-Master" in all six rows, so the last three prove that
    // survival levels, the survival challenge and the rank challenge take their title from
    // elsewhere.
    const std::vector<Case> cases = {
        {GameType::Endless, 0, 2, 100, "Classic-Master"}, {GameType::Mirror, 0, 2, 30, "Classic-Master"},
        {GameType::Ice, 0, 2, 50, "Classic-Master"},      {GameType::Survival, 1, 6.0, 100, formatText(localizeTable["mode_survival_day"], {1})},
        {GameType::SurvivalChallenge, 2, 9.04, 100, localizeTable["survival_challenge"]},
        {GameType::RankChallenge, 0, 3.5, 100, "Seat mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PlayOptions o = endless(1);
        if (c.type == GameType::RankChallenge) o.seat = seat;
        PlayViewNode& f = build(c.type, o);
        auto* bar = dynamic_cast<HeadBar*>(f.getChildByName("headBar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->type(), c.bar);
        EXPECT_DOUBLE_EQ(f.rules().speed(), c.speed);
        // Base and title come from static calls and are not tied to `bar`, so they have to be read
        // before the next round builds another head bar.
        EXPECT_EQ(HeadBar::getDoubleScoreBase(), c.base);
        EXPECT_EQ(HeadBar::getLabelTitle(), c.title);
        EXPECT_FLOAT_EQ(bar->getPositionY(), 960);  // out of sight until the start slides it in
        EXPECT_TRUE(f.rules().data().empty());
        f.removeFromParent();
    }
    PlayViewNode& lightning = build(GameType::Lightning, endless(1));
    EXPECT_NE(lightning.getChildByName("lightLayer"), nullptr);
    // These options hold nothing but the seat, so the 40 to beat can only come from the seat's
    // score.
    PlayViewNode& rank = build(GameType::RankChallenge, [&] { PlayOptions o; o.seat = seat; return o; }());
    EXPECT_NE(rank.getChildByName("recordLabel"), nullptr);
    EXPECT_DOUBLE_EQ(rank.bestRankScore(), 40);
}

TEST_F(PlayViewNodeTest, TheStartComesAfterTheSequenceAndTheSpeedStepCountsRunningSeconds) {
    PlayViewNode& f = build(GameType::Endless, endless(3));
    h.frames(40);
    EXPECT_FALSE(f.rules().isMoving());
    f.pressButton(0);  // during the start sequence: the press sound only
    EXPECT_TRUE(f.rules().flights().empty());
    h.frames(20);
    ASSERT_TRUE(f.rules().isMoving());
    EXPECT_EQ(f.rules().data().size(), 15u);
    EXPECT_DOUBLE_EQ(f.rules().speed(), 6);
    // One running second at 60 frames, with a frame to spare, adds a single step: 6 + 0.04.
    h.frames(61);
    EXPECT_NEAR(f.rules().speed(), 6.04, 1e-9);
    f.pauseGame();
    // Three seconds under the pause would add 0.12 if they counted; the speed has to stay where it
    // was.
    h.frames(180);
    EXPECT_NEAR(f.rules().speed(), 6.04, 1e-9);
    EXPECT_TRUE(f.isPaused());
}

TEST_F(PlayViewNodeTest, MirrorButtonsFireTheOppositeColumn) {
    PlayViewNode& f = build(GameType::Mirror, endless(1));
    h.frames(60);
    ASSERT_TRUE(f.rules().isMoving());
    // Buttons count from 0 and columns from 1. Unmirrored, button 0 would belong to column 1;
    // mirrored, it fires column 4 - 0 = 4.
    f.pressButton(0);
    ASSERT_FALSE(f.rules().flights().empty());
    EXPECT_EQ(f.rules().flights().back().column, 4);
}

// A miss row is drawn empty; the shot block rising into it is its only block, before and after
// it lands.
TEST_F(PlayViewNodeTest, AMissRowShowsOnlyItsShotBlock) {
    PlayViewNode& f = build(GameType::Endless, endless(1));
    h.frames(60);
    ASSERT_TRUE(f.rules().isMoving());
    const play::PlayRow* front = f.rules().dataRow(1);
    ASSERT_NE(front, nullptr);
    int column = 1;
    while (!front->cell(column).holdsBlock()) ++column;
    f.pressButton(column - 1);  // the front row's own block: a miss
    ASSERT_EQ(f.rules().missScore(), 1);
    const int shot = f.rules().flights().back().id;
    eng::Node* container = f.frontRowLayer()->getChildByName("rowContainer");
    ASSERT_NE(container, nullptr);
    auto blocks = [&] {
        int still = 0, shots = 0;
        for (const auto& child : container->getChildren()) {
            if (!dynamic_cast<Block*>(child.get())) continue;
            ++(child->getName() == "shotBlock" ? shots : still);
        }
        return std::pair{still, shots};
    };
    ASSERT_LT(f.rules().flights().back().y, -78) << "the shot needs more than one tick";
    EXPECT_EQ(blocks(), (std::pair{0, 1})) << "the shot fired";
    h.frames(1);
    ASSERT_NE(f.rules().flight(shot), nullptr);
    EXPECT_EQ(blocks(), (std::pair{0, 1})) << "the shot rising";
    h.frames(20);
    EXPECT_EQ(f.rules().flight(shot), nullptr);
    EXPECT_EQ(blocks(), (std::pair{0, 1})) << "the shot landed";
}

TEST_F(PlayViewNodeTest, MusicStartsTheBarsAndPlaysNoPressSound) {
    PlayOptions o;
    o.whichMusic = 1;
    o.selectModel = 2;
    o.headBarTitle = "Song";
    PlayViewNode& f = build(GameType::Music, o);
    h.frames(60);
    ASSERT_TRUE(f.rules().isMoving());
    // Comparing the whole list also proves that the bars were started once and not again. The
    // speed is 2 plus selectModel here too: 2 + 2 = 4.
    EXPECT_EQ(host->bars, (std::vector<std::pair<bool, double>>{{true, 2}}));
    EXPECT_DOUBLE_EQ(f.rules().speed(), 4);
    // The result is dropped on purpose: the call takes what was heard during the start, so the
    // loop below looks at what the press adds.
    h.sounds();
    f.pressButton(1);
    for (const std::string& s : h.sounds()) EXPECT_EQ(s.find("popup_sliding"), std::string::npos) << s;
}

TEST_F(PlayViewNodeTest, ASurvivalLevelHeldToItsEndIsWon) {
    PlayOptions o;
    o.level = 1;
    PlayViewNode& f = build(GameType::Survival, o);
    // 372 frames: 60 for the start sequence, 300 for five seconds of play and 12 to let the end be
    // reported. Rows left alone would come down to the line and end the level as a death.
    playWell(60 + 5 * 60 + 12);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].success, true);
    EXPECT_EQ(records[0].rankinx, 1);
    EXPECT_EQ(records[0].currentSurNum, 1);
    EXPECT_EQ(records[0].isNewSurvivalRecord, true);
    EXPECT_EQ(GameData.survivalNumber(), 1);
    EXPECT_FALSE(f.rules().isMoving());
}

TEST_F(PlayViewNodeTest, ARankChallengeEndsAtTheFirstDeathAndReportsIt) {
    ChallengeSeat seat;
    seat.set("speed", 8);
    seat.set("score", 5);
    seat.set("objectId", "seat-7");
    seat.set("mode", "Classic");
    seat.set("nickName", "Ann");
    PlayOptions o;
    o.seat = seat;
    PlayViewNode& f = build(GameType::RankChallenge, o);
    h.platform().callLog().setRecording(true);
    // Emptied once the field is built, so the dump below holds the calls of the game and its end,
    // not those of the set-up.
    h.platform().callLog().take();
    ASSERT_TRUE(runToDeath());
    h.frames(5);
    EXPECT_EQ(prompt(), nullptr);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].isNewRecord);
    // totalScore carries the seat's 5, the score to beat. No button was pressed, so that score is
    // not beaten and the record flag stays false.
    EXPECT_DOUBLE_EQ(records[0].totalScore, 5);
    std::string calls = h.platform().callLog().take().dump();
    EXPECT_NE(calls.find("pushChallengeSuccessNofi"), std::string::npos) << calls;
    EXPECT_NE(calls.find("seat-7"), std::string::npos);
    (void)f;
}

TEST_F(PlayViewNodeTest, EveryTypeThatOffersAContinueGoesOnAfterIt) {
    for (int type : {GameType::Endless, GameType::Reverse, GameType::Shoot, GameType::Lightning, GameType::Ice,
                     GameType::SurvivalChallenge}) {
        SCOPED_TRACE(type);
        records.clear();
        // One life is the whole budget: the first death has to offer it and the second has to end
        // the game. The single record at the end of the round also shows that the death answered
        // with a continue was not reported as an end.
        GameData.set(gd::aliveCount, 1);
        PlayViewNode& f = build(type, endless(3));
        // The host is shared by all rounds, so the warnings of the round before have to go first.
        host->dangers.clear();
        ASSERT_TRUE(runToDeath());
        h.frames(2);
        EXPECT_EQ(host->dangers, std::vector<bool>{true});
        ASSERT_NE(prompt(), nullptr);
        prompt()->pressYes();
        prompt()->pressYes();  // a second press spends nothing more
        h.frames(30);
        EXPECT_EQ(prompt(), nullptr);
        EXPECT_EQ(GameData.get(gd::aliveCount), 0);
        h.frames(100);
        ASSERT_TRUE(f.rules().isMoving());
        EXPECT_GT(f.rules().frontY(), 600);  // slid back under the top edge
        EXPECT_EQ(host->dangers, (std::vector<bool>{true, false}));
        ASSERT_TRUE(runToDeath());
        h.frames(5);
        EXPECT_EQ(prompt(), nullptr);  // no life left: the game ends
        EXPECT_EQ(records.size(), 1u);
        f.removeFromParent();
    }
}

// Any count of lives offers the continue form, also one whose low 32 bits are all 0: its YES
// spends one life and never sets the count to 1.
TEST_F(PlayViewNodeTest, TheContinueOfAHugeLivesCountSpendsOneLife) {
    for (int64_t lives : {int64_t(1) << 32, (int64_t(1) << 33) + 1, std::numeric_limits<int64_t>::max()}) {
        SCOPED_TRACE(lives);
        GameData.set(gd::aliveCount, lives);
        PlayViewNode& f = build(GameType::Endless, endless(3));
        ASSERT_TRUE(runToDeath());
        h.frames(2);
        ASSERT_NE(prompt(), nullptr);
        EXPECT_GE(prompt()->type(), 1);
        prompt()->pressYes();
        EXPECT_EQ(GameData.get(gd::aliveCount), lives - 1);
        h.frames(30);
        f.removeFromParent();
    }
}

TEST_F(PlayViewNodeTest, TheBackKeyPausesOnlyAGameThatRuns) {
    PlayViewNode& f = build(GameType::Endless, endless(1));
    // Frame 10 lies inside the start sequence, where the key must do nothing; by frame 50 the game
    // runs and the same key stops it.
    h.frames(10);
    eng::Director::getInstance().getEventDispatcher().backKey();
    EXPECT_FALSE(f.isPaused());
    h.frames(40);
    ASSERT_TRUE(f.rules().isMoving());
    eng::Director::getInstance().getEventDispatcher().backKey();
    EXPECT_TRUE(f.isPaused());
    EXPECT_FALSE(f.rules().isMoving());
}

TEST_F(PlayViewNodeTest, AFieldThatGoesTakesItsShotsInFlightAlong) {
    PlayViewNode& f = build(GameType::Endless, endless(1));
    h.frames(60);
    for (int i = 0; i < 4; ++i) f.pressButton(i);
    ASSERT_FALSE(f.rules().flights().empty());
    size_t timers = scheduler().timerCount();
    // Both steps are needed: the first ends the host's hold on the field, the second the test's
    // own. `f` refers to the same node and must not be used from here on.
    field->removeFromParent();
    field.reset();
    h.frames(30);
    EXPECT_LT(scheduler().timerCount(), timers);
}

TEST_F(PlayViewNodeTest, ThePromptsAnswers) {
    std::vector<std::pair<bool, bool>> answers;
    GameData.set(gd::aliveCount, 3);
    auto alert = PlayAgainAlert::create([&](bool life, bool rate) { answers.emplace_back(life, rate); }, 3);
    stage().addChild(alert, 2000);
    // The first answer counts. The Yes that follows the No neither adds a second answer nor takes
    // one of the three lives.
    alert->pressNo();
    alert->pressYes();
    h.frames(30);
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(GameData.get(gd::aliveCount), 3);

    answers.clear();
    GameData.set(gd::aliveCount, 0);
    // With no life left the alert opens in another form: its Yes grants a life at once and turns
    // the alert into type 1 instead of closing it. The No after that reports life as false but
    // rate as true, so the earlier Yes is remembered.
    auto rate = PlayAgainAlert::create([&](bool life, bool r) { answers.emplace_back(life, r); }, 0);
    stage().addChild(rate, 2000);
    rate->pressYes();
    EXPECT_EQ(GameData.get(gd::aliveCount), 1);
    EXPECT_EQ(rate->type(), 1);
    EXPECT_TRUE(answers.empty());  // still open, now the continue form
    rate->pressNo();
    h.frames(30);
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, true}}));
}

TEST_F(PlayViewNodeTest, ReversePlayRisesFromTheBottomAndOffersTheContinueAtTheTop) {
    PlayOptions o = endless(3);
    o.isReverseSign = true;
    PlayViewNode& f = build(GameType::Endless, o);
    h.frames(60);
    ASSERT_TRUE(f.rules().isMoving());
    float y = f.rules().frontY();
    h.frames(10);
    EXPECT_GT(f.rules().frontY(), y);
    eng::Node* front = f.frontRowLayer();
    ASSERT_NE(front, nullptr);
    bool hangsBelow = false;
    for (const auto& child : front->getChildren()) hangsBelow |= child->getPositionY() == -78;
    EXPECT_TRUE(hangsBelow);
    // runToDeath does not fit here, as it waits for a front row down at the dead line. In reverse
    // play the game stops once the row has risen to 960 - 78 = 882, and the 400 frames bound the
    // wait.
    for (int i = 0; i < 400 && f.rules().isMoving(); ++i) h.frames(1);
    EXPECT_FLOAT_EQ(f.rules().frontY(), 960 - 78);
    h.frames(2);
    EXPECT_NE(prompt(), nullptr);
}

TEST_F(PlayViewNodeTest, TheRhythmBoardFollowsItsTableSecondBySecond) {
    PlayOptions o;
    o.headBarTitle = "Rhythm";
    PlayViewNode& f = build(GameType::JieZou, o);
    h.frames(60);
    ASSERT_TRUE(f.rules().isMoving());
    EXPECT_DOUBLE_EQ(f.rules().speed(), 2.0);  // 2 + the value of second 0
    // Each further 60 frames are one running second and move the speed on to the next entry of the
    // table.
    h.frames(60);
    EXPECT_DOUBLE_EQ(f.rules().speed(), 2.5);
    h.frames(60);
    EXPECT_DOUBLE_EQ(f.rules().speed(), 3.0);
}

// Values of the speed table beyond any real step read as 0, as one that is not a number does:
// a step of -1e300 would carry the stack past what a position can hold.
TEST(PlayViewNodeSpeedTable, OnlyTheFirstListsSaneNumbersCount) {
    struct Case {
        const char* file;
        std::vector<double> speeds;
    };
    // A bad value becomes 0 but keeps its place, so the entries after it still belong to their own
    // second. The limit is inclusive: 1000 stays and -1001 does not. A second list is ignored, and
    // a flat list or an object gives an empty table.
    const Case cases[] = {
        {"[[0.0, 0.5, 1.5], [9]]", {0.0, 0.5, 1.5}},
        {R"([[1, "2", null, -1.5]])", {1, 0, 0, -1.5}},
        {"[[2.5, -1e300, 1e300, -1001, 1000, 4.5]]", {2.5, 0, 0, 0, 1000, 4.5}},
        {"[]", {}},
        {"[1, 2]", {}},
        {R"({"a": [[1]]})", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayViewNode::speedTableFrom(nlohmann::json::parse(c.file)), c.speeds) << c.file;
}

TEST_F(PlayViewNodeTest, TheHeadBarDoublesTheMirrorScoreAtThirtyAndAMissEndsIt) {
    PlayOptions o = endless(1);
    o.isNoRepeatType = true;  // every front row can then clear with one shot
    PlayViewNode& f = build(GameType::Mirror, o);
    h.frames(60);
    ASSERT_TRUE(f.rules().isMoving());
    // The isMoving test ends the loop when a row reaches the line, so a lost game fails the check
    // on the combo below instead of looping on.
    while (f.rules().combo() < 31 && f.rules().isMoving()) {
        const play::PlayRow* front = f.rules().dataRow(1);
        int column = 1;
        while (!front->cell(column).isGap()) ++column;
        f.pressButton(4 - column);  // the mirrored button of that column
        // The front row may be read again only after the shot has landed; otherwise the same gap
        // would be shot at twice.
        for (int i = 0; i < 10 && !f.rules().flights().empty(); ++i) h.frames(1);
    }
    ASSERT_EQ(f.rules().combo(), 31);
    EXPECT_TRUE(HeadBar::isDoubled());
    EXPECT_EQ(f.rules().multiple(), 6);
    // The first 30 hits bring 3 points each and the 31st brings 6, together 96: doubling begins
    // after the 30 that the set-up test expects as Mirror's base.
    EXPECT_EQ(f.rules().currentScore(), 30 * 3 + 6);
    EXPECT_NE(f.getChildByName("doubleRemind"), nullptr);
    const play::PlayRow* front = f.rules().dataRow(1);
    int block = 1;
    while (!front->cell(block).holdsBlock()) ++block;
    // A shot at a column that already holds a block fills no gap, so the combo breaks and the
    // multiple falls from 6 back to 3.
    f.pressButton(4 - block);  // a miss
    EXPECT_FALSE(HeadBar::isDoubled());
    EXPECT_EQ(f.rules().multiple(), 3);
}

namespace {

// The records a game's end may change, as the running game holds them.
struct EndRecords {
    int64_t total, stars, best, combo, lives, energy;
    bool operator==(const EndRecords&) const = default;
};

std::ostream& operator<<(std::ostream& out, const EndRecords& r) {
    return out << r.total << "/" << r.stars << " best " << r.best << " combo " << r.combo << " lives " << r.lives
               << " energy " << r.energy;
}

EndRecords endRecords() {
    return {GameData.get(gd::allTotalScore), GameData.get(gd::allStarScore), GameData.modeScore(gd::score, 1),
            GameData.get(gd::comboScore),    GameData.get(gd::aliveCount),   GameData.get(gd::energyCount)};
}

// Stopped right after save k of a game's end (the table's parameter), then started afresh on the
// same folder: the end is kept whole or not at all.
class PlayViewNodeEndSaveTest : public PlayViewNodeTest, public ::testing::WithParamInterface<int> {
protected:
    // Plays the game to its end through a store that keeps only the first k saves, and checks
    // what a fresh start on the folder finds.
    void endAndRestart(int type, const PlayOptions& options, int rows) {
        GameData.set(gd::aliveCount, 0);  // no continue: the first death ends the game
        app().saveGameState();
        before = endRecords();
        SaveCutter cutter(h.platform().savedState(), GetParam());
        PlayViewNode& f = build(type, options);
        h.frames(60);
        ASSERT_TRUE(f.rules().isMoving());
        for (int i = 0; i < 100 && f.rules().currentScore() < rows; ++i) {
            const play::PlayRow* front = f.rules().dataRow(1);
            int column = 1;
            while (!front->cell(column).isGap()) ++column;
            f.pressButton(column - 1);
            for (int j = 0; j < 10 && !f.rules().flights().empty(); ++j) h.frames(1);
        }
        ASSERT_TRUE(runToDeath());
        h.frames(5);
        ASSERT_EQ(records.size(), 1u);
        after = endRecords();
        ASSERT_NE(after, before);
        EXPECT_EQ(cutter.asked(), 1) << "one save for the whole end";
        h.stop();
        h.start();
        EXPECT_EQ(endRecords(), GetParam() == 0 ? before : after);
    }

    EndRecords before{}, after{};
};

}  // namespace

TEST_P(PlayViewNodeEndSaveTest, AnEndlessGamesPointsBestAndCombo) {
    PlayOptions o = endless(1);
    o.isNoRepeatType = true;  // every front row can then clear with one shot
    endAndRestart(GameType::Endless, o, 3);
}

TEST_P(PlayViewNodeEndSaveTest, ARankWinsPointsAndReward) {
    ChallengeSeat seat;
    seat.set("score", 1);
    seat.set("objectId", "seat-1");
    PlayOptions o;
    o.seat = seat;
    endAndRestart(GameType::RankChallenge, o, 3);
    EXPECT_EQ(after.lives, before.lives + 1);
    EXPECT_EQ(after.energy, before.energy + 2);
}

INSTANTIATE_TEST_SUITE_P(StoppedAfterSave, PlayViewNodeEndSaveTest, ::testing::Values(0, 1, 2, 3));
