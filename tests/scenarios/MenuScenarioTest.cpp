// The real game driven headless from a fresh data folder: the menu, the daily reward, classic
// endless from the menu, and the menu again on a later start of the same day.
#include <gtest/gtest.h>

#include <functional>

#include "platform/TempDir.h"
#include "scenarios/GameRun.h"
#include "scenarios/SceneDump.h"

namespace {

using nlohmann::json;

// One run over the folder on the shipped settings' default screen unless `screen` names another.
std::vector<std::string> runGame(const TempDir& dir, const std::string& script, const std::string& screen = "") {
    return GameRun(GameRun::Setup(dir.file("data")).onScreen(screen)).run(script);
}
// The taps of the first test are design points of the oldest phone's screen.
const std::string kOldPhone = "640x960";

TEST(MenuScenario, FreshFolderMenuDailyRewardClassicAndTheMenuAgain) {
    TempDir dir;
    auto first = runGame(dir,
                         "frames 2\nscene\n"
                         "wait 0.6\nscene\n"
                         "wait 5\ndata\n"
                         // endless, then classic from its sub-menu
                         "tap 320 630\nwait 0.7\ntap 80 500\nwait 1\nscene\nquit\n",
                         kOldPhone);
    ASSERT_EQ(first.size(), 4u);
    json menu = json::parse(first[0])["root"];
    EXPECT_EQ(menu["type"], "MenuScene");
    for (const char* name : {"menuBoard", "nomalBtn", "shootBtn", "survivalBtn", "musicBtn", "scoreLabel", "lifeLabel",
                             "giftBtn", "soundCheckBox", "rankListBottomBtn", "evaluateBottomBtn", "ktplayBtn"})
        EXPECT_TRUE(findNode(menu, name)) << name;
    EXPECT_FALSE(findNode(menu, "dailyReward"));

    json withReward = json::parse(first[1])["root"];
    EXPECT_TRUE(findNode(withReward, "dailyReward")) << "the first visit of the day";

    json data = json::parse(first[2]);
    int64_t total = data["allTotalScore"].get<int64_t>();
    EXPECT_TRUE(total == 100 || total == 200) << total;
    EXPECT_EQ(data["dailyTime"], 20261226);
    EXPECT_EQ(data["energyCount"], 10);

    json game = json::parse(first[3])["root"];
    EXPECT_EQ(game["name"], "MainScene") << "classic enters the game scene";

    auto second = runGame(dir, "wait 1\nscene\nnative onKtplayGiftCompleted 400\nframes 2\nscene\ndata\nquit\n", kOldPhone);
    ASSERT_EQ(second.size(), 3u);
    json again = json::parse(second[0])["root"];
    EXPECT_EQ(again["type"], "MenuScene");
    EXPECT_FALSE(findNode(again, "dailyReward")) << "the same day";
    const json* score = findNode(again, "scoreLabel");
    ASSERT_TRUE(score);
    EXPECT_EQ((*score)["text"], std::to_string(total));

    json gifted = json::parse(second[1])["root"];
    EXPECT_EQ((*findNode(gifted, "scoreLabel"))["text"], std::to_string(total + 400));
    EXPECT_TRUE(findNode(gifted, "levelbg")) << "the gift crossed 500";
    EXPECT_EQ(json::parse(second[2])["unlockIndex"], 1);
}

// On the default phone an open sub-menu pushes the rank-challenge row down only as far as the top
// of the bottom buttons: a tap in a gap between two of them opens nothing, one on the row opens it.
TEST(MenuScenario, OnTheDefaultPhoneAnOpenSubMenuKeepsTheRankRowClearOfTheBottomButtons) {
    TempDir dir;
    std::string script = "wait 5\n"          // the buttons in, the daily reward gone
                         "tap 320 718\n"      // the endless row (cy + 150 on the 1136-high screen)
                         "wait 1\nscene\n";
    for (int gap : {140, 260, 380, 500})  // midway between two bottom buttons, at their centres' height
        script += "tap " + std::to_string(gap) + " 80\nwait 0.5\n";
    script += "scene\ntap 320 168\nwait 1\nscene\nquit\n";  // the middle of the pushed rank row
    auto answers = runGame(dir, script);
    ASSERT_EQ(answers.size(), 3u);

    json open = json::parse(answers[0])["root"];
    EXPECT_EQ(open["h"], 1136) << "the default phone is a 16:9 one";
    const json* rankRow = findNode(open, "musicBtn");
    ASSERT_TRUE(rankRow);
    EXPECT_EQ((*rankRow)["y"], 568 - 400 - 55) << "pushed down by the open sub-menu";
    for (const char* name : {"giftBtn", "soundCheckBox", "rankListBottomBtn", "evaluateBottomBtn", "ktplayBtn"}) {
        const json* button = findNode(open, name);
        ASSERT_TRUE(button) << name;
        EXPECT_GT((*rankRow)["y"].get<float>(), (*button)["y"].get<float>() + (*button)["h"].get<float>() / 2)
            << name << ": the row stays above the button's middle";
    }
    EXPECT_EQ(json::parse(answers[1])["root"]["type"], "MenuScene") << "no gap tap opened a game";
    EXPECT_EQ(json::parse(answers[2])["root"]["name"], "MainScene") << "the row itself opens the rank challenge";
}

}  // namespace
