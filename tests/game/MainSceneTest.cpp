#include "app/scenes/MainScene.h"

#include <gtest/gtest.h>

#include "Config.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/scenes/IntroBanner.h"
#include "app/scenes/MainSceneScreens.h"
#include "app/scenes/StandInScreen.h"
#include "app/views/BackgroundView.h"
#include "app/views/GameOverView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "game/NativeCalls.h"
#include "game/WidgetFixture.h"

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

class MainSceneTest : public WidgetFixture {
protected:
    // The routing is watched on the play field's labelled stand-in.
    void SetUp() override {
        setPlayFieldStandIn(true);
        WidgetFixture::SetUp();
    }
    void TearDown() override {
        WidgetFixture::TearDown();
        setPlayFieldStandIn(false);
    }
    // Enters the game scene and lets its fade finish.
    MainScene& enter(std::optional<int> type, std::optional<int> level = std::nullopt) {
        // Forty frames are two thirds of a second. That is also past the half second after which
        // the back key is armed, so tests that use enter() can press it straight away.
        h.app->enterTorvekScene2(type, level);
        h.frames(40);
        auto* s = dynamic_cast<MainScene*>(h.incomingScene());
        EXPECT_TRUE(s);
        return *s;
    }
    static StandInScreen* screen(MainScene& s, const char* name) {
        return dynamic_cast<StandInScreen*>(s.getChildByName(name));
    }
    // The real result screen of every code but the rank challenge.
    static GameOverView* resultView(MainScene& s) { return dynamic_cast<GameOverView*>(s.getChildByName("GameOverView")); }
    // The names of the scene's children above the background, with their z-orders.
    static std::vector<std::pair<std::string, int>> layers(MainScene& s) {
        // Comparing the whole list proves more than looking up one name: it also shows that the
        // screen before has gone and that nothing else was added.
        std::vector<std::pair<std::string, int>> out;
        for (const auto& c : s.getChildren())
            if (c->getName() != "bg") out.emplace_back(c->getName(), c->getLocalZOrder());
        return out;
    }
    // Plays a banner out: open, texts, close, and the 0.2 s wait.
    void playBanner() { h.frames(60 * 4); }
    // Ends the game as the board would: a stand-in hands back its end, a real board is stood in for.
    static void endGame(MainScene& s, int type) {
        if (auto* board = screen(s, s.gameBoard() ? s.gameBoard()->getName().c_str() : "")) {
            board->choose(json{{"type", type}});
            return;
        }
        GameOverData data;
        data.type = type;
        s.showGameOverView(data);
    }
    // Both the running scene and the incoming one are tested, since during a change of scene they
    // can differ.
    bool onMenu() const { return h.runningType() != "MainScene" && !dynamic_cast<MainScene*>(h.incomingScene()); }
    json calls() { return gametest::takeCalls(h.platform().callLog()); }
};

using Layers = std::vector<std::pair<std::string, int>>;

TEST_F(MainSceneTest, EndlessFamilyOptionsThenTheBoardOfTheSameCodeThenTheResult) {
    // All these codes share the options screen and the board. The code itself has to reach both,
    // which the type argument shows.
    for (int code : {1, 5, 7, 8, 9, 10}) {
        MainScene& s = enter(code);
        ASSERT_TRUE(s.selectGameModeLayer()) << code;
        EXPECT_EQ(s.selectGameModeLayer()->getName(), "EndlessLevelSelect");
        EXPECT_EQ(s.selectGameModeLayer()->getLocalZOrder(), 1000);
        if (auto* options = screen(s, "EndlessLevelSelect")) {
            EXPECT_EQ(options->args()["type"], code);
        }
        PlayOptions chosen;
        chosen.curGameMode = 3;
        chosen.selectModel = 4;
        s.onEndlessChoice(chosen);
        EXPECT_EQ(s.selectGameModeLayer(), nullptr);
        // The wait of 0.2 s is twelve frames. After eleven there must be no board yet, and after
        // two more there must be one.
        h.frames(11);
        EXPECT_EQ(s.gameBoard(), nullptr);
        h.frames(2);
        ASSERT_TRUE(s.gameBoard());
        EXPECT_EQ(s.gameBoard()->getName(), "PlayViewNode");
        EXPECT_EQ(s.gameBoard()->getLocalZOrder(), 1001);
        endGame(s, code);
        ASSERT_TRUE(s.gameOverLayer());
        EXPECT_EQ(s.gameOverLayer()->getName(), "GameOverView");
        EXPECT_EQ(s.gameOverLayer()->getLocalZOrder(), 2000);
        if (auto* board = screen(s, "PlayViewNode")) {
            EXPECT_EQ(board->args()["type"], code);
            EXPECT_EQ(board->args()["selectModel"], 4);
        }
    }
}

TEST_F(MainSceneTest, NoCodeIsEndlessClassic) {
    MainScene& s = enter(std::nullopt);
    EXPECT_EQ(s.gameType(), 1);
    ASSERT_TRUE(s.selectGameModeLayer());
    EXPECT_EQ(s.selectGameModeLayer()->getName(), "EndlessLevelSelect");
}

TEST_F(MainSceneTest, OnlyTheFirstChoiceOfAnOptionsScreenBuildsABoard) {
    MainScene& s = enter(1);
    // A second press before the screen has gone hands back again; the scene takes the first only.
    PlayOptions first, second;
    // The two choices differ in selectModel, so the board's argument tells which of them was used.
    first.selectModel = 2;
    second.selectModel = 0;
    s.onEndlessChoice(first);
    s.onEndlessChoice(second);
    // Thirty frames are well past the twelve of the wait, so a board started by the second choice
    // would have appeared by now.
    h.frames(30);
    int boards = 0;
    for (const auto& c : s.getChildren()) boards += c->getName() == "PlayViewNode";
    EXPECT_EQ(boards, 1);
    if (auto* board = screen(s, "PlayViewNode")) {
        EXPECT_EQ(board->args()["selectModel"], 2);
    }
}

TEST_F(MainSceneTest, MusicEntriesShowTheSongListAndPlayOnAMusicBoard) {
    for (int code : {3, 4}) {
        // For the music codes the second argument is not a level but the unlock flag, which the
        // song list gets as isUnlock: 1 with code 3 and 0 with code 4. Both codes then play on a
        // board of type 3.
        MainScene& s = enter(code, code == 3 ? 1 : 0);
        ASSERT_EQ(layers(s), (Layers{{"MusicModeSelectList", 1000}}));
        if (auto* list = screen(s, "MusicModeSelectList")) {
            EXPECT_EQ(list->args()["isUnlock"], code == 3 ? 1 : 0);
        }
        s.onMusicChoice(PlayOptions{});
        EXPECT_EQ(s.musicModelSelect(), nullptr);
        h.frames(13);
        ASSERT_TRUE(s.gameBoard());
        if (auto* board = screen(s, "PlayViewNode")) {
            EXPECT_EQ(board->args()["type"], 3) << code;
        }
        endGame(s, 3);
        ASSERT_TRUE(s.gameOverLayer());
        EXPECT_EQ(s.gameOverLayer()->getName(), "GameOverView");
    }
}

TEST_F(MainSceneTest, SurvivalBannerThenTheLevelsBoard) {
    // The second argument is the level here, and it must reach the board unchanged after the
    // banner.
    MainScene& s = enter(2, 6);
    ASSERT_EQ(layers(s), (Layers{{"levelBanner", 1000}}));
    playBanner();
    ASSERT_EQ(layers(s), (Layers{{"PlayViewNode", 1001}}));
    EXPECT_EQ(screen(s, "PlayViewNode")->args()["type"], 2);
    EXPECT_EQ(screen(s, "PlayViewNode")->args()["level"], 6);
    EXPECT_EQ(screen(s, "PlayViewNode")->args()["whichMusic"], 0);
}

TEST_F(MainSceneTest, ChallengeBannersThenABoardOfTheScenesCode) {
    for (int code : {11, 12}) {
        MainScene& s = enter(code);
        ASSERT_EQ(layers(s), (Layers{{"challengeBanner", 1000}}));
        auto* banner = s.getChildByName("challengeBanner");
        auto* title = static_cast<eng::Label*>(banner->getChildByName("bannerTitle"));
        // Code 11 takes its title from survival_challenge and code 12 from survival_sb_mix. Both
        // boards keep the scene's own code and get no level.
        EXPECT_EQ(title->getString(), localizeTable[code == 11 ? "survival_challenge" : "survival_sb_mix"]);
        playBanner();
        EXPECT_EQ(screen(s, "PlayViewNode")->args()["type"], code);
        EXPECT_TRUE(screen(s, "PlayViewNode")->args()["level"].is_null());
    }
}

TEST_F(MainSceneTest, LevelGridThenTheChosenLevelsFileBannerAndBoard) {
    // A level of -1 asks for the grid. Choosing 40 there removes the grid at once and loads that
    // level's data before the banner plays, so levelDic() can be read straight away.
    MainScene& s = enter(13, -1);
    ASSERT_EQ(layers(s), (Layers{{"LevelSelectLayer", 1000}}));
    s.onLevelChoice(40);
    EXPECT_EQ(s.levelselectlayer(), nullptr);
    ASSERT_EQ(layers(s), (Layers{{"levelBanner", 1000}}));
    EXPECT_EQ(s.levelDic()["flash"], true);
    playBanner();
    ASSERT_TRUE(s.gameBoard());
    EXPECT_EQ(s.gameBoard()->getName(), "LevelPlayViewNode");
    EXPECT_EQ(s.gameBoard()->getLocalZOrder(), 1001);
    if (auto* board = screen(s, "LevelPlayViewNode")) {
        EXPECT_EQ(board->args()["level"], 40);
        // The board has to get the same level data that the scene loaded, not just the level's
        // number.
        EXPECT_EQ(board->args()["levelData"]["speed"], s.levelDic()["speed"]);
    }
    endGame(s, 13);
    ASSERT_TRUE(s.gameOverLayer());
    EXPECT_EQ(s.gameOverLayer()->getName(), "GameOverView");
}

TEST_F(MainSceneTest, ALevelArgumentGoesStraightToItsBanner) {
    MainScene& s = enter(13, 7);
    EXPECT_EQ(layers(s), (Layers{{"levelBanner", 1000}}));
    EXPECT_EQ(s.levelDic()["ice"].is_boolean(), true);
}

TEST_F(MainSceneTest, ALevelWithoutAReadableFileGoesBackToTheGrid) {
    // Level 61 is valid JSON but a list, and level 62 does not parse. No file is written here for
    // 99 and 0. All four must end at the grid.
    h.dir.write("res/levels/level61.json", "[1, 2, 3]");
    h.dir.write("res/levels/level62.json", "{not json");
    for (int level : {61, 62, 99, 0}) {
        MainScene& s = enter(13, level);
        EXPECT_EQ(layers(s), (Layers{{"LevelSelectLayer", 1000}})) << level;
        // Runs for as long as a banner and its wait would take, so a board that was started by
        // mistake would show up.
        playBanner();
        EXPECT_EQ(s.gameBoard(), nullptr);
    }
}

TEST_F(MainSceneTest, RankChallengeSeatBoardGoesAtOnceAndItsResultIsAlwaysTheRankView) {
    MainScene& s = enter(15, 0);
    ASSERT_EQ(layers(s), (Layers{{"RankPageView", 1000}}));
    ChallengeSeat seat;
    // The scene passes the seat's fields on to the board; speed is the one checked there.
    seat.fields = {{"speed", 7}, {"score", 50}, {"mode", "Classic"}, {"modeId", "0001"}};
    s.onSeatChoice(seat);
    // The seat board leaves in the same call as the choice, while the play board comes only after
    // the wait, so for a moment there is no layer above the background.
    EXPECT_EQ(layers(s), Layers{});
    h.frames(13);
    ASSERT_TRUE(s.gameBoard());
    if (auto* board = screen(s, "PlayViewNode")) {
        EXPECT_EQ(board->args()["type"], 15);
        EXPECT_EQ(board->args()["seat"]["speed"], 7);
    }
    endGame(s, 1);  // whatever the board reports
    ASSERT_TRUE(s.gameOverLayer());
    EXPECT_EQ(s.gameOverLayer()->getName(), "RankGameOverView");
    EXPECT_FALSE(s.getChildByName("GameOverView"));
}

TEST_F(MainSceneTest, FillBlockBoardStartsAtOnce) {
    MainScene& s = enter(6);
    // No choice, banner or wait comes first, so the board is already there when enter() returns.
    // Its end must not bring up a result screen.
    EXPECT_EQ(layers(s), (Layers{{"PlayFillBlockNode", 1001}}));
    if (auto* board = screen(s, "PlayFillBlockNode")) board->choose();
    EXPECT_EQ(s.gameOverLayer(), nullptr);
}

TEST_F(MainSceneTest, UnknownCodesShowTheBackgroundOnlyAndTheBackKeyDoesNothing) {
    // Values below, between and beyond the codes that have a screen. The background must still be
    // built, and the back key must leave the scene in place.
    for (int code : {0, 14, 16, 99, -3}) {
        MainScene& s = enter(code);
        h.frames(60);
        EXPECT_EQ(layers(s), Layers{}) << code;
        EXPECT_TRUE(s.background());
        eng::Director::getInstance().getEventDispatcher().backKey();
        h.frames(2);
        EXPECT_EQ(h.incomingScene(), &s);
    }
}

TEST_F(MainSceneTest, BackKeyIsArmedHalfASecondAfterTheSceneEnters) {
    // enter() is not used because its forty frames would run past the moment under test. Here 2 +
    // 28 = 30 frames pass with the key still unarmed, and three more must arm it.
    h.app->enterTorvekScene2(1, std::nullopt);
    h.frames(2);
    auto* s = dynamic_cast<MainScene*>(h.incomingScene());
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->backKeyArmed());
    h.frames(28);
    EXPECT_FALSE(s->backKeyArmed());
    h.frames(3);
    EXPECT_TRUE(s->backKeyArmed());
}

TEST_F(MainSceneTest, BackKeyWithTheOptionsScreenOrSongListLeadsToTheMenuAndStopsTheMusic) {
    // Code 1 stands for the options screen and code 4 for the song list.
    for (int code : {1, 4}) {
        enter(code);
        h.dir.write("res/music/track.wav", gametest::tinyWav());
        h.app->playMusic("music/track.wav");
        ASSERT_TRUE(h.platform().audio().isMusicPlaying());
        eng::Director::getInstance().getEventDispatcher().backKey();
        // Checked before another frame is run: the music has to stop in the key press itself, not
        // when the menu arrives.
        EXPECT_FALSE(h.platform().audio().isMusicPlaying()) << code;
        h.frames(1);
        EXPECT_TRUE(onMenu()) << code;
        // Lets the change to the menu finish before the next code enters a scene.
        h.frames(30);
    }
}

TEST_F(MainSceneTest, BackKeyDoesNothingWhileBannersGridsSeatBoardsWaitsAndBoardsAreUp) {
    struct Case {
        int code;
        std::optional<int> level;
        std::function<void(MainScene&)> then;
    };
    // The first three cases stay on the screen the scene opens with: a banner, the level grid and
    // the seat board. The last two make a choice, so the first key press falls inside the
    // twelve-frame wait and the second one comes when the board is up.
    std::vector<Case> cases = {{2, 3, [](MainScene&) {}},
                               {13, -1, [](MainScene&) {}},
                               {15, 0, [](MainScene&) {}},
                               {1, std::nullopt, [](MainScene& s) { s.onEndlessChoice(PlayOptions{}); }},
                               {15, 0, [](MainScene& s) { s.onSeatChoice(ChallengeSeat{}); }}};
    for (const Case& c : cases) {
        MainScene& s = enter(c.code, c.level);
        c.then(s);
        h.frames(1);
        eng::Director::getInstance().getEventDispatcher().backKey();
        h.frames(1);
        EXPECT_EQ(h.incomingScene(), &s) << c.code;
        h.frames(20);  // now the board is up
        eng::Director::getInstance().getEventDispatcher().backKey();
        h.frames(1);
        EXPECT_EQ(h.incomingScene(), &s) << c.code;
    }
}

TEST_F(MainSceneTest, BackKeyOnAResultHidesTheAdvertsDrumsAndGoesToTheMenuAlsoAfterALevel) {
    MainScene& s = enter(13, 5);
    playBanner();
    endGame(s, 13);
    // Recording starts only now, and both logs are emptied, so the checks below see just what the
    // key press causes. The comparison is exact: one showAds call with 0 and no other native call.
    h.platform().callLog().setRecording(true);
    calls();
    h.sounds();
    eng::Director::getInstance().getEventDispatcher().backKey();
    EXPECT_EQ(calls(), json{gametest::androidCall("showAds", {0})});
    Lines ops = h.sounds();
    EXPECT_NE(std::find(ops.begin(), ops.end(), "effect " + GAME_SOUNDS.drumSound), ops.end());
    h.frames(1);
    EXPECT_TRUE(onMenu());
}

TEST_F(MainSceneTest, BoardSignalsReachTheBackgroundAndAnEndInDangerLeavesTheGlowPulsing) {
    MainScene& s = enter(3, 0);
    // The signals go through the BoardHost interface, as they would from a board, and not through
    // the scene's own type.
    BoardHost& host = s;
    host.deadWanning(true);
    h.frames(30);
    EXPECT_GT(s.background()->glow()->getOpacity(), 150);
    s.onMusicChoice(PlayOptions{});
    h.frames(13);
    host.showPainoState(true, 2);
    ASSERT_TRUE(s.background()->bars());
    endGame(s, 3);
    h.frames(48);
    // The game ended while the warning was on, and 48 frames later the glow still has an action
    // running: the end itself does not switch it off. Only deadWanning(false) does, and eight
    // frames are enough for the glow and the bars to fade to nothing.
    EXPECT_GT(s.background()->glow()->getNumberOfRunningActions(), 0u);
    host.deadWanning(false);
    host.showPainoState(false);
    h.frames(8);
    EXPECT_EQ(s.background()->glow()->getOpacity(), 0);
    EXPECT_EQ(s.background()->bars()->getDisplayedOpacity(), 0);
}

TEST_F(MainSceneTest, LeavingTheSceneTakesTheBoardWithIt) {
    MainScene& s = enter(6);
    // A weak reference does not keep the board alive, so it can show that nothing else holds on to
    // the board once the scene has been replaced.
    eng::Weak<eng::Node> board(s.gameBoard());
    h.app->enterMenuScene("game");
    h.frames(40);
    EXPECT_TRUE(board.expired());
}

TEST_F(MainSceneTest, ChallengeProgressFromTheNativePartChangesNothing) {
    MainScene& s = enter(11);
    // A number, numeric text, other text, null, a list and an object: the call has to accept each
    // of them and leave the scene where it is.
    for (json value : {json(50), json("75"), json("abc"), json(nullptr), json::array({1}), json{{"a", 1}}})
        EXPECT_TRUE(h.platform().globals().call("updateGamePKLinePrecent", value));
    EXPECT_EQ(h.incomingScene(), &s);
}

}  // namespace
