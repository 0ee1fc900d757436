// The sixty levels through the headless driver, in process: the grid from enterTorvekScene2(13,
// -1) with its locked cells, a pick, the level banner, the level field's intro and guide, a bot
// that taps the front gap's column until the level is won, the result screen and the progress
// kept; the pause menu's exit; a level file that is missing, refused or short.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/views/LevelCell.h"
#include "app/views/LevelPlayViewNode.h"
#include "app/views/LevelSelectLayer.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/ui/Button.h"
#include "platform/TempDir.h"
#include "scenarios/GameRun.h"
#include "support/LevelSim.h"

namespace {

using nlohmann::json;

// The real game over a data folder, with an extra folder of level files searched after res/.
class LevelRun : public GameRun {
public:
    // A file written to the extra folder cannot replace one of the same number under res/, since
    // res/ is searched first. The tests declare `dir` before the run, so the game is gone before
    // its folders are.
    explicit LevelRun(const TempDir& dir) : GameRun(Setup(dir.file("data")).assetsAfter(dir.file("extra"))) {}
    void tap(eng::Vec2 p) { run("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"); }

    // Looks the node up afresh in the running scene; null when there is no scene, no child of that
    // name, or a child of another type. The tests take null to mean the screen is not up.
    template <class T>
    static T* find(const std::string& name) {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        return scene ? dynamic_cast<T*>(scene->getChildByName(name)) : nullptr;
    }
    static LevelSelectLayer* grid() { return find<LevelSelectLayer>("LevelSelectLayer"); }
    static LevelPlayViewNode* field() { return find<LevelPlayViewNode>("LevelPlayViewNode"); }

    static eng::Vec2 centreOf(const eng::Node& node) {
        eng::Size s = node.getContentSize();
        return node.convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Waits for the field of a picked level and answers its guide; false when it never starts.
    bool startField(bool guide) {
        // Runs one frame at a time, at most 600, and asks for the field anew each time because it
        // may not be on the scene yet. With `guide` true, the first frame that shows the guide
        // gets one tap; clearing the flag keeps later frames from tapping again.
        for (int i = 0; i < 600 && !(field() && field()->hasStarted()); ++i) {
            run("frames 1\n");
            if (guide && onScene("LevelPlayViewNode") && field()->getChildByName("guide")) {
                run("tap 320 600\nframes 2\n");
                guide = false;
            }
        }
        return field() && field()->hasStarted();
    }
    // The bot's taps, one every `pitch` frames, until the game ends; the frames it took.
    int playToTheEnd(int pitch, int limit = 60 * 600) {
        // `f` counts in steps of `pitch`, so playToTheEnd(6, 6) plays one round and
        // playToTheEnd(10, 40) four, at 0, 10, 20 and 30. Both return -1 unless a round finds the
        // game already over, so such calls ignore the result.
        for (int f = 0; f < limit; f += pitch) {
            LevelPlayViewNode* level = field();
            if (!level || level->hasEnded()) return f;
            if (auto column = levelsim::botColumn(level->rules())) {
                // Buttons are indexed from the left, but a mirrored level gives them other
                // columns, so the button is searched by the column it holds. The search stops only
                // on a match: botColumn must name a column that some button has.
                int index = 0;
                while (level->columnOf(index) != *column) ++index;
                // Buttons are 160 apart and are hit at their middle: index 0 at x 80, index 3 at x
                // 560.
                tap({160.f * index + 80, 100});
            }
            run("frames " + std::to_string(pitch - 1) + "\n");
        }
        return -1;
    }
};

void writeLevel(const TempDir& dir, int n, const std::string& text) {
    std::filesystem::create_directories(dir.file("extra") + "/levels");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the game can read it. Level 97 goes to levels/level97.json.
    std::ofstream(dir.file("extra") + "/levels/level" + std::to_string(n) + ".json") << text;
}

}  // namespace

TEST(LevelScenario, ALevelPickedOnTheGridIsPlayedToItsWinAndOpensTheNext) {
    TempDir dir;
    LevelRun run(dir);
    run.run("wait 1\n");
    app().enterTorvekScene2(13, -1);
    run.run("wait 1\nshot /tmp/level_grid.png\n");
    LevelSelectLayer* grid = LevelRun::grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->cell(1)->isLocked());
    EXPECT_TRUE(grid->cell(2)->isLocked());
    EXPECT_EQ(grid->cell(2)->getDisplayedOpacity(), LevelCell::kLockedOpacity);

    // A locked cell: nothing, not even the drum.
    run.run("sounds\n");
    run.tap(LevelRun::centreOf(*grid->cell(2)));
    run.run("frames 5\n");
    EXPECT_NE(LevelRun::grid(), nullptr);

    run.tap(LevelRun::centreOf(*grid->cell(1)));
    run.run("frames 2\n");
    EXPECT_EQ(LevelRun::grid(), nullptr);
    run.run("wait 1\nshot /tmp/level_banner.png\n");
    // In a fresh folder the guide has not been seen, so this start has to tap it away; the flag
    // checked below shows that this was recorded.
    ASSERT_TRUE(run.startField(true));
    LevelPlayViewNode* field = LevelRun::field();
    EXPECT_EQ(field->level(), 1);
    EXPECT_TRUE(GameData.get(gd::guide));
    EXPECT_EQ(field->rules().data().size(), 15u);

    run.run("wait 5\n");
    for (int i = 0; i < 3; ++i) run.playToTheEnd(6, 6);
    run.run("frames 1\nshot /tmp/level_play.png\n");
    const int64_t totalBefore = GameData.get(gd::allTotalScore);
    ASSERT_GE(run.playToTheEnd(12), 0);
    run.run("wait 1\nshot /tmp/level_result.png\n");
    EXPECT_TRUE(field->hasEnded());
    EXPECT_EQ(field->rules().missScore(), 0);
    EXPECT_EQ(field->rules().currentScore(), field->blockline());
    EXPECT_TRUE(LevelRun::onScene("GameOverView"));
    EXPECT_EQ(GameData.get(gd::levelindex), 2);
    // The list began empty, so a first win leaves a 1 for level 1. Level n is entry n - 1.
    EXPECT_EQ(GameData.list(gd::leveltrytimes), (std::vector<int64_t>{1}));
    // Up to three rows were played before `totalBefore` was read, so the gain since then may fall
    // short of the full `blockline`; the 4 leaves room for that.
    EXPECT_GE(GameData.get(gd::allTotalScore), totalBefore + field->blockline() - 4);
}

TEST(LevelScenario, ALevelLeftThroughThePauseMenuKeepsNothing) {
    TempDir dir;
    LevelRun run(dir);
    run.run("wait 1\n");
    GameData.set(gd::guide, true);
    GameData.set(gd::levelindex, 5);
    app().enterTorvekScene2(13, 5);
    run.run("wait 0.5\n");
    ASSERT_TRUE(run.startField(false));
    run.run("wait 2\n");
    run.playToTheEnd(10, 40);
    LevelPlayViewNode* field = LevelRun::field();
    // Read after the four rounds and before the pause, so the comparison at the end covers the
    // pause and the exit.
    const int64_t total = GameData.get(gd::allTotalScore);
    run.run("tap 30 938\nframes 5\nshot /tmp/level_paused.png\n");
    ASSERT_TRUE(field->isPaused());
    EXPECT_FALSE(field->rules().isMoving());
    run.run("tap 320 530\nwait 1\n");
    EXPECT_EQ(eng::Director::getInstance().getRunningScene()->getName(), "MenuScene");
    EXPECT_EQ(GameData.get(gd::allTotalScore), total);
    EXPECT_TRUE(GameData.list(gd::leveltrytimes).empty());
    EXPECT_EQ(GameData.get(gd::levelindex), 5);
}

struct FileCase {
    const char* name;
    int level;
    const char* text;  // null: no file at all
    bool plays;
};

class LevelFileScenario : public ::testing::TestWithParam<FileCase> {};

TEST_P(LevelFileScenario, AFileThatCannotBePlayedLeadsBackToTheGrid) {
    TempDir dir;
    if (GetParam().text) writeLevel(dir, GetParam().level, GetParam().text);
    LevelRun run(dir);
    run.run("wait 1\n");
    GameData.set(gd::guide, true);
    app().enterTorvekScene2(13, GetParam().level);
    run.run("wait 1\n");
    if (!GetParam().plays) {
        EXPECT_NE(LevelRun::grid(), nullptr);
        EXPECT_FALSE(LevelRun::onScene("LevelPlayViewNode"));
        return;
    }
    ASSERT_TRUE(run.startField(false));
    // The file holds three rows, yet the field has 15: a short level is filled up. The win still
    // comes at a score of 3, the number of rows in the file.
    EXPECT_EQ(LevelRun::field()->rules().data().size(), 15u);
    ASSERT_GE(run.playToTheEnd(10), 0);
    run.run("wait 1\n");
    EXPECT_TRUE(LevelRun::onScene("GameOverView"));
    EXPECT_EQ(LevelRun::field()->rules().currentScore(), 3);
}

// The numbers lie above the sixty levels of the grid. BadCell has a 3 in a cell, BadShape a row of
// four cells instead of five; both are valid JSON, so it is the level's content that gets them
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileScenario,
    ::testing::Values(FileCase{"Missing", 61, nullptr, false},
                      FileCase{"BadCell", 97, R"({"speed":2,"blocks":[[0,1,1,1,0],[0,1,3,1,0]]})", false},
                      FileCase{"BadShape", 98, R"({"speed":2,"blocks":[[0,1,1,1]]})", false},
                      FileCase{"Short", 99, R"({"speed":1,"blocks":[[0,1,1,1,0],[1,0,1,1,0],[1,1,0,1,0]]})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelScenario, TheGridOfAPlayerWhoPassedEveryLevelShowsTheLastCell) {
    TempDir dir;
    LevelRun run(dir);
    run.run("wait 1\n");
    GameData.set(gd::levelindex, 61);
    app().enterTorvekScene2(13, -1);
    run.run("wait 1\nshot /tmp/level_grid_all.png\n");
    LevelSelectLayer* grid = LevelRun::grid();
    ASSERT_NE(grid, nullptr);
    for (int n = 1; n <= 60; ++n) EXPECT_FALSE(grid->cell(n)->isLocked()) << n;
    eng::Vec2 last = LevelRun::centreOf(*grid->cell(60));
    // No drag is sent, so the grid must open with the last cell in view: the centre of cell 60 has
    // to lie between y 90 and y 820.
    EXPECT_GT(last.y, 50 + 40);
    EXPECT_LT(last.y, 960 - 100 - 40);
    // The Android back key leaves the grid where it is.
    run.run("back\nwait 1\n");
    EXPECT_NE(LevelRun::grid(), nullptr);
}

// Mirrored buttons, ice and shoot rows: the bot's taps go through the real buttons.
TEST(LevelScenario, AMirroredLevelWithIceAndShootRowsIsWonAtTheFrontier) {
    TempDir dir;
    LevelRun run(dir);
    run.run("wait 1\n");
    GameData.set(gd::guide, true);
    GameData.set(gd::levelindex, 53);
    // A count of 2 for each of the first 53 levels; entry 52 belongs to level 53 and must still be
    // 2 after the win.
    GameData.setList(gd::leveltrytimes, std::vector<int64_t>(53, 2));
    app().enterTorvekScene2(13, 53);
    ASSERT_TRUE(run.startField(false));
    LevelPlayViewNode* field = LevelRun::field();
    // Mirrored: the leftmost button holds column 4, so the bot reaches column 4 at x 80.
    EXPECT_EQ(field->columnOf(0), 4);
    run.run("wait 2\n");
    run.playToTheEnd(6, 12);
    run.run("frames 3\nshot /tmp/level_mirror_ice_shoot.png\n");
    ASSERT_GE(run.playToTheEnd(6), 0);
    run.run("wait 1\n");
    EXPECT_EQ(field->rules().missScore(), 0);
    EXPECT_EQ(GameData.get(gd::levelindex), 54);
    EXPECT_EQ(GameData.list(gd::leveltrytimes).at(52), 2);  // the winning game adds nothing
    EXPECT_TRUE(LevelRun::onScene("GameOverView"));
}
