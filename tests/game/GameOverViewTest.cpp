/*
 * Shows the result screen for hand-made results inside a running app and checks what it uploads,
 * displays, plays and opens. A test first calls start(), which picks the platform and the login
 * state and fills the saved data, then show(), and then runs frames until answers have come and
 * animations have ended. The outcome is read from the native call log, the audio log, the node
 * tree and the arguments of the scenes that were started. Reading either log empties it, so the
 * order of the checks matters.
 */
#include <gtest/gtest.h>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/scenes/PlaceholderScene.h"
#include "app/ui/AppraiseWindow.h"
#include "app/views/GameOverView.h"
#include "app/views/UploadLoginCard.h"
#include "engine/loop/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"
#include "game/NativeCalls.h"

using nlohmann::json;
using gametest::androidCall;
using gametest::iosCall;

namespace {

// The total is set equal to the score, as for a game that reached the best. The code decides about
// the score's own upload: the cases below send it with 2 and leave it out with 9.
GameOverData endless(double score, int rankinx, bool newBest = false) {
    GameOverData d;
    d.type = 1;
    d.currentScore = score;
    d.totalScore = score;
    d.isNewRecord = newBest;
    d.rankinx = rankinx;
    d.title = "Classic";
    d.isReverseSign = false;
    return d;
}
// The score is a time in seconds here; totalScore and isNewRecord keep their defaults unless a
// test sets them.
GameOverData survivalChallenge(double seconds) {
    GameOverData d;
    d.type = 11;
    d.currentScore = seconds;
    d.success = false;
    d.rankinx = 3;
    d.title = "Challenge";
    return d;
}

// One start() to h.stop() is one run. A test with several runs must stop each before the next
// start(), and must clear what the fixture itself has gathered, since stop() doesn't know of it.
class GameOverViewTest : public ::testing::Test {
protected:
    // The sound files have to be in the asset folder before the app starts.
    void SetUp() override { gametest::writeSounds(h.dir); }
    void TearDown() override { h.stop(); }

    // Platform and login state go into the settings before h.start(), because the platform
    // services are made there.
    void start(const std::string& platform, bool loggedIn = true) {
        h.settingsDocument["platform"] = platform;
        h.settingsDocument["standin"] = {{"loggedIn", loggedIn}};
        h.start();
        h.frames(2);  // the start-up's own native answers
        // These values reappear in the expected uploads: the total of 5000 goes to 0004 and the
        // combo of 42 to 0003.
        GameIDTable.assign({"0001", "0002", "0003", "0004"});
        GameData.set(gd::allTotalScore, 5000);
        GameData.set(gd::comboScore, 42);
        // Placeholder scenes take the names that the buttons open, so a tap leaves its arguments
        // here instead of starting a real game.
        h.app->scenes().add("MainScene", [this](const SceneArgs& args) {
            started.push_back(args);
            return eng::make<PlaceholderScene>("MainScene", args);
        });
        h.app->scenes().add("MenuScene", [this](const SceneArgs& args) {
            menus++;
            return eng::make<PlaceholderScene>("MenuScene", args);
        });
        // Recording starts and the sounds are dropped only now, so the logs hold what the result
        // screen does and nothing of the start-up.
        h.platform().callLog().setRecording(true);
        h.sounds();
    }
    // The returned pointer is good only while the running scene holds the view; it must not be
    // used once the view is removed or the app stopped.
    GameOverView* show(const GameOverData& data) {
        auto view = GameOverView::create(data);
        eng::Director::getInstance().getRunningScene()->addChild(view, GameOverView::kZOrder);
        return view.get();
    }
    json calls() { return gametest::takeCalls(h.platform().callLog()); }
    // The calls of the named methods only, in order.
    json callsOf(std::initializer_list<const char*> methods) {
        // Taking the calls empties the whole log, including the methods not asked for. To check
        // two methods from the same action, name both in one call.
        json out = json::array();
        for (json& c : calls())
            for (const char* m : methods)
                if (c["method"] == m) out.push_back(c);
        return out;
    }
    std::string deviceId() { return h.platform().device().getDeviceId(); }
    // Android gets a list of plain values, with nick and device id between board and score.
    json upload(const std::string& board, double score) {
        return androidCall("uploadScore", {board, GameData.get(gd::nick), deviceId(), score});
    }
    // The form used on iOS and also on mac: a named score and type, without player or device.
    static json iosUpload(const std::string& board, double score) {
        return iosCall("uploadScoreWithScore", json{{"score", score}, {"type", board}});
    }
    template <class T>
    static T* child(eng::Node* parent, const std::string& name) {
        // Null both when the name is missing and when the node is of another type.
        return dynamic_cast<T*>(parent->getChildByName(name));
    }
    static std::string text(GameOverView* v, const std::string& name) {
        auto* label = child<eng::Label>(v, name);
        // A missing label gives a text that fails the comparison instead of a crash.
        return label ? label->getString() : "<none>";
    }
    // The frame between press and release separates the two, and the frame after it already counts
    // towards delays that the tap starts.
    void tap(eng::Vec2 p) {
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.touchDown(0, p);
        h.frames(1);
        events.touchUp(0, p);
        h.frames(1);
    }
    // The rating card is a child of the scene and not of the result screen, so it is looked for
    // there.
    AppraiseWindow* ratingCard() const {
        for (const auto& c : eng::Director::getInstance().getRunningScene()->getChildren())
            if (auto* w = dynamic_cast<AppraiseWindow*>(c.get())) return w;
        return nullptr;
    }

    AppHarness h;
    // Not cleared by h.stop(); a test that loops over runs has to empty it itself.
    std::vector<SceneArgs> started;
    int menus = 0;
};

// The login query is in the list, so comparing against it also proves whether the question was
// asked.
const std::initializer_list<const char*> kUploadMethods = {"uploadScore", "uploadScoreWithScore", "isLoggedIn",
                                                           "ShowKTPlayLoginView"};

// Android asks for the login state first and sends nothing when logged out; the other platforms
// send at once and never ask, as the iOS row with no login shows.
TEST_F(GameOverViewTest, UploadsByPlatformAndLoginState) {
    struct Case {
        std::string platform;
        bool loggedIn;
        GameOverData data;
        // after the answer; the ids and values of the uploads
        std::vector<std::pair<std::string, double>> uploads;
        bool card;
    };
    // The score's own board comes first, then the total, then the combo. Logged out on Android,
    // code 2 brings the login card and code 9 doesn't. A challenge time is sent in hundredths,
    // 12.5 s as 1250.
    const std::vector<Case> cases = {
        {"android", true, endless(150, 2), {{"0002", 150}, {"0004", 5000}, {"0003", 42}}, false},
        {"android", true, endless(150, 9), {{"0004", 5000}, {"0003", 42}}, false},
        {"android", false, endless(150, 2), {}, true},
        {"android", false, endless(150, 9), {}, false},
        {"ios", false, endless(150, 2), {{"0002", 150}, {"0004", 5000}, {"0003", 42}}, false},
        {"mac", true, endless(99, 2), {{"0004", 5000}, {"0003", 42}}, false},
        {"mac", true, survivalChallenge(12.5), {{"0005", 1250}, {"0004", 5000}, {"0003", 42}}, false},
    };
    for (const Case& c : cases) {
        std::string name = c.platform + (c.loggedIn ? " in " : " out ") + std::to_string(*c.data.rankinx);
        start(c.platform, c.loggedIn);
        GameOverView* view = show(c.data);
        json want = json::array();
        if (c.platform == "android") {
            // The answer arrives some frames later, so right after show() the log holds the
            // question alone; the uploads are looked for three frames on.
            EXPECT_EQ(callsOf(kUploadMethods), json{gametest::androidCallback("isLoggedIn")}) << name;
            EXPECT_TRUE(GLB_IsComboMax) << name << ": nothing before the answer";
            h.frames(3);
            for (auto& [board, value] : c.uploads) want.push_back(upload(board, value));
        } else {
            for (auto& [board, value] : c.uploads) want.push_back(iosUpload(board, value));
        }
        EXPECT_EQ(callsOf(kUploadMethods), want) << name;
        // The flag falls only when the combo has really been sent; otherwise it stays up for a
        // later result.
        EXPECT_EQ(GLB_IsComboMax, c.uploads.empty()) << name << ": the combo flag waits for an upload";
        EXPECT_EQ(view->loginCard() != nullptr, c.card) << name;
        h.stop();
    }
}

TEST_F(GameOverViewTest, IosUploadsBeforeThePanelIsBuilt) {
    start("ios");
    show(endless(30, 9));  // a lost game: the panel shows the adverts
    json log = calls();
    // The size is asserted first because the entries below are read by index.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], iosUpload("0004", 5000));
    EXPECT_EQ(log[1], iosUpload("0003", 42));
    EXPECT_EQ(log[2]["method"], "openOrCloseBaiduMobAdViewBanner");
}

TEST_F(GameOverViewTest, ALaterResultUploadsTheComboThatALoggedOutOneKept) {
    start("android", false);
    show(endless(30, 9));
    h.frames(3);
    EXPECT_EQ(callsOf(kUploadMethods), json{gametest::androidCallback("isLoggedIn")});
    EXPECT_TRUE(GLB_IsComboMax);
    // The login state changes while the app runs. The second result finds the flag still up and
    // sends the combo that the first one had to hold back.
    h.platform().standin().set("loggedIn", true);
    show(endless(30, 9));
    h.frames(3);
    EXPECT_EQ(callsOf({"uploadScore"}), (json{upload("0004", 5000), upload("0003", 42)}));
    EXPECT_FALSE(GLB_IsComboMax);
}

TEST_F(GameOverViewTest, AnAnswerAfterTheScreenHasGoneStillUploadsButShowsNoCard) {
    start("android");
    // The screen is gone before the answer comes. The upload must therefore not depend on the
    // view, while the login card, which needs it, must not appear.
    show(endless(150, 2))->removeFromParent();
    h.frames(3);
    EXPECT_EQ(callsOf({"uploadScore"}), (json{upload("0002", 150), upload("0004", 5000), upload("0003", 42)}));
    h.stop();

    start("android", false);
    show(endless(150, 2))->removeFromParent();
    h.frames(3);
    EXPECT_EQ(callsOf(kUploadMethods), json{gametest::androidCallback("isLoggedIn")}) << "no card, nothing sent";
}

// Both answers close the card, but only OK opens the login, and that happens after the card has
// gone.
TEST_F(GameOverViewTest, LoginCardNoSendsNothingOkOffersTheLoginWithBoardAndValue) {
    for (bool ok : {false, true}) {
        start("android", false);
        // The text shows the seconds as 12.50, while the login call gets the same time as 1250.
        localizeTable.assign({{"upload_score_3", "time %.2f"}});
        GameOverView* view = show(survivalChallenge(12.5));
        h.frames(3);
        UploadLoginCard* card = view->loginCard();
        ASSERT_TRUE(card);
        EXPECT_EQ(card->getName(), "appraiseWin");
        EXPECT_EQ(child<eng::Label>(card, "uploadText")->getString(), "time 12.50");
        EXPECT_LT(card->getRotation(), -19) << "it comes in turned anticlockwise";
        // The card has to come to rest at y = 480 before the taps below can hit its buttons.
        h.frames(60);
        EXPECT_NEAR(card->getPositionY(), 480, 0.5f);
        EXPECT_NEAR(card->getRotation(), 0, 1e-3);
        // Throws away the calls made so far, so that what follows belongs to the tap.
        calls();
        tap(ok ? eng::Vec2{440, 370} : eng::Vec2{200, 370});
        // With the frame that tap() ran after the release this makes 48 frames, 0.8 s at 60 frames
        // a second.
        h.frames(47);  // the 0.8 s swing up
        EXPECT_TRUE(view->loginCard()) << "removed only after the pause";
        EXPECT_EQ(callsOf({"ShowKTPlayLoginView"}), json::array());
        h.frames(8);
        EXPECT_FALSE(view->loginCard());
        json want = ok ? json{androidCall("ShowKTPlayLoginView", {"0005", 1250})} : json::array();
        EXPECT_EQ(callsOf(kUploadMethods), want) << (ok ? "OK" : "NO");
        // The upload is left to the login, so the flag has to stay up even after OK.
        EXPECT_TRUE(GLB_IsComboMax) << "the screen itself uploads nothing after either answer";
        h.stop();
    }
}

TEST_F(GameOverViewTest, EndlessPanelCountsUpAndFadesIn) {
    start("mac");
    localizeTable.assign({{"common_gameover_title", "Over"}, {"common_best_title", "best %d"}, {"endless_max_combo", "combo %d"}});
    GameOverView* view = show(endless(30, 9, true));
    EXPECT_EQ(view->getOpacity(), 0);
    EXPECT_EQ(text(view, "title"), "Over");
    EXPECT_EQ(text(view, "line1"), "best 30");
    EXPECT_EQ(text(view, "line2"), "combo 42");
    EXPECT_TRUE(view->getChildByName("newRecordMark"));
    EXPECT_FALSE(view->getChildByName("newSurvivalMark"));
    // The first frame still shows 0 and each later one adds 1, so ten more frames give 10.
    h.frames(1);
    EXPECT_EQ(text(view, "bigNumber"), "0");
    h.frames(10);
    EXPECT_EQ(view->getOpacity(), 255);
    EXPECT_EQ(text(view, "bigNumber"), "10") << "one step a frame";
    // 71 frames in all are more than the 30 steps need; the counter must then have unscheduled
    // itself, and the buttons have reached their places.
    h.frames(60);
    EXPECT_EQ(text(view, "bigNumber"), "30");
    EXPECT_FALSE(view->isScheduled("countUp"));
    auto* share = child<eng::Button>(view, "shareButton");
    auto* menu = child<eng::Button>(view, "menuButton");
    EXPECT_NEAR(share->getPositionY(), 360, 0.5f);
    EXPECT_NEAR(menu->getPositionY(), 160, 0.5f);
    EXPECT_NEAR(child<eng::Label>(view, "bigNumber")->getScale(), 1.5f, 1e-3);
}

TEST_F(GameOverViewTest, LostSurvivalLevelShowsItsTimeAndReplaysTheSameLevel) {
    start("android");
    localizeTable.assign({{"common_try_again", "Again"}, {"common_menu_title", "Menu"}, {"mode_survival_record_day", "passed %d"}});
    GameData.setSurvivalNumber(5);
    GameOverData d;
    d.type = 2;
    d.currentScore = 80;
    d.totalScore = 80;
    d.success = false;
    d.rankinx = 1;
    d.currentSurNum = 6;
    d.survivalNum = 5;
    d.isNewSurvivalRecord = false;
    d.headbarTime = "03.2 s";
    GameOverView* view = show(d);
    // The level after the one played is 7, although this one was lost; the loss matters only when
    // the replay button is pressed.
    EXPECT_EQ(view->nextLevel(), 7);
    EXPECT_EQ(callsOf({"showAds"}), json{androidCall("showAds", {1})});
    // The buttons move in, so their position is a valid place to tap only after these frames.
    h.frames(80);
    EXPECT_EQ(text(view, "bigNumber"), "03.2 s");
    EXPECT_EQ(child<eng::Label>(view, "bigNumber")->getTextColor(), (eng::Color4B{233, 24, 63, 255}));
    EXPECT_FALSE(view->getChildByName("line1"));
    EXPECT_EQ(text(view, "line2"), "passed 5");
    EXPECT_EQ(child<eng::Button>(view, "replayButton")->getTitleText(), "Again");
    EXPECT_EQ(child<eng::Button>(view, "menuButton")->getTitleText(), "Menu");
    h.sounds();
    tap(child<eng::Button>(view, "replayButton")->getPosition());
    // Adverts are switched on with 1 when the screen comes and off with 0 when it is left.
    EXPECT_EQ(callsOf({"showAds"}), json{androidCall("showAds", {0})});
    EXPECT_EQ(h.sounds(), std::vector<std::string>{"effect sound/drum.mp3"});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].type, 2);
    // A lost level is played again: 6, not the 7 of nextLevel().
    EXPECT_EQ(started[0].level, 6);
}

TEST_F(GameOverViewTest, HeldSurvivalLevelPlaysTheSuccessSoundAndKeepsTheAdvertsOff) {
    start("android");
    GameData.set(gd::isEvaluation, true);
    GameData.setSurvivalNumber(6);
    GameOverData d;
    d.type = 2;
    d.success = true;
    d.rankinx = 1;
    d.currentSurNum = 6;
    d.survivalNum = 6;
    d.isNewSurvivalRecord = true;
    d.headbarTime = "00.0 s";
    GameOverView* view = show(d);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{"effect sound/success_sound.mp3"});
    EXPECT_TRUE(view->getChildByName("newSurvivalMark"));
    h.frames(80);
    tap(child<eng::Button>(view, "replayButton")->getPosition());
    // Nothing has read the call log since start(), so this covers the whole life of the screen,
    // including the tap.
    EXPECT_EQ(callsOf({"showAds"}), json::array());
    ASSERT_EQ(started.size(), 1u);
    // A held level leads on to the next one, 6 to 7.
    EXPECT_EQ(started[0].level, 7);
}

// Song 1 is both the chosen and the newest one and has 50 notes. All 50 hit unlock the next song
// and hand a 1 to the replay; with 49 both stay at 0.
TEST_F(GameOverViewTest, MusicResultSettlesTheUnlockAndReplaysWithIt) {
    for (int hit : {50, 49}) {
        start("mac");
        GAME_CLICK_MUSIC.assign({std::string(50, 'A')});
        GameData.set(gd::defaultSong, 1);
        GameData.set(gd::unlockMusic, 1);
        GameOverData d;
        d.type = 3;
        d.currentScore = hit;
        d.totalScore = 50 - hit;
        d.success = true;
        d.whichMusic = 1;
        GameOverView* view = show(d);
        const bool unlocks = hit == 50;
        EXPECT_EQ(view->unlocknext(), unlocks ? 1 : 0);
        // The end of the game set and saved the pending unlock with its records; the screen
        // leaves the flag as it found it.
        EXPECT_FALSE(GameData.get(gd::isUnlockMusic));
        // The number counts up to 100, so it gets more than 100 frames to finish.
        h.frames(120);
        // The share of the notes that were hit: 49 / 50 = 98%.
        EXPECT_EQ(text(view, "bigNumber"), unlocks ? "100%" : "98%");
        EXPECT_EQ(child<eng::Label>(view, "bigNumber")->getTextColor(), (eng::Color4B{148, 0, 211, 255}));
        tap(child<eng::Button>(view, "replayButton")->getPosition());
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].type, 3);
        EXPECT_EQ(started[0].level, unlocks ? 1 : 0);
        // Otherwise the second run would find the first run's replay in the list and fail the size
        // check.
        started.clear();
        h.stop();
    }
}

TEST_F(GameOverViewTest, LevelMenuOpensTheLevelGridAndStopsTheMusic) {
    start("android");
    GameOverData d;
    d.type = 13;
    d.currentScore = 12;
    d.totalScore = 100;
    d.success = true;
    d.isNewRecord = true;
    d.rankinx = 7;
    d.survivalNum = 3;
    // A real, tiny sound file is needed so that music is truly playing when the button is pressed.
    h.dir.write("res/music/level.wav", gametest::tinyWav());
    GameOverView* view = show(d);
    h.app->playMusic("music/level.wav");
    h.frames(60);
    // Drops the start of the music and the adverts call from showing the screen, which would
    // otherwise stand before the tap's own entries.
    h.sounds();
    calls();
    tap(child<eng::Button>(view, "menuButton")->getPosition());
    EXPECT_EQ(callsOf({"showAds"}), json{androidCall("showAds", {0})});
    // The order counts: the music stops before the button's sound is played.
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"stop music/level.wav", "effect sound/drum.mp3"}));
    EXPECT_FALSE(h.platform().audio().isMusicPlaying());
    EXPECT_EQ(menus, 0);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].type, 13);
    // This type's menu button opens MainScene with level -1 and not MenuScene, so menus stays 0.
    EXPECT_EQ(started[0].level, -1);
}

TEST_F(GameOverViewTest, EndlessMenuLeavesForTheMainMenu) {
    start("mac");
    GameOverView* view = show(endless(10, 9));
    h.frames(60);
    tap(child<eng::Button>(view, "menuButton")->getPosition());
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(started.empty());
}

TEST_F(GameOverViewTest, ShareGoesOutAFrameOrTwoAfterTheTapWithTheTitle) {
    start("android");
    localizeTable.assign({{"share_content_1", "I scored %d"}});
    // 150 points would bring the rating card after half a second; marking the game as rated keeps
    // it away while the test waits and taps.
    GameData.set(gd::isEvaluation, true);
    GameOverView* view = show(endless(150, 9));
    h.frames(60);
    calls();
    tap(child<eng::Button>(view, "shareButton")->getPosition());
    // Only one frame has passed since the release, and the share is delayed by 0.05 s, which is
    // three frames.
    EXPECT_EQ(callsOf({"Share"}), json::array()) << "0.05 s later";
    h.frames(3);
    EXPECT_EQ(callsOf({"Share"}), json{androidCall("Share", {"Classic", "I scored 150", 1})});
}

TEST_F(GameOverViewTest, RatingCardHalfASecondAfterAGoodGameAndNeverAfterLeaving) {
    start("mac");
    show(endless(150, 9));
    // 29 frames are 0.48 s, just short of the half second; two more make 0.52 s.
    h.frames(29);
    EXPECT_FALSE(ratingCard());
    h.frames(2);
    EXPECT_TRUE(ratingCard());
    h.stop();

    start("mac");
    // One point below the 150 that brought the card, so the limit lies exactly there.
    GameOverView* low = show(endless(149, 9));
    h.frames(40);
    EXPECT_FALSE(ratingCard());
    low->removeFromParent();
    h.stop();

    start("mac");
    GameOverView* left = show(endless(400, 9));
    h.frames(10);
    // The screen leaves at frame 10, before the delay is over, and has to take the pending card
    // with it.
    left->removeFromParent();
    h.frames(40);
    EXPECT_FALSE(ratingCard()) << "the delayed card belongs to the screen";
    h.stop();

    start("mac");
    GameData.set(gd::isEvaluation, true);
    show(endless(400, 9));
    h.frames(40);
    EXPECT_FALSE(ratingCard()) << "rated once, never asked again";
}

TEST_F(GameOverViewTest, ChallengeResultShowsSecondsAndTheRecord) {
    start("ios");
    localizeTable.assign({{"common_challenge_title", "Done"}, {"mode_challenge_record_day", "best %.2f"}});
    // The record line is read from the saved data: it shows this 42.5, not the 40 given as the
    // result's total.
    GameData.set(gd::bestChallengeScore, 42.5);
    GameOverData d = survivalChallenge(42.5);
    d.isNewRecord = true;
    d.totalScore = 40;
    GameOverView* view = show(d);
    h.frames(60);
    EXPECT_EQ(text(view, "title"), "Done");
    EXPECT_EQ(text(view, "bigNumber"), "42.50s");
    EXPECT_FALSE(view->getChildByName("line1"));
    EXPECT_EQ(text(view, "line2"), "best 42.50");
    EXPECT_TRUE(view->getChildByName("newRecordMark"));
    // 60 frames are well past the half second, so a challenge result brings no rating card.
    EXPECT_FALSE(ratingCard());
}

// Type 5 is turned into type 1 for the display and for the replay as well, and there is no level
// to go with it.
TEST_F(GameOverViewTest, AReverseResultIsShownAndReplayedAsClassic) {
    start("mac");
    GameOverData d = endless(10, 9);
    d.type = 5;
    GameOverView* view = show(d);
    EXPECT_EQ(view->shownType(), 1);
    EXPECT_FALSE(view->nextLevel());
    h.frames(60);
    tap(child<eng::Button>(view, "replayButton")->getPosition());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].type, 1);
    EXPECT_FALSE(started[0].level);
}

TEST_F(GameOverViewTest, TheVersionIsReadWithoutFailingWhileItIsUnknown) {
    // The native answers are held back for 50 frames and no frame is run, so the version is still
    // unknown when the view is built. start() can't be used here.
    h.settingsDocument["standin"] = {{"answerDelayFrames", 50}};
    h.settingsDocument["platform"] = "android";
    h.start();
    GameIDTable.assign({"0001", "0002", "0003", "0004"});
    EXPECT_FALSE(h.app->returnReleaseVersion());
    auto view = GameOverView::create(endless(10, 9));
    // The unknown version adds nothing to the leading v, and the label stays empty instead of
    // showing a lone v.
    EXPECT_EQ(view->versionText(), "v");
    EXPECT_EQ(child<eng::Label>(view.get(), "versionLabel")->getString(), "");
}

}  // namespace
