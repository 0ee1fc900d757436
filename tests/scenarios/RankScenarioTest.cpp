// Rank challenges through the headless driver on the iOS path of the desktop stand-in: the seat
// board from its served lists, a seat paid for, the real play field played to its end, and the
// rank result with its reward, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/views/PlayViewNode.h"
#include "platform/TempDir.h"
#include "scenarios/GameRun.h"
#include "scenarios/SceneDump.h"

namespace {

using nlohmann::json;

// The rank challenges run on the iOS path.
GameRun::Setup iosOver(const TempDir& dir) { return GameRun::Setup(dir.file("data")).onPlatform("ios"); }

std::vector<json> nodesNamed(const json& scene, const std::string& name) {
    std::vector<json> out;
    for (const json* node : findAll(scene["root"], name)) out.push_back(*node);
    return out;
}

// One classic list whose first seat is to be beaten with `score` points; ice and mirror lists too.
void writeSeats(const TempDir& dir, int score) {
    json seat = {{"headerUrl", ""}, {"nickName", "Ayla"}, {"score", score}, {"scoreTag", score},
                 {"tryTotal", 12},  {"userId", "seat-1"}, {"energy", 3},    {"speed", 1.5},
                 {"mode", "Classic"}, {"modeId", "0001"}, {"objectId", "obj-1"}};
    json lists = {{"classic", {seat, seat}}, {"ice", json::array()}, {"mirror", json::array()}};
    // An ofstream creates no folders, so the data folder must be there already; the tests build
    // RankRun first. The temporary stream closes at the end of the statement, so the file is
    // complete before the board reads it.
    std::ofstream(dir.file("data") + "/seats.json") << lists.dump();
}

// The board is up with its lists: a tap on row 1, then on the pay button of its panel.
void paySeatOne(GameRun& run) {
    run.run("standin seatListFile \"seats.json\"\nframes 2\n");
    app().enterTorvekScene2(15, 0);
    run.run("wait 1.5\n" + shot("rank_board"));
    run.run("tap 320 705\nwait 0.5\n" + shot("rank_detail"));
    run.run("tap 320 325\nwait 0.5\n");
}

// Clears `rows` rows by firing into the front row's gap, then lets the stack reach the line.
void playAndDie(GameRun& run, int rows) {
    run.run("wait 1\ntap 320 480\nwait 2\n");  // the first game's guide goes on a tap
    for (int cleared = 0; cleared < rows; ++cleared) {
        PlayViewNode* f = GameRun::field();
        ASSERT_NE(f, nullptr);
        const play::PlayRow* front = f->rules().dataRow(1);
        ASSERT_NE(front, nullptr);
        int gap = 0;
        for (int c = 1; c <= 4; ++c)
            if (front->cell(c).isGap()) gap = c;
        ASSERT_NE(gap, 0);
        f->pressButton(gap - 1);
        run.run("wait 0.4\n");
    }
    for (int i = 0; i < 60 * 60 && GameRun::field() && !GameRun::field()->hasEnded(); ++i) run.run("frames 1\n");
    run.run("wait 1\n");
}

}  // namespace

TEST(RankScenario, AWonChallengeGrantsItsRewardOnceAndLeadsBackToTheBoard) {
    TempDir dir;
    GameRun run(iosOver(dir));
    writeSeats(dir, 1);
    paySeatOne(run);
    EXPECT_EQ(run.query("data")["energyCount"], 7) << "the seat's cost, saved before the game";
    playAndDie(run, 2);

    json scene = run.query("scene");
    auto result = nodesNamed(scene, "RankGameOverView");
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(nodesNamed(scene, "title").at(0)["text"], "New Record!");
    EXPECT_EQ(nodesNamed(scene, "cupNumber").at(0)["text"], "1");
    json data = run.query("data");
    EXPECT_EQ(data["aliveCount"], 4);
    EXPECT_EQ(data["energyCount"], 9);
    run.run("wait 2\n" + shot("rank_won"));

    // Back to the board: the reward is not granted again.
    run.run("tap 405 140\nwait 1.5\n");
    scene = run.query("scene");
    EXPECT_EQ(nodesNamed(scene, "RankPageView").size(), 1u);
    data = run.query("data");
    EXPECT_EQ(data["aliveCount"], 4);
    EXPECT_EQ(data["energyCount"], 9);
}

TEST(RankScenario, ATieLosesAndGrantsNothing) {
    TempDir dir;
    GameRun run(iosOver(dir));
    writeSeats(dir, 1);
    paySeatOne(run);
    playAndDie(run, 1);

    json scene = run.query("scene");
    ASSERT_EQ(nodesNamed(scene, "RankGameOverView").size(), 1u);
    EXPECT_EQ(nodesNamed(scene, "title").at(0)["text"], "Challenge Failed");
    EXPECT_EQ(nodesNamed(scene, "recordScore").at(0)["text"], "1");
    json data = run.query("data");
    EXPECT_EQ(data["aliveCount"], 3);
    EXPECT_EQ(data["energyCount"], 7);
    run.run(shot("rank_lost"));
}

TEST(RankScenario, TheServedListsMarkTheOwnSeatAndTheArrowsTurnThePages) {
    TempDir dir;
    GameRun run(iosOver(dir));
    run.run("frames 2\n");
    app().enterTorvekScene2(15, 0);
    run.run("wait 1.5\n" + shot("rank_board_own"));
    json scene = run.query("scene");
    EXPECT_EQ(nodesNamed(scene, "pageIndexLabel").at(0)["text"], "1/3");
    EXPECT_EQ(nodesNamed(scene, "ownSeatGlow").size(), 1u);

    run.run("tap 320 615\nwait 0.5\n" + shot("rank_detail_own"));  // row 2, the player's own seat
    scene = run.query("scene");
    EXPECT_EQ(nodesNamed(scene, "payText").at(0)["text"], "Record Holder");
    run.run("tap 320 900\nwait 0.5\n");  // outside the panel: it closes
    EXPECT_TRUE(nodesNamed(run.query("scene"), "detailPanel").empty());

    run.run("tap 580 805\nwait 0.6\n");
    scene = run.query("scene");
    EXPECT_EQ(nodesNamed(scene, "pageIndexLabel").at(0)["text"], "2/3");
    EXPECT_EQ(nodesNamed(scene, "headerTitle").at(0)["text"], "Ice");
    run.run("tap 580 805\nwait 0.6\n" + shot("rank_board_mirror"));
    EXPECT_EQ(nodesNamed(run.query("scene"), "pageIndexLabel").at(0)["text"], "3/3");
}

namespace {

// A touch pressed at the middle of `box` and moved one point a frame by (dx, dy) before its release.
std::string slide(json::const_reference box, int dx, int dy) {
    double x = box["x"].get<double>() + box["w"].get<double>() / 2,
           y = box["y"].get<double>() + box["h"].get<double>() / 2;
    std::string script = "down " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\n";
    int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 1; i <= steps; ++i)
        script += "move " + std::to_string(x + double(dx) * i / steps) + " " +
                  std::to_string(y + double(dy) * i / steps) + "\nframes 1\n";
    return script + "up " + std::to_string(x + dx) + " " + std::to_string(y + dy) + "\nwait 0.6\n";
}

// The tap area of row 1 on the page in view.
json firstRowArea(GameRun& run) {
    for (const json& area : nodesNamed(run.query("scene"), "BlankSpaceButton"))
        if (area["tag"] == 1 && area["x"].get<double>() >= 0 && area["x"].get<double>() < 640) return area;
    return nullptr;
}

}  // namespace

// A seat row takes a tap of up to 20 points of travel on each axis, whatever the list and the
// pages do with the same touch; the pages turn on a drag longer than 10 points.
TEST(RankScenario, ASeatRowTakesATapWithinTwentyPointsAndThePagesTurnPastTen) {
    TempDir dir;
    GameRun run(iosOver(dir));
    run.run("frames 2\n");
    app().enterTorvekScene2(15, 0);
    run.run("wait 1.5\n");
    struct Case {
        std::string name;
        int dx, dy;
        bool panel;
        std::string page;
    };
    const std::vector<Case> cases = {
        {"15 down", 0, -15, true, "1/3"},
        {"15 down and 15 across", 15, -15, true, "1/3"},  // toward the first page: none before it
        {"21 down", 0, -21, false, "1/3"},
        {"21 across turns the page only", -21, 0, false, "2/3"},
        {"15 across turns the page and takes the seat too", 15, 0, true, "1/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json area = firstRowArea(run);
        ASSERT_FALSE(area.is_null());
        run.run(slide(area, c.dx, c.dy));
        json scene = run.query("scene");
        EXPECT_EQ(nodesNamed(scene, "detailPanel").size(), c.panel ? 1u : 0u);
        EXPECT_EQ(nodesNamed(scene, "pageIndexLabel").at(0)["text"], c.page);
        if (c.panel) run.run("tap 320 10\nwait 0.6\n");  // below the panel: it closes
    }

    // Where no row lies: 10 points spring back, 11 turn the page.
    json below = {{"x", 320}, {"y", 60}, {"w", 0}, {"h", 0}};
    run.run(slide(below, -10, 0));
    EXPECT_EQ(nodesNamed(run.query("scene"), "pageIndexLabel").at(0)["text"], "1/3");
    run.run(slide(below, -11, 0));
    EXPECT_EQ(nodesNamed(run.query("scene"), "pageIndexLabel").at(0)["text"], "2/3");
}
