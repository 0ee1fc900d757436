// The endless options screen inside the real game scene, driven headless: the choices made on
// it reach the play field once.
#include <gtest/gtest.h>

#include <functional>

#include "app/scenes/MainSceneScreens.h"
#include "platform/TempDir.h"
#include "scenarios/GameRun.h"
#include "scenarios/SceneDump.h"

namespace {

using nlohmann::json;

// The game started over a fresh folder, switched to the game scene of `type`, then the script.
// The board here is the play field's labelled stand-in, so the dump shows what it was given.
struct StandInBoard {
    StandInBoard() { setPlayFieldStandIn(true); }
    ~StandInBoard() { setPlayFieldStandIn(false); }
};

std::vector<std::string> runGameScene(const TempDir& dir, int type, const std::string& script) {
    StandInBoard standInBoard;
    GameRun run(dir.file("data"));
    run.run("frames 2\n");
    setPlayFieldStandIn(true);  // the board's stand-in shows the options it was handed
    run.game().enterTorvekScene2(type);
    auto answers = run.run(script);
    setPlayFieldStandIn(false);
    return answers;
}

std::vector<json> nodesNamed(const std::string& sceneLine, const std::string& name) {
    const json scene = json::parse(sceneLine);
    std::vector<json> out;
    for (const json* node : findAll(scene["root"], name)) out.push_back(*node);
    return out;
}

// Design points of the screen's controls at 640 by 960 in English.
const char* kMasterBox = "tap 480 620\n";
const char* kNoRepeatBox = "tap 170 262\n";
const char* kRightArrow = "tap 595 460\n";
const char* kPlay = "tap 460 110\n";

TEST(EndlessScenario, TheGameSceneShowsTheOptionsAndPlayHandsThemOverOnce) {
    TempDir dir;
    std::string script = std::string("wait 1\nscene\n") + kMasterBox + kNoRepeatBox + kRightArrow + kPlay + kPlay +
                         "wait 0.5\nscene\ndata\nsounds\nquit\n";
    auto answers = runGameScene(dir, 1, script);
    ASSERT_EQ(answers.size(), 4u);

    auto screens = nodesNamed(answers[0], "EndlessLevelSelect");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]["z"], 1000);
    EXPECT_EQ(nodesNamed(answers[0], "musicNameLabel").at(0)["text"], "Sunrise");

    EXPECT_TRUE(nodesNamed(answers[1], "EndlessLevelSelect").empty());
    auto boards = nodesNamed(answers[1], "PlayViewNode");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0]["args"]["type"], 1);
    EXPECT_EQ(boards[0]["args"]["selectModel"], 4);
    EXPECT_EQ(boards[0]["args"]["whichMusic"], 0);
    EXPECT_EQ(boards[0]["args"]["headBarTitle"], "Endless-Master");

    json data = json::parse(answers[2]);
    EXPECT_EQ(data["endlessMode"], 3);
    EXPECT_EQ(data["isNoRepeatSign"], true);
    EXPECT_EQ(data["defaultBgMusic"], 1) << "track 2 is locked on a first run";
    // The preview stays loaded and paused for the game.
    json sounds = json::parse(answers[3]);
    int pauses = 0;
    for (const auto& op : sounds) pauses += op["op"] == "pause";
    EXPECT_EQ(pauses, 1);
}

TEST(EndlessScenario, TheModeWordFollowsTheGameType) {
    TempDir dir;
    auto answers = runGameScene(dir, 10, std::string("wait 1\n") + kPlay + "wait 0.5\nscene\nquit\n");
    ASSERT_EQ(answers.size(), 1u);
    auto boards = nodesNamed(answers[0], "PlayViewNode");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0]["args"]["headBarTitle"], "Ice-Expert");
    EXPECT_EQ(boards[0]["args"]["type"], 10);
}

}  // namespace
