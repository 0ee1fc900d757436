/*
 * Checks the life of the waiting spinner: it grows in, turns, and fades out after a stop. The
 * tests drive the Director frame by frame and watch two things, the spinner the indicator still
 * holds and the spinners left on a layer. The two can differ, because a second start moves the
 * hold to a new spinner while the old one stays on its layer. A stop acts on the held spinner
 * only.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/WaitingIndicator.h"
#include "engine/loop/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

namespace {

struct WaitingIndicatorTest : ::testing::Test {
    Ptr<Scene> scene = Scene::create();
    WaitingIndicator indicator;

    void SetUp() override {
        ASSERT_TRUE(Director::getInstance().init({}));
        Director::getInstance().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        // The fixture lets go of its scene while the Director still exists.
        scene.reset();
        Director::destroy();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().stepFrame();
    }
    Ptr<Layer> addLayer() {
        auto layer = Layer::create();
        scene->addChild(layer);
        return layer;
    }
    // Spinners are recognised by their image, so other children of the layer are not counted.
    static size_t spinnersOn(Node& layer) {
        size_t n = 0;
        for (const auto& child : layer.getChildren())
            if (auto s = dynamic_cast<Sprite*>(child.get()); s && s->getImageName() == WaitingIndicator::kImage) ++n;
        return n;
    }
};

TEST_F(WaitingIndicatorTest, GrowsSpinsAndGoesAFifthOfASecondAfterTheStop) {
    auto layer = addLayer();
    indicator.start(*layer);
    auto spinner = indicator.held();
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->getLocalZOrder(), WaitingIndicator::kZOrder);
    EXPECT_EQ(spinner->getPosition(), Vec2(320, 480));
    EXPECT_EQ(spinner->getScale(), 0);
    EXPECT_EQ(spinner->getOpacity(), 0);

    frames(8);  // past 0.1 s
    EXPECT_NEAR(spinner->getScale(), 1, 1e-4);
    EXPECT_EQ(spinner->getOpacity(), 255);
    float before = spinner->getRotation();
    frames(45);  // 0.75 s: half a turn
    // Adding 360 before the remainder keeps a small negative difference from giving a negative
    // angle. Half a turn in 0.75 s makes a whole turn in 1.5 s.
    EXPECT_NEAR(std::fmod(spinner->getRotation() - before + 360, 360), 180, 1);

    // The turning halts with the call itself, but the spinner stays held until its fade has ended.
    indicator.stop();
    float halted = spinner->getRotation();
    frames(3);
    EXPECT_EQ(spinner->getRotation(), halted);
    EXPECT_EQ(indicator.held(), spinner);
    frames(5);  // the fade ends
    EXPECT_FALSE(indicator.held());
    EXPECT_EQ(spinner->getParent(), nullptr);
    EXPECT_EQ(spinnersOn(*layer), 0u);
}

TEST_F(WaitingIndicatorTest, StartAndStopInOneTurnLeaveNothing) {
    auto layer = Layer::create();  // still being built: not on the stage yet
    indicator.start(*layer);
    indicator.stop();
    scene->addChild(layer);
    frames(10);
    EXPECT_FALSE(indicator.held());
    EXPECT_EQ(spinnersOn(*layer), 0u);
}

TEST_F(WaitingIndicatorTest, ASecondStartTakesOverAndTheFirstKeepsTurning) {
    auto first = addLayer();
    auto second = addLayer();
    indicator.start(*first);
    auto firstSpinner = indicator.held();
    // From here stop() can no longer reach the first spinner, so one is left on that layer.
    indicator.start(*second);
    indicator.stop();
    indicator.stop();  // the second stop finds the one being stopped, harmlessly
    frames(20);
    EXPECT_FALSE(indicator.held());
    EXPECT_EQ(spinnersOn(*second), 0u);
    ASSERT_EQ(spinnersOn(*first), 1u);
    float r = firstSpinner->getRotation();
    frames(5);
    EXPECT_NE(firstSpinner->getRotation(), r);
}

// The end of the old fade must clear only its own spinner. Ten frames outlast that fade, and the
// one spinner left is the new one.
TEST_F(WaitingIndicatorTest, AStartDuringTheFadeStaysHeld) {
    auto layer = addLayer();
    indicator.start(*layer);
    frames(10);
    indicator.stop();
    frames(2);
    indicator.start(*layer);
    auto fresh = indicator.held();
    frames(10);
    EXPECT_EQ(indicator.held(), fresh);
    EXPECT_EQ(spinnersOn(*layer), 1u);
}

TEST_F(WaitingIndicatorTest, ARemovedLayerTakesItsSpinnerAlong) {
    auto layer = addLayer();
    indicator.start(*layer);
    layer->removeFromParent();
    layer.reset();
    // The hold must end with the layer, with no stop and no frame in between.
    EXPECT_FALSE(indicator.held());
    indicator.stop();  // nothing held: nothing happens
    frames(2);
}

}  // namespace
