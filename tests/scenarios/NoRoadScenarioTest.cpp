// The screens no road opens, each put on the real game and driven through the driver: the
// fill-block board of game type 6, the lucky wheel with its one spin a day across a restart, and
// the gift box with its video and login gifts, the rhythm chooser and the title in bars.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MyApp.h"
#include "app/ui/SpinLayer.h"
#include "app/ui/UnityAdGiftView.h"
#include "app/views/RhythmModeSelect.h"
#include "app/scenes/MenuScene.h"
#include "app/ui/MenuBoard.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "platform/TempDir.h"
#include "scenarios/GameRun.h"
#include "scenarios/SceneDump.h"

namespace {

using nlohmann::json;

struct RunSetup {
    std::string platform = "android";
    std::string prelude;  // driver lines before the screen opens (stand-in answers)
};

// Starts the game on `clock` over the caller's data folder (so that a second run over the same
// folder is the next start of the game), calls `open` with the running scene after two frames,
// runs each script in turn and returns all their answers.
std::vector<std::string> runOpened(const std::string& dataDir, const std::string& clock,
                                   const std::function<void(MyApp&, eng::Scene&)>& open,
                                   const std::vector<std::string>& scripts, const RunSetup& setup = {}) {
    GameRun run(GameRun::Setup(dataDir).onPlatform(setup.platform).atClock(clock));
    run.run("frames 2\n" + setup.prelude);
    if (open) open(run.game(), *eng::Director::getInstance().getRunningScene());
    std::vector<std::string> answers;
    for (const std::string& script : scripts) {
        auto part = run.run(script);
        answers.insert(answers.end(), part.begin(), part.end());
    }
    return answers;
}

json sceneRoot(const std::string& answer) { return json::parse(answer)["root"]; }

const char* kDay = "2026-12-26T10:00:00";

void openWheel(MyApp&, eng::Scene& scene) {
    SpinLayer::resetSpinsLeft();  // a new run of the game
    scene.addChild(SpinLayer::create([] {}), 100);
}

int lowestHoleX(const json& root) {
    const json* lowest = nullptr;
    for (const json* hole : findAll(root, "holeBlock"))
        if (!lowest || (*hole)["y"].get<double>() < (*lowest)["y"].get<double>()) lowest = hole;
    return lowest ? static_cast<int>((*lowest)["x"].get<double>() + 80) : -1;
}

}  // namespace

TEST(NoRoadScenario, TheFillBlockBoardClearsItsLowestRowOnAPressOfItsHoleColumn) {
    TempDir dir;
    std::vector<std::string> first = runOpened(
        dir.file("data"), kDay, [](MyApp& app, eng::Scene&) { app.enterTorvekScene2(6, std::nullopt); },
        {"wait 2.5\nscene\nquit\n"});
    ASSERT_EQ(first.size(), 1u);
    json root = sceneRoot(first[0]);
    const json* board = findNode(root, "PlayFillBlockNode");
    ASSERT_TRUE(board);
    EXPECT_EQ((*board)["z"], 1001);
    EXPECT_EQ(findAll(*board, "fillBlock").size(), 30u);
    EXPECT_EQ(findAll(*board, "holeBlock").size(), 10u);
    EXPECT_EQ(findAll(*board, "shootButton3").size(), 1u);

    // The same board again (the same start draws the same rows): a press on the lowest hole's column.
    int x = lowestHoleX(*board);
    ASSERT_GT(x, 0);
    std::string press = "wait 2.5\ntap " + std::to_string(x) + " 100\nwait 0.5\nscene\nsounds\nquit\n";
    std::vector<std::string> second = runOpened(
        dir.file("data2"), kDay, [](MyApp& app, eng::Scene&) { app.enterTorvekScene2(6, std::nullopt); }, {press});
    ASSERT_EQ(second.size(), 2u);
    json after = sceneRoot(second[0]);
    EXPECT_EQ(findAll(after, "holeBlock").size(), 9u);
    EXPECT_EQ(findAll(after, "fillBlock").size() + findAll(after, "shotBlock").size(), 27u);
    EXPECT_TRUE(findNode(after, "PlayFillBlockNode"));
    EXPECT_FALSE(findNode(after, "GameOverView"));  // the board never ends
}

TEST(NoRoadScenario, TheWheelSpinsOnceADayAcrossARestart) {
    TempDir dir;
    // First run: the spin, to its decision; the game is left at once.
    auto first = runOpened(dir.file("data"), kDay, openWheel,
                           {"wait 1\ntap 320 560\nwait 1\nscene\nwait 29.5\ndata\nquit\n"});
    ASSERT_EQ(first.size(), 2u);
    json spinning = sceneRoot(first[0]);
    ASSERT_TRUE(findNode(spinning, "spinWheel"));
    json data = json::parse(first[1]);
    EXPECT_EQ(data["giftDailyTime"], 20261226);
    int lives = data["aliveCount"].get<int>();
    EXPECT_GE(lives, 3);

    // Second run the same day: the wheel says so and a tap does nothing.
    auto second = runOpened(dir.file("data"), "2026-12-26T18:00:00", openWheel,
                            {"wait 1\ntap 320 560\nwait 2\nscene\ndata\nquit\n"});
    ASSERT_EQ(second.size(), 2u);
    json again = sceneRoot(second[0]);
    EXPECT_EQ((*findNode(again, "spinResult"))["text"], "Come back tomorrow!");
    EXPECT_EQ((*findNode(again, "spinButton"))["visible"], true);
    EXPECT_EQ(json::parse(second[1])["aliveCount"], lives);

    // The next day the wheel turns again.
    auto third = runOpened(dir.file("data"), "2026-12-27T09:00:00", openWheel,
                           {"wait 1\ntap 320 560\nwait 1\nscene\nquit\n"});
    ASSERT_EQ(third.size(), 1u);
    json turning = sceneRoot(third[0]);
    EXPECT_EQ((*findNode(turning, "spinResult"))["text"], "");
}

namespace {

void openGiftBox(MyApp&, eng::Scene& scene) {
    auto box = UnityAdGiftView::create([](int, int) {});
    scene.addChild(box, 100);
    GLB_UnityGiftView = box;
}

}  // namespace

TEST(NoRoadScenario, TheGiftBoxGrantsAVideoGiftAndTheLoginGiftOnce) {
    TempDir dir;
    RunSetup ios{"ios", "standin loggedIn false\n"};
    // The gift: a video watched to its end (the stand-in's 1.5 s); then the login gift.
    auto first = runOpened(dir.file("data"), kDay, openGiftBox,
                           {"wait 1\ndata\nscene\ntap 320 480\nwait 4\ndata\ntap 320 230\nwait 3\ndata\nquit\n"}, ios);
    ASSERT_EQ(first.size(), 4u);
    json before = json::parse(first[0]);
    json firstScene = sceneRoot(first[1]);
    const json* offered = findNode(firstScene, "UnityAdGiftView");
    ASSERT_TRUE(offered);
    ASSERT_TRUE(findNode(*offered, "ktplayBtn"));
    json afterVideo = json::parse(first[2]);
    EXPECT_EQ(afterVideo["aliveCount"].get<int>() - before["aliveCount"].get<int>(), 3);
    EXPECT_EQ(afterVideo["allTotalScore"].get<int>() - before["allTotalScore"].get<int>(), 300);
    json afterLogin = json::parse(first[3]);
    EXPECT_EQ(afterLogin["aliveCount"].get<int>() - afterVideo["aliveCount"].get<int>(), 10);
    EXPECT_EQ(afterLogin["allTotalScore"].get<int>() - afterVideo["allTotalScore"].get<int>(), 500);
    EXPECT_EQ(afterLogin["isKTPlayLoginGift"], true);

    // The next start, still logged out: no login gift on offer.
    auto second = runOpened(dir.file("data"), kDay, openGiftBox, {"wait 1\nscene\nquit\n"}, ios);
    ASSERT_EQ(second.size(), 1u);
    json secondScene = sceneRoot(second[0]);
    const json* box = findNode(secondScene, "UnityAdGiftView");
    ASSERT_TRUE(box);
    EXPECT_FALSE(findNode(*box, "ktplayBtn"));
}

TEST(NoRoadScenario, TheRhythmChooserHandsBackThePianoGame) {
    TempDir dir;
    std::vector<int> choices;
    auto answers = runOpened(
        dir.file("data"), kDay,
        [&choices](MyApp&, eng::Scene& scene) {
            scene.addChild(RhythmModeSelect::create([&choices](int choice) { choices.push_back(choice); }), 100);
        },
        {"wait 1.5\nscene\ntap 472 352\nwait 1\nquit\n"});
    ASSERT_EQ(answers.size(), 1u);
    json root = sceneRoot(answers[0]);
    const json* piano = findNode(root, "downBtn");
    ASSERT_TRUE(piano);
    EXPECT_EQ((*piano)["x"], 312);
    EXPECT_EQ((*piano)["y"], 232);
    EXPECT_EQ(choices, std::vector<int>{2});
}

TEST(NoRoadScenario, TheTitleInBarsStandsOnTheMenuBoard) {
    TempDir dir;
    auto answers = runOpened(
        dir.file("data"), kDay,
        [](MyApp&, eng::Scene& scene) {
            if (auto* menu = dynamic_cast<MenuScene*>(&scene)) menu->board()->torvekAnimation();
        },
        {"wait 0.5\nscene\nwait 1\nscene\nquit\n"});
    ASSERT_EQ(answers.size(), 2u);
    for (const std::string& answer : answers) {
        json root = sceneRoot(answer);
        const json* title = findNode(root, "torvekAnimation");
        ASSERT_TRUE(title);
        EXPECT_EQ(findAll(*title, "titleBar").size(), 44u);
    }
    // In place: every bar between the heights 82 and 168 of the backdrop, whose bottom is at 655.
    json root = sceneRoot(answers[1]);
    for (const json* bar : findAll(root, "titleBar")) {
        double y = (*bar)["y"].get<double>() - 655;
        EXPECT_GE(y, 82 - 0.5);
        EXPECT_LE(y + (*bar)["h"].get<double>(), 168 + 0.5);
    }
}
