/*
 * Compares the easing curves with tables of known values, then checks that an ease action really
 * drives its inner action through such a curve. The first test calls the functions alone; the
 * second runs a move on a node by stepping the Director's scheduler, as the action tests do.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/base/Scene.h"

using namespace eng;

namespace {
struct Curve {
    std::string name;
    std::function<float(float)> fn;
    std::vector<float> expected;  // at t = 0.1, 0.3, 0.5, 0.7, 0.9
};

// Matched by index with the expected values of each curve, so a curve needs one value for each
// time here.
const std::vector<float> kSamples = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};

std::vector<Curve> curves() {
    using namespace easing;
    // The small lambdas give all curves the same signature. The elastic ones also take a period,
    // which one row sets to 0.45 while the others leave it out.
    return {
        {"ExponentialIn", [](float t) { return exponentialIn(t); }, {0.001953f, 0.007812f, 0.031250f, 0.125f, 0.5f}},
        {"ExponentialOut", [](float t) { return exponentialOut(t); }, {0.5f, 0.875f, 0.96875f, 0.992188f, 0.998047f}},
        {"ExponentialInOut", [](float t) { return exponentialInOut(t); }, {0.001953f, 0.03125f, 0.5f, 0.96875f, 0.998047f}},
        {"ElasticIn", [](float t) { return elasticIn(t); }, {0.001953f, -0.003906f, -0.015625f, 0.125f, -0.25f}},
        {"ElasticOut", [](float t) { return elasticOut(t); }, {1.25f, 0.875f, 1.015625f, 1.003906f, 0.998047f}},
        {"ElasticInOut", [](float t) { return elasticInOut(t); }, {-0.000977f, -0.015625f, 0.5f, 1.015625f, 1.000977f}},
        {"ElasticOutPeriod045", [](float t) { return elasticOut(t, 0.45f); }, {0.913176f, 1.0625f, 0.976061f, 1.007341f, 0.998047f}},
        {"BackIn", [](float t) { return backIn(t); }, {-0.014314f, -0.0802f, -0.087698f, 0.092868f, 0.591172f}},
        {"BackOut", [](float t) { return backOut(t); }, {0.408828f, 0.907132f, 1.087697f, 1.0802f, 1.014314f}},
        {"BackInOut", [](float t) { return backInOut(t); }, {-0.037519f, -0.078833f, 0.5f, 1.078833f, 1.037519f}},
        {"BounceIn", [](float t) { return bounceIn(t); }, {0.011875f, 0.069375f, 0.234375f, 0.319375f, 0.924375f}},
        {"BounceOut", [](float t) { return bounceOut(t); }, {0.075625f, 0.680625f, 0.765625f, 0.930625f, 0.988125f}},
        {"BounceInOut", [](float t) { return bounceInOut(t); }, {0.03f, 0.045f, 0.5f, 0.955f, 0.97f}},
        {"SineIn", [](float t) { return sineIn(t); }, {0.012312f, 0.108993f, 0.292893f, 0.54601f, 0.843566f}},
        {"SineOut", [](float t) { return sineOut(t); }, {0.156434f, 0.45399f, 0.707107f, 0.891007f, 0.987688f}},
        {"SineInOut", [](float t) { return sineInOut(t); }, {0.024472f, 0.206107f, 0.5f, 0.793893f, 0.975528f}},
    };
}
}  // namespace

TEST(Easing, CurvesMatchTheirTablesAndEndAtZeroAndOne) {
    for (const auto& c : curves()) {
        SCOPED_TRACE(c.name);
        // The ends need their own check, since a bare formula can miss them: 2^(10 * (t - 1))
        // gives about 0.00098 at t = 0, not 0.
        EXPECT_NEAR(c.fn(0), 0, 1e-6);
        EXPECT_NEAR(c.fn(1), 1, 1e-6);
        // The tables are rounded to six decimals, so the tolerance is wider than at the ends.
        for (size_t i = 0; i < kSamples.size(); ++i) EXPECT_NEAR(c.fn(kSamples[i]), c.expected[i], 2e-5) << "t=" << kSamples[i];
    }
}

TEST(Easing, EaseActionFeedsTheCurveToItsInnerAction) {
    auto scene = make<Scene>();
    scene->onEnter();
    auto node = make<Node>();
    scene->addChild(node);
    node->runAction(EaseBackOut::create(MoveTo::create(1, {100, 0})));
    auto& scheduler = Director::getInstance().getScheduler();
    for (int frame = 1; frame <= 31; ++frame) scheduler.update(1.f / 60);
    // The first update counts as time zero, so frame 31 is t = 0.5. There the curve gives about
    // 1.0877, which puts the node near 108.77.
    EXPECT_NEAR(node->getPositionX(), 100 * easing::backOut(0.5f), 1e-3);  // overshoots past 100
    for (int frame = 32; frame <= 61; ++frame) scheduler.update(1.f / 60);
    // At frame 61 the overshoot is gone and the node stands exactly on its goal.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The scene is taken down before the Director, as no fixture does it here.
    scene->onExit();
    scene->cleanup();
    Director::destroy();
}
