/*
 * Checks that nodes and the Director use one shared Stage, whichever comes first, and that
 * Director::destroy() ends it. The stage outlives single objects, so each test begins and ends
 * with destroy() to stay independent of the others.
 */
#include <gtest/gtest.h>

#include "engine/base/Scene.h"
#include "engine/base/Stage.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Layer.h"

using namespace eng;

// Nodes reach timers, actions and input through the stage; the Director drives that same stage.
TEST(Stage, NodesUsedBeforeTheDirectorShareItsStageAndGoWithIt) {
    Director::destroy();
    int fired = 0;
    {
        auto node = make<Node>();
        // Entered by hand, as the node has no running scene above it.
        node->onEnter();
        node->scheduleOnce([&](float) { ++fired; }, 0, "once");
        ASSERT_NE(Stage::find(), nullptr);
        Director& director = Director::getInstance();
        EXPECT_EQ(&director.getScheduler(), &Stage::current().scheduler());
        EXPECT_EQ(&director.getEventDispatcher(), &Stage::current().events());
        // With a delay of 0, the callback is due on the first step.
        director.stepFrame();
        EXPECT_EQ(fired, 1);
        node->onExit();
    }
    Director::destroy();
    EXPECT_EQ(Stage::find(), nullptr);

    // Without any Director, destroy() still drops what the nodes left on the stage.
    {
        auto node = make<Node>();
        node->schedule([&](float) { ++fired; }, 0, "tick");
    }
    // The node is gone by now, but the stage it created remains.
    ASSERT_NE(Stage::find(), nullptr);
    Director::destroy();
    EXPECT_EQ(Stage::find(), nullptr);
}

TEST(Stage, ScreensCoverTheVisibleSizeTheDirectorSets) {
    Director::destroy();
    Director& director = Director::getInstance();
    // Set before the screens are made, since they are checked right after creation.
    director.setDesignResolutionSize(320, 480);
    EXPECT_EQ(Stage::current().visibleSize(), director.getVisibleSize());
    EXPECT_EQ(make<Scene>()->getContentSize(), director.getVisibleSize());
    EXPECT_EQ(make<Layer>()->getContentSize(), director.getVisibleSize());
    EXPECT_EQ(director.getOverlay().getContentSize(), director.getVisibleSize());
    EXPECT_TRUE(director.hasOverlay());
    Director::destroy();
}
