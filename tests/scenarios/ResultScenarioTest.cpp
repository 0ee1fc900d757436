// Games that end on the result screen, driven headless in process from the game scene.
#include <gtest/gtest.h>

#include <functional>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/scenes/MainScene.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "platform/TempDir.h"
#include "scenarios/GameRun.h"
#include "scenarios/SceneDump.h"

namespace {

using nlohmann::json;

// The game from its game scene (the menu has no buttons yet): `play` drives the running game
// through the driver and returns when it has seen what it needs.
void playFrom(const std::string& platformName, int type, const std::function<void(eng::Driver&)>& play) {
    TempDir dir;
    GameRun run(GameRun::Setup(dir.file("data")).onPlatform(platformName));
    ASSERT_TRUE(run.displayed());
    run.run("frames 2\ncalls\n");
    GameData.set(gd::guide, true);   // the how-to-play guide was seen
    GameData.set(gd::aliveCount, 0);  // no life to continue with: the first death ends the game
    run.game().enterTorvekScene2(type);
    play(run.driver());
}

json sceneOf(eng::Driver& driver) { return json::parse(driver.runScript("scene\n").at(0))["root"]; }

std::string textOf(const json& root, const std::string& parent, const std::string& child) {
    const json* p = findNode(root, parent);
    const json* c = p ? findNode(*p, child) : nullptr;
    return c ? c->value("text", "") : "<none>";
}

// Waits up to `seconds` for a screen of that name on the running scene.
bool waitFor(eng::Driver& driver, const std::string& name, int seconds) {
    for (int i = 0; i < seconds * 2 && !GameRun::onScene(name); ++i) driver.runScript("wait 0.5\n");
    return GameRun::onScene(name);
}

TEST(ResultScenario, AClassicGameEndsOnTheResultScreenWhoseReplayStartsClassicAgain) {
    playFrom("mac", 1, [](eng::Driver& driver) {
        ASSERT_TRUE(waitFor(driver, "EndlessLevelSelect", 2));
        // The menu's daily reward came while it faded out; the game adds its points to that.
        int64_t before = json::parse(driver.runScript("data\n").at(0))["allTotalScore"].get<int64_t>();
        driver.runScript("tap 460 110\n");  // play with the options as they stand
        ASSERT_TRUE(waitFor(driver, "PlayViewNode", 2));
        driver.runScript("wait 2\n");
        for (int i = 0; i < 8; ++i) driver.runScript("tap " + std::to_string(80 + 160 * (i % 4)) + " 100\nframes 3\n");
        // Then the stack comes down to the death line.
        ASSERT_TRUE(waitFor(driver, "GameOverView", 90));
        driver.runScript("wait 3\n");
        json root = sceneOf(driver);
        EXPECT_EQ(textOf(root, "GameOverView", "title"), "Game Over");
        // The first game of this table: its score is the best.
        const std::string score = textOf(root, "GameOverView", "bigNumber");
        EXPECT_EQ(textOf(root, "GameOverView", "line1"), "Best: " + score);
        EXPECT_EQ(json::parse(driver.runScript("data\n").at(0))["allTotalScore"].get<int64_t>(), before + std::stoll(score));
        EXPECT_EQ(findNode(root, "GameOverView")->value("z", 0), 2000);
        json calls = json::parse(driver.runScript("calls\n").at(0));
        bool totalUploaded = false;
        for (const json& c : calls)
            if (c.value("method", "") == "uploadScoreWithScore" && c["args"]["type"] == GameIDTable[4]) totalUploaded = true;
        EXPECT_TRUE(totalUploaded) << calls.dump();

        driver.runScript("tap 320 260\nwait 1.5\n");  // replay
        root = sceneOf(driver);
        EXPECT_FALSE(findNode(root, "GameOverView")) << "a new game scene";
        EXPECT_TRUE(findNode(root, "EndlessLevelSelect"));
        auto* scene = dynamic_cast<MainScene*>(eng::Director::getInstance().getRunningScene());
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->gameType(), 1);
    });
}

}  // namespace
