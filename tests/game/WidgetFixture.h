#pragma once
// A running game (its start-up done) whose stage takes the widget under test; touches, frames
// and bare scheduler ticks.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::writeSounds(h.dir);
        gametest::writeEnglishTexts(h.dir);  // read at start-up
        h.start();
        h.platform().files().addSearchPath(TORVEK_RES_DIR);  // the game's images
        // A bare stage of its own, so the menu's timers and popups stay out of the widget's way.
        eng::Director::getInstance().replaceScene(eng::Scene::create());
        h.frames(1);
        h.sounds();
    }
    void TearDown() override { h.stop(); }

    eng::Scene& stage() const { return *eng::Director::getInstance().getRunningScene(); }
    eng::Scheduler& scheduler() const { return eng::Director::getInstance().getScheduler(); }
    // One pass of the timers and actions over dt seconds, without a frame.
    void tick(float dt) const { scheduler().update(dt); }
    void down(eng::Vec2 p) const { eng::Director::getInstance().getEventDispatcher().touchDown(0, p); }
    void up(eng::Vec2 p) const { eng::Director::getInstance().getEventDispatcher().touchUp(0, p); }
    void tap(eng::Vec2 p) {
        down(p);
        h.frames(1);
        up(p);
    }

    AppHarness h;
};
