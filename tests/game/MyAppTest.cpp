/*
 * Starts the whole application on a small resource folder and checks what is loaded, which scene
 * follows and what is heard. The harness records sound operations as text lines and hands them
 * over on request, so tests discard the earlier lines before the step they measure. Scene switches
 * take effect when a frame runs, and during a fade the running scene is the transition while the
 * target is the incoming one. Other tests cover missing files, saving, the exit and the rule of a
 * single application.
 */
#include <gtest/gtest.h>

#include "Config.h"
#include "app/Globals.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/PlaceholderScene.h"
#include "engine/loop/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/platform/Xxtea.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class MyAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.dir.write("res/Localize/Localize_en.JSON", R"({"alert_prompt": "Notice"})");
        // The id list is stored encrypted. Its plain text is cut into pieces of three characters,
        // which gives the four ids expected after the start.
        h.dir.write("res/Localize/gameIdCryp.txt", eng::Xxtea::encrypt("S01E02C03T04", gametest::kStoreKey));
        h.dir.write("res/Localize/gameClickMusic.JSON", R"(["ABCDE"])");
        gametest::writeSounds(h.dir);
        h.dir.write("res/music/track.wav", gametest::tinyWav());
    }
    const PlaceholderScene* shown() const { return dynamic_cast<const PlaceholderScene*>(h.incomingScene()); }

    AppHarness h;
};

TEST_F(MyAppTest, StartUpLoadsTextsIdsStateAndSoundsAndShowsTheMenuAtOnce) {
    h.start();
    EXPECT_EQ(localizeTable["alert_prompt"], "Notice");
    EXPECT_EQ(GameIDTable.all(), (Lines{"S01", "E02", "C03", "T04"}));
    EXPECT_EQ(GameData.size(), 54u);
    EXPECT_TRUE(h.dir.exists("data/gameTKData.txt"));
    EXPECT_TRUE(GLB_IsComboMax);
    EXPECT_EQ(h.app->getMusicLen(1), 5);

    Lines ops = h.sounds();
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](auto& l) { return l.rfind("preload ", 0) == 0; }), 10);
    // The volume has to be the last operation of the start, after the ten preloads.
    EXPECT_EQ(ops.back(), "volume 0.8");

    h.frames(1);
    EXPECT_EQ(h.runningType(), "MenuScene");
}

// Only "cn" selects the Chinese texts; "fr" and "ja" fall back to English like "en". Each language
// gets its own harness, and the previous one must have taken its application down, because a
// second one cannot be created.
TEST(MyAppLanguage, TheDeviceLanguagePicksTheTextFile) {
    for (const char* lang : {"cn", "en", "fr", "ja"}) {
        AppHarness h(nlohmann::json{{"language", lang}});
        h.dir.write("res/Localize/Localize_cn.JSON", R"({"alert_prompt": "提示"})");
        h.dir.write("res/Localize/Localize_en.JSON", R"({"alert_prompt": "Notice"})");
        h.start();
        EXPECT_EQ(localizeTable["alert_prompt"], std::string(lang) == "cn" ? "提示" : "Notice") << lang;
    }
}

TEST_F(MyAppTest, LoadsTheWaitingSpriteSheet) {
    // The sheet is loaded during the start, so its frame list and its picture have to be in place
    // before that.
    for (const char* name : {"common/waiting.plist", "common/waiting.png"}) {
        std::filesystem::create_directories(h.dir.file("res/common"));
        std::filesystem::copy_file(std::string(TORVEK_RES_DIR) + "/" + name, h.dir.file(std::string("res/") + name));
    }
    h.start();
    EXPECT_TRUE(eng::Director::getInstance().getSpriteFrameCache().isSpriteFramesWithFileLoaded(GAME_TEXTURE_DATA_FILENAME));
}

TEST_F(MyAppTest, StartsWithoutTextOrIdFiles) {
    // This removes the texts, the ids and the click music written by SetUp. The start must still
    // reach the menu with a full record, and song 1 then has length 0.
    std::filesystem::remove_all(h.dir.file("res/Localize"));
    h.start();
    h.frames(1);
    EXPECT_TRUE(localizeTable.empty());
    EXPECT_TRUE(GameIDTable.empty());
    EXPECT_EQ(GameData.size(), 54u);
    EXPECT_EQ(h.runningType(), "MenuScene");
    EXPECT_EQ(h.app->getMusicLen(1), 0);
}

TEST_F(MyAppTest, MenuSwitchFadesForEveryTypeButFirstAndAlwaysStopsTheMusicAtVolume08) {
    MyApp& app = h.start();
    h.frames(1);
    for (const char* type : {"music", "game", "", "anything", "first"}) {
        // Every switch stops the music, so it is started again for each type, and the lines this
        // causes are dropped before measuring.
        app.playMusic("music/track.wav", true);
        h.sounds();
        app.enterMenuScene(type);
        EXPECT_EQ(h.sounds(), (Lines{"volume 0.8", "stop music/track.wav"})) << type;
        h.frames(1);
        bool first = std::string(type) == "first";
        EXPECT_EQ(h.runningType(), first ? "MenuScene" : "TransitionFade") << type;
        EXPECT_FLOAT_EQ(h.fadeSeconds(), first ? 0.0f : 0.3f) << type;
        EXPECT_EQ(h.incomingScene()->getTypeName(), "MenuScene");
        // Thirty frames are half a second, longer than the 0.3 s fade, so the menu itself is
        // running again.
        h.frames(30);
        EXPECT_EQ(h.runningType(), "MenuScene");
    }
}

TEST_F(MyAppTest, GameSwitchFadesAndSetsTheMusicVolumeOnlyForTheMusicTypes) {
    MyApp& app = h.start();
    h.frames(1);
    // Types 3 and 4 lower the music to 0.5 and the other types leave it alone. A missing type
    // starts game type 1, while the level is passed on as given, missing or not.
    struct Case {
        std::optional<int> type, level;
        Lines ops;
    } cases[] = {{std::nullopt, std::nullopt, {}}, {3, 1, {"volume 0.5"}}, {4, 0, {"volume 0.5"}},
                 {7, std::nullopt, {}},            {2, 5, {}},             {15, 0, {}}};
    for (const Case& c : cases) {
        app.playMusic("music/track.wav", true);
        h.sounds();
        app.enterTorvekScene2(c.type, c.level);
        EXPECT_EQ(h.sounds(), c.ops) << c.type.value_or(-1);
        h.frames(1);
        EXPECT_EQ(h.runningType(), "TransitionFade");
        EXPECT_FLOAT_EQ(h.fadeSeconds(), 0.6f);
        auto* game = dynamic_cast<const MainScene*>(h.incomingScene());
        ASSERT_TRUE(game);
        EXPECT_EQ(game->gameType(), c.type.value_or(1));
        EXPECT_EQ(game->survivalLevel(), c.level);
        h.frames(60);
        // Unlike the switch to the menu, this one must leave the track playing, even after the 0.6
        // s fade has ended.
        EXPECT_TRUE(h.platform().audio().isMusicPlaying());
    }
}

TEST_F(MyAppTest, DriverDataCommandPrintsTheRecordAsOneJsonLine) {
    h.start();
    auto line = h.commands.run("data");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->find('\n'), std::string::npos);
    auto record = nlohmann::json::parse(*line);
    EXPECT_EQ(record.size(), 54u);
    EXPECT_EQ(record["aliveCount"], 3);
    // The order is checked on the raw text because the parsed object sorts its keys and would no
    // longer show that "score" came first.
    EXPECT_EQ(line->rfind("{\"score\":", 0), 0u);
}

TEST_F(MyAppTest, SavesTheRecordAsChangedAndKeepsTheGiftStamp) {
    MyApp& app = h.start();
    GameData.set(gd::aliveCount, 9);
    app.saveGameState();
    // Read back from the file, so the change must have reached the disk and not just the record in
    // memory.
    EXPECT_EQ(gametest::recordInFile(h.dir.read("data/gameTKData.txt"))["aliveCount"], 9);
    EXPECT_EQ(app.getTipGiftGameState(), 20261226);
    app.saveTipGiftGameState();
    EXPECT_EQ(app.getTipGiftGameState(), 0);
}

TEST_F(MyAppTest, ExitEndsTheMainLoop) {
    MyApp& app = h.start();
    app.exit();
    EXPECT_TRUE(app.exitRequested());
    EXPECT_TRUE(eng::Director::getInstance().isEnding());
}

TEST_F(MyAppTest, TheOneApplicationIsReachableEverywhere) {
    EXPECT_FALSE(hasApp());
    EXPECT_THROW(app(), std::logic_error);
    MyApp& a = h.start();
    EXPECT_EQ(&app(), &a);
    // Refused while the first application exists; after stop the place is free again.
    EXPECT_THROW(MyApp(h.platform()), std::logic_error);
    h.stop();
    EXPECT_FALSE(hasApp());
}

}  // namespace
