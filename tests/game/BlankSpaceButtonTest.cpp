/*
 * Sends touches through the director's event dispatcher and counts how often an invisible button
 * reports a tap. The fixture runs a scene holding one button, and its listener raises the shared
 * counter taps. Most tests use press, which plays a whole touch of down, one move and up, then
 * compare the counter. Further tests cover switching the button off, touches shared with a node
 * below, a scaled parent, removal during the callback and a cancelled touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/BlankSpaceButton.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"

using namespace eng;

namespace {

// A 100 x 100 tap area centred at (200, 200), so it covers 150..250 on both axes.
struct BlankSpaceButtonTest : ::testing::Test {
    Ptr<Scene> scene = make<Scene>();
    Ptr<BlankSpaceButton> button;
    int taps = 0;

    void SetUp() override {
        Director::getInstance().runWithScene(scene);
        button = place(*scene, {200, 200});
    }
    // The fixture drops its own references first, so neither of them outlives the director.
    void TearDown() override {
        button.reset();
        scene.reset();
        Director::destroy();
    }
    // The listener captures the fixture, so every button placed here adds to the same counter.
    Ptr<BlankSpaceButton> place(Node& parent, Vec2 centre) {
        auto b = BlankSpaceButton::create({100, 100, [this](BlankSpaceButton&) { ++taps; }});
        b->setAnchorPoint({0.5f, 0.5f});
        b->setPosition(centre);
        parent.addChild(b);
        return b;
    }
    static EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }
    void press(Vec2 from, Vec2 to) {
        events().touchDown(0, from);
        events().touchMove(0, to);
        events().touchUp(0, to);
    }
};

TEST_F(BlankSpaceButtonTest, ATapIsATouchEndedInsideWithinTwentyPointsOnEachAxis) {
    struct Case {
        std::string name;
        Vec2 from, to;
        int taps;
    };
    // Two rules decide: the touch must end inside the area, edge included, and lie at most 20
    // points from its start on each axis. From (180, 180) to (200, 200) passes with 20 and 20,
    // though the straight distance is about 28. Starting outside does not matter, but ending at x
    // = 255 fails after a move of only 15.
    const std::vector<Case> cases = {
        {"15 and 15 inside", {180, 180}, {195, 195}, 1},
        {"20 and 20 inside", {180, 180}, {200, 200}, 1},
        {"20 back on both axes", {220, 220}, {200, 200}, 1},
        {"21 along x", {180, 180}, {201, 180}, 0},
        {"21 along y", {180, 180}, {180, 159}, 0},
        {"starts outside, ends inside", {140, 140}, {155, 155}, 1},
        {"starts inside, ends outside", {240, 240}, {255, 240}, 0},
        {"on the edge", {250, 150}, {250, 150}, 1},
        {"just past the edge", {250.5f, 200}, {250.5f, 200}, 0},
    };
    for (const Case& c : cases) {
        taps = 0;
        press(c.from, c.to);
        EXPECT_EQ(taps, c.taps) << c.name;
    }
}

TEST_F(BlankSpaceButtonTest, OnlyTrueEnables) {
    button->setBButtonEnabled(false);
    press({200, 200}, {200, 200});
    EXPECT_EQ(taps, 0);
    button->setBButtonEnabled(true);
    press({200, 200}, {200, 200});
    EXPECT_EQ(taps, 1);
    // Called without an argument, the setter switches the button off, so the count stays at 1.
    button->setBButtonEnabled();
    press({200, 200}, {200, 200});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(button->isBButtonEnabled());
}

TEST_F(BlankSpaceButtonTest, NeverSwallowsSoWhatLiesUnderStillSeesTheTouch) {
    int below = 0;
    auto under = make<Node>();
    // The z order of -1 puts this node below the button, so the button is offered the touch first.
    // This listener does swallow; were it on top, the button would get nothing.
    scene->addChild(under, -1);
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [](Touch&) { return true; };
    l->onTouchEnded = [&below](Touch&) { ++below; };
    events().addEventListenerWithSceneGraphPriority(l, under.get());
    press({200, 200}, {200, 200});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(BlankSpaceButtonTest, TheAreaFollowsItsParentsScaleAndPlace) {
    auto parent = make<Node>();
    parent->setPosition(400, 400);
    parent->setScale(0.5f);
    scene->addChild(parent);
    button->removeFromParent();
    // Centred at (0, 0) of a half-size parent at (400, 400): 375..425 on the screen.
    button = place(*parent, {0, 0});
    // 374 lies one point left of the halved area, while (376, 424) is just inside on both axes. At
    // full size the area would span 350 to 450 and the first press would count.
    press({374, 400}, {374, 400});
    EXPECT_EQ(taps, 0);
    press({376, 424}, {376, 424});
    EXPECT_EQ(taps, 1);
}

TEST_F(BlankSpaceButtonTest, TheListenerMayRemoveTheWidget) {
    button->removeFromParent();
    button = BlankSpaceButton::create({100, 100, [this](BlankSpaceButton& b) {
                                           ++taps;
                                           b.removeFromParent();
                                       }});
    button->setPosition(200, 200);
    scene->addChild(button);
    button.reset();  // the scene holds it alone
    // The first press makes the callback drop the scene's reference, the last one outside the
    // touch handling, while the button is still at work. The second press must find no button.
    press({200, 200}, {200, 200});
    press({200, 200}, {200, 200});
    EXPECT_EQ(taps, 1);
}

TEST_F(BlankSpaceButtonTest, ACancelledTouchDoesNothing) {
    events().touchDown(0, {200, 200});
    events().touchCancel(0);
    EXPECT_EQ(taps, 0);
}

}  // namespace
