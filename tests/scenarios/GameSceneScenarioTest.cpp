// The real game driven headless in process into the game scene: a survival banner plays out
// into its board, a tap on a stand-in hands back its default, and the driver's scene dump finds
// the named nodes.
#include <gtest/gtest.h>

#include <functional>

#include "app/scenes/MainSceneScreens.h"
#include "platform/TempDir.h"
#include "scenarios/GameRun.h"
#include "scenarios/SceneDump.h"

namespace {

using nlohmann::json;

// Starts the game, enters the game scene with a type and level, then runs the script.
std::vector<std::string> runGameScene(std::optional<int> type, std::optional<int> level, const std::string& script) {
    TempDir dir;
    GameRun run(dir.file("data"));
    run.run("frames 2\n");
    run.game().enterTorvekScene2(type, level);
    return run.run(script);
}

TEST(GameSceneScenario, SurvivalBannerPlaysOutIntoItsBoard) {
    auto answers = runGameScene(2, 4, "wait 1\nscene\nwait 3\nscene\nquit\n");
    ASSERT_EQ(answers.size(), 2u);
    json during = json::parse(answers[0])["root"];
    ASSERT_TRUE(findNode(during, "levelBanner"));
    EXPECT_EQ((*findNode(during, "bannerNumber"))["text"], "4");
    EXPECT_EQ((*findNode(during, "bannerInstruction"))["text"], "Survive for 20 seconds!");
    EXPECT_TRUE(findNode(during, "bgline"));
    json after = json::parse(answers[1])["root"];
    EXPECT_FALSE(findNode(after, "levelBanner"));
    const json* board = findNode(after, "PlayViewNode");
    ASSERT_TRUE(board);
    EXPECT_EQ((*board)["z"], 1001);
}

TEST(GameSceneScenario, TapsOnTheStandInsGoFromTheSeatBoardToTheBoardToTheRankResult) {
    // The seat board is the real one over the stand-in's seat lists: a tap on row 1, then on its
    // pay button. The board here is the play field's labelled stand-in, which a tap ends.
    struct StandInBoard {
        StandInBoard() { setPlayFieldStandIn(true); }
        ~StandInBoard() { setPlayFieldStandIn(false); }
    } standInBoard;
    auto answers =
        runGameScene(15, 0, "wait 1\nscene\ntap 320 705\nwait 0.5\ntap 320 325\nwait 0.5\nscene\ntap 320 480\nframes 2\nscene\nquit\n");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(findNode(json::parse(answers[0])["root"], "RankPageView"));
    json board = json::parse(answers[1])["root"];
    EXPECT_FALSE(findNode(board, "RankPageView"));
    ASSERT_TRUE(findNode(board, "PlayViewNode"));
    EXPECT_EQ((*findNode(board, "PlayViewNode"))["args"]["type"], 15);
    EXPECT_TRUE(findNode(json::parse(answers[2])["root"], "RankGameOverView"));
}

}  // namespace
