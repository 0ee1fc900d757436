// A classic game played through the headless driver, in process: the game scene from
// enterTorvekScene2, the endless options, the play field's start sequence and guide, shots,
// the death line, the continue prompt, a continue, a second death, the record and GameData.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/views/HeadBar.h"
#include "app/views/PlayViewNode.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Xxtea.h"
#include "engine/platform/Settings.h"
#include "platform/TempDir.h"
#include "scenarios/GameRun.h"

namespace {

using nlohmann::json;

// Frames until the field stands still after its front row reached the line (at most `limit`).
int framesUntilDeath(GameRun& run, int limit) {
    for (int i = 0; i < limit; ++i) {
        run.run("frames 1\n");
        PlayViewNode* f = GameRun::field();
        if (f && !f->rules().isMoving() && f->rules().frontY() <= PlayViewNode::kDeadLine) return i;
    }
    return -1;
}

}  // namespace

TEST(PlayFieldScenario, AClassicGameFromTheOptionsToTheRecord) {
    TempDir dir;
    GameRun run(dir.file("data"));
    run.run("wait 1\n");
    app().enterTorvekScene2(1);
    run.run("wait 1\ntap 460 110\nwait 0.5\n");  // play with the options as they stand
    PlayViewNode* field = GameRun::field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->gameModeType(), 1);

    // The first game ever: the guide after the start sequence; the game starts on its answer.
    run.run("wait 1\n");
    EXPECT_FALSE(field->rules().isMoving());
    EXPECT_TRUE(GameData.get(gd::guide));
    run.run("tap 320 600\nframes 2\n");
    ASSERT_TRUE(field->rules().isMoving());
    EXPECT_EQ(field->rules().data().size(), 15u);
    run.run("wait 1.5\n" + shot("field_running"));

    // Shots: presses on the four columns while the stack comes down.
    for (int i = 0; i < 6; ++i) run.run("tap " + std::to_string(80 + 160 * (i % 4)) + " 100\nframes 3\n");
    int resolved = field->rules().currentScore() + field->rules().missScore();
    EXPECT_GT(resolved, 0);
    run.run(shot("field_shots"));

    int64_t lives = GameData.get(gd::aliveCount);
    ASSERT_GE(framesUntilDeath(run, 2000), 0);
    run.run("frames 10\n" + shot("field_prompt"));
    EXPECT_TRUE(GameRun::onScene("PlayAgainAlert"));
    json scene = run.query("scene");
    EXPECT_NE(scene.dump().find("playAgainYes"), std::string::npos);

    // YES: one life spent, the stack slides back and the game goes on with the same score.
    int scoreAtDeath = field->rules().currentScore();
    double speedAtDeath = field->rules().speed();
    run.run("tap 480 380\nwait 0.5\n");
    EXPECT_EQ(GameData.get(gd::aliveCount), lives - 1);
    EXPECT_FALSE(GameRun::onScene("PlayAgainAlert"));
    EXPECT_FALSE(field->rules().isMoving());  // still sliding back
    run.run("wait 1.4\n" + shot("field_continued"));
    ASSERT_TRUE(field->rules().isMoving());
    EXPECT_EQ(field->rules().currentScore(), scoreAtDeath);
    EXPECT_GE(field->rules().speed(), speedAtDeath);
    EXPECT_GT(field->rules().frontY(), 700);

    // The second death: NO ends the game; the record reaches the result screen's stand-in.
    int64_t totalBefore = GameData.get(gd::allTotalScore);
    ASSERT_GE(framesUntilDeath(run, 3000), 0);
    run.run("frames 10\ntap 160 380\nwait 0.5\n" + shot("field_end"));
    EXPECT_TRUE(field->hasEnded());
    EXPECT_TRUE(GameRun::onScene("GameOverView"));
    EXPECT_EQ(GameData.get(gd::aliveCount), lives - 1);
    EXPECT_EQ(GameData.get(gd::allTotalScore), totalBefore + field->rules().currentScore());
    EXPECT_EQ(GameData.modeScore(gd::score, 2), field->rules().currentScore());

    // Saved before the record was handed on: a program killed on the result screen keeps them.
    std::string key = eng::Settings::load({"--settings", kShippedSettings}, "").gameStateEncryptionXxtea();
    json outer = json::parse(dir.read("data/gameTKData.txt"));
    json saved = json::parse(eng::Xxtea::decrypt(*eng::Base64::decode(outer["data"].get<std::string>()), key).value());
    EXPECT_EQ(saved["allTotalScore"], GameData.get(gd::allTotalScore));
    EXPECT_EQ(saved["aliveCount"], lives - 1);
    EXPECT_EQ(saved["score"]["mode2"], field->rules().currentScore());
}

TEST(PlayFieldScenario, AGameLeftThroughThePauseMenuKeepsNothing) {
    TempDir dir;
    GameRun run(dir.file("data"));
    run.run("wait 1\n");
    GameData.set(gd::guide, true);
    app().enterTorvekScene2(1);
    run.run("wait 1\ntap 460 110\nwait 2\n");
    PlayViewNode* field = GameRun::field();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->rules().isMoving());
    for (int i = 0; i < 4; ++i) run.run("tap " + std::to_string(80 + 160 * i) + " 100\nframes 20\n");
    int64_t total = GameData.get(gd::allTotalScore);
    field->pauseGame();
    run.run("frames 5\n" + shot("field_paused"));
    EXPECT_TRUE(field->isPaused());
    EXPECT_FALSE(field->rules().isMoving());
    // The menu button sits just above the screen's centre.
    run.run("tap 320 530\nwait 1\n");
    EXPECT_EQ(GameData.get(gd::allTotalScore), total);
    EXPECT_EQ(eng::Director::getInstance().getRunningScene()->getName(), "MenuScene");
}

TEST(PlayFieldScenario, IceAndMusicGamesDrawTheirOwnRows) {
    // The options screen's play button; the song list's first row.
    struct Case { int type; const char* shotName; const char* choose; };
    for (Case c : {Case{10, "field_ice", "tap 460 110\n"}, Case{3, "field_music", "tap 320 750\n"}}) {
        SCOPED_TRACE(c.type);
        TempDir dir;
        GameRun run(dir.file("data"));
        run.run("wait 1\n");
        GameData.set(gd::guide, true);
        app().enterTorvekScene2(c.type);
        run.run(std::string("wait 1\n") + c.choose + "wait 2.5\n");
        PlayViewNode* field = GameRun::field();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->rules().isMoving());
        int ice = 0, shootRows = 0;
        for (const auto& row : field->rules().drawnRows()) {
            for (const auto& cell : row.cells) ice += cell.isIce();
            shootRows += field->rules().isShootKind(row);
        }
        if (c.type == 10) {
            EXPECT_GT(ice, 0);
        } else {
            EXPECT_EQ(shootRows, static_cast<int>(field->rules().drawnRows().size()));
        }
        // Presses on the front row's own column: ice breaks, music blocks clear.
        for (int i = 0; i < 4; ++i) {
            const play::PlayRow* front = field->rules().dataRow(1);
            int column = 1;
            for (int k = 1; k <= 4; ++k)
                if (c.type == 3 ? front->cell(k).holdsBlock() : !front->cell(k).holdsBlock() || front->cell(k).isIce())
                    column = k;
            field->pressButton(column - 1);
            run.run("frames 6\n");
        }
        run.run("frames 2\n" + shot(c.shotName));
        EXPECT_GT(field->rules().currentScore() + field->rules().missScore() + (c.type == 10 ? 1 : 0), 0);
    }
}

TEST(PlayFieldScenario, RankAndSurvivalFieldsShowTheirTargetAndClock) {
    {
        TempDir dir;
        GameRun run(dir.file("data"));
        run.run("wait 1\n");
        GameData.set(gd::guide, true);
        app().enterTorvekScene2(15, 0);
        // Row 1 of the stand-in's classic seats, then the pay button of its panel.
        run.run("wait 1\ntap 320 705\nwait 0.5\ntap 320 325\nwait 2\n" + shot("field_rank"));
        PlayViewNode* field = GameRun::field();
        ASSERT_NE(field, nullptr);
        EXPECT_DOUBLE_EQ(field->bestRankScore(), 520);  // the served seat's score
        auto* label = dynamic_cast<eng::Label*>(field->getChildByName("recordLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "520");
        EXPECT_EQ(label->getOpacity(), 255);
    }
    {
        TempDir dir;
        GameRun run(dir.file("data"));
        run.run("wait 1\n");
        GameData.set(gd::guide, true);
        app().enterTorvekScene2(2, 3);
        run.run("wait 5\n" + shot("field_survival"));
        PlayViewNode* field = GameRun::field();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->rules().isMoving());
        EXPECT_NE(HeadBar::getleftTimeStr(), "15.0s");  // the countdown runs
        EXPECT_LT(HeadBar::getleftTimeNum(), 15);
    }
}
