/*
 * Checks the window that asks the player to rate the game: how it drops in, what its two answers
 * do and when it may appear again. The fixture runs the whole application and observes it through
 * recorded sounds, recorded native calls and the children of the running scene. Reading sounds or
 * calls also empties them, so a check covers just what happened since the last read; some tests
 * read only to discard.
 */
#include <gtest/gtest.h>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/ui/AppraiseWindow.h"
#include "engine/loop/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/Platform.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"
#include "game/NativeCalls.h"

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// The card's buttons once it has come down: rate 2 points above its bottom, later above it.
constexpr eng::Vec2 kRate{320, 306};
constexpr eng::Vec2 kLater{320, 406};

class AppraiseWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::writeSounds(h.dir);
        h.start();
        // Past the menu's own calls of its first half second (the community badge request).
        h.frames(31);
        h.platform().callLog().setRecording(true);
        h.sounds();
    }
    void TearDown() override { h.stop(); }

    // Searches the running scene's direct children by type and gives null when the window is not
    // there, which is how the tests see that it has closed.
    AppraiseWindow* window() const {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        for (const auto& child : scene->getChildren())
            if (auto* w = dynamic_cast<AppraiseWindow*>(child.get())) return w;
        return nullptr;
    }
    void tap(eng::Vec2 p) {
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.touchDown(0, p);
        // One frame passes between press and release, so the button is held for a frame as with a
        // real finger.
        h.frames(1);
        events.touchUp(0, p);
    }
    json calls() { return gametest::takeCalls(h.platform().callLog()); }
    static json event(const std::string& name) { return gametest::androidCall("updateEventData", {name}); }

    AppHarness h;
};

TEST_F(AppraiseWindowTest, DropsInFromAboveTheScreenWithCheerAndEvent) {
    h.app->showUserToEvaluationAlertCustom();
    EXPECT_EQ(h.sounds(), Lines{"effect sound0/cheer.mp3"});
    EXPECT_EQ(calls(), json{event("praise_show_01")});
    AppraiseWindow* w = window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->getLocalZOrder(), 2001);
    EXPECT_EQ(w->getOpacity(), 150);
    // The screen is 960 high, so the card starts with its centre 225 above the top edge. It ends
    // at 480, the middle.
    EXPECT_EQ(w->card()->getPosition(), eng::Vec2(320, 960 + 225));
    EXPECT_EQ(w->card()->getRotation(), -20);
    h.frames(31);
    EXPECT_NEAR(w->card()->getRotation(), 0, 1e-3);
    h.frames(20);
    EXPECT_NEAR(w->card()->getPositionY(), 480, 0.5f);
}

TEST_F(AppraiseWindowTest, RateOpensTheReviewPageOnceAndTheCardNeverComesBack) {
    h.app->showUserToEvaluationAlertCustom();
    calls();
    h.frames(60);
    tap(kRate);
    // A second answer during the exit does nothing (the stand-in's review page now covers the
    // screen, so it is given directly).
    window()->answer(1);
    window()->answer(3);
    EXPECT_EQ(calls(), (json{event("praise_hint_01"), gametest::androidCall("showEvaluationView", {1})}));
    EXPECT_TRUE(GameData.get(gd::isEvaluation));
    // Read from the file, not from memory: the rating must have been saved already when the answer
    // is given.
    EXPECT_TRUE(gametest::recordInFile(h.dir.read("data/gameTKData.txt"))["isEvaluation"].get<bool>());

    // 0.8 s is 48 frames at 60 per second, plus one first step that adds no time. The 0.1 s fade
    // takes 6 + 1 frames in the same way.
    h.frames(49);  // the 0.8 s move ...
    ASSERT_TRUE(window());
    EXPECT_NEAR(window()->card()->getPositionY(), 960 + 300, 0.5f);
    h.frames(7);  // ... then the cover's 0.1 s fade
    EXPECT_FALSE(window());

    h.sounds();
    h.app->showUserToEvaluationAlertCustom();
    EXPECT_FALSE(window());
    EXPECT_EQ(calls(), json::array());
    EXPECT_EQ(h.sounds(), Lines{});
}

TEST_F(AppraiseWindowTest, LaterOnlyClosesAndTheCardComesBackNextTime) {
    // The second round shows that closing with later leaves isEvaluation unset, so the card is
    // offered again.
    for (int game = 0; game < 2; ++game) {
        h.app->showUserToEvaluationAlertCustom();
        ASSERT_TRUE(window()) << game;
        h.frames(60);
        tap(kLater);
        h.frames(60);
        EXPECT_FALSE(window()) << game;
        EXPECT_FALSE(GameData.get(gd::isEvaluation));
        // One event for showing the card and nothing else: answering later makes no native call.
        EXPECT_EQ(calls(), json{event("praise_show_01")}) << game;
    }
}

TEST_F(AppraiseWindowTest, SilentWithTheSoundOffButStillCounted) {
    GameData.set(gd::soundState, "off");
    h.app->showUserToEvaluationAlertCustom();
    EXPECT_TRUE(window());
    EXPECT_EQ(h.sounds(), Lines{});
    EXPECT_EQ(calls(), json{event("praise_show_01")});
}

}  // namespace
