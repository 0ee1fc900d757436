/*
 * Sends touches straight to the event dispatcher and checks which events buttons, check boxes and
 * radio groups report. The dispatcher calls the listeners during the touch call itself, so no
 * frame has to be stepped between a touch and its check. Listeners append to logs owned by the
 * test, and the expected logs are compared whole, so a missing or surplus event fails. Points are
 * chosen from the known rectangles of the widgets.
 */
#include "RenderFixture.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/CheckBoxGroup.h"

using namespace eng;
using enginetest::Rgba;
using Type = Widget::TouchEventType;

namespace {

struct WidgetTouchTest : enginetest::RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        makeImage("b.png", 100, 50, Rgba{255, 0, 0, 255});
    }
    EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }
    // A button centred at (200, 200): it covers 150..250 x 175..225.
    Ptr<Button> button(std::vector<Type>& log) {
        auto b = Button::create("b.png");
        b->setPosition(200, 200);
        // The listener holds a reference to log, so log must outlive the last touch sent to this
        // button.
        b->addTouchEventListener([&log](Widget*, Type t) { log.push_back(t); });
        scene_->addChild(b);
        return b;
    }
    void tap(Vec2 p, int id = 0) {
        events().touchDown(id, p);
        events().touchUp(id, p);
    }
};

}  // namespace

TEST_F(WidgetTouchTest, PressReleaseInsideAndOutside) {
    std::vector<Type> log;
    auto b = button(log);
    events().touchDown(0, {200, 200});
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(b->getState(), Button::State::PRESSED);
    // Still inside 150..250 by 175..225, so the release counts as ENDED.
    events().touchMove(0, {210, 205});
    events().touchUp(0, {210, 205});
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::ENDED}));
    EXPECT_FALSE(b->isHighlighted());

    // Dragged out before the release: cancelled, never ended.
    log.clear();
    events().touchDown(0, {200, 200});
    // Leaving the button is still reported as MOVED and drops the highlight at once; the release
    // outside then gives CANCELED.
    events().touchMove(0, {300, 300});
    EXPECT_FALSE(b->isHighlighted());
    events().touchUp(0, {300, 300});
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));

    // A cancelled touch, and a touch that starts outside.
    log.clear();
    events().touchDown(0, {200, 200});
    events().touchCancel(0);
    // x = 260 is 10 past the right edge, so this tap adds nothing to the log.
    tap({260, 200});
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::CANCELED}));
}

TEST_F(WidgetTouchTest, DisabledOrUntouchableButtonIgnoresTouches) {
    std::vector<Type> log;
    auto b = button(log);
    // Three separate reasons to ignore a tap are tried in turn: disabled, touch switched off and
    // invisible. Each is undone before the next, so that it is tested alone.
    b->setEnabled(false);
    tap({200, 200});
    b->setEnabled(true);
    b->setTouchEnabled(false);
    tap({200, 200});
    b->setTouchEnabled(true);
    b->setVisible(false);
    tap({200, 200});
    EXPECT_TRUE(log.empty());
    b->setVisible(true);
    b->setBright(false);  // the dark look alone still takes touches
    tap({200, 200});
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
    // Disabled while held: the release is no click.
    log.clear();
    b->setBright(true);
    events().touchDown(0, {200, 200});
    // The button has already reported BEGAN, so its listener still needs a closing event, and that
    // must be CANCELED, not ENDED.
    b->setEnabled(false);
    events().touchUp(0, {200, 200});
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::CANCELED}));
}

TEST_F(WidgetTouchTest, SwallowsTouchesAndMayRemoveItselfInItsCallback) {
    std::vector<Type> below, above;
    auto back = button(below);
    // Added later at the same place, so it lies on top, gets the touch first and keeps it from the
    // one below.
    auto front = button(above);
    tap({200, 200});
    EXPECT_TRUE(below.empty());
    EXPECT_EQ(above.size(), 2u);
    front->addTouchEventListener([&](Widget* w, Type t) {
        above.push_back(t);
        // With front reset below, this call drops the scene's reference while the button is still
        // inside its own callback. The touch handling must therefore keep the widget alive until
        // the callback has returned.
        if (t == Type::ENDED) w->removeFromParent();
    });
    front.reset();  // only the scene holds it now
    tap({200, 200});
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    // The front button is gone, so the same point now reaches the one underneath.
    tap({200, 200});
    EXPECT_EQ(below, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

TEST_F(WidgetTouchTest, ClippedAwayPartsTakeNoTouch) {
    std::vector<Type> log;
    // The clip ends at x = 200, so only the left half of the button, 150..200, can be touched. x =
    // 220 is inside the button but clipped away; x = 180 is inside both.
    auto clip = ClippingRectangleNode::create({0, 0, 200, 960});
    scene_->addChild(clip);
    auto b = Button::create("b.png");
    b->setPosition(200, 200);  // half inside the clip
    b->addTouchEventListener([&log](Widget*, Type t) { log.push_back(t); });
    clip->addChild(b);
    tap({220, 200});
    EXPECT_TRUE(log.empty());
    tap({180, 200});
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(WidgetTouchTest, ButtonListensAgainAfterCleanupAndReAdd) {
    std::vector<Type> log;
    auto b = button(log);
    // The test's own pointer keeps the button alive while it has no parent.
    b->removeFromParent();  // with cleanup
    scene_->addChild(b);
    tap({200, 200});
    // Exactly two entries, BEGAN and ENDED: none would mean that the button no longer listens,
    // four that it listens twice.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(WidgetTouchTest, CheckBoxTogglesOnTap) {
    makeImage("off.png", 40, 40, Rgba{0, 0, 0, 255});
    makeImage("on.png", 40, 40, Rgba{0, 255, 0, 255});
    auto box = CheckBox::createToggle("off.png", "on.png");
    box->setPosition(100, 100);
    std::vector<CheckBox::EventType> events_;
    box->addEventListener([&](CheckBox*, CheckBox::EventType t) { events_.push_back(t); });
    scene_->addChild(box);
    tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    tap({100, 100});
    EXPECT_FALSE(box->isSelected());
    events().touchDown(0, {100, 100});
    events().touchUp(0, {300, 300});  // released outside: no change
    EXPECT_FALSE(box->isSelected());
    // Two taps gave two events. The touch released outside added none, although it began on the
    // box.
    EXPECT_EQ(events_, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED, CheckBox::EventType::UNSELECTED}));
    box->setEnabled(false);
    tap({100, 100});
    EXPECT_FALSE(box->isSelected());
}

TEST_F(WidgetTouchTest, RadioGroupKeepsOneSelected) {
    makeImage("off.png", 40, 40, Rgba{0, 0, 0, 255});
    makeImage("on.png", 40, 40, Rgba{0, 255, 0, 255});
    auto group = CheckBoxGroup::create();
    std::vector<int> boxEvents(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto box = CheckBox::createToggle("off.png", "on.png");
        // i is captured by value because each box needs its own index after the loop has ended.
        box->addEventListener([&boxEvents, i](CheckBox*, CheckBox::EventType) { ++boxEvents[i]; });
        group->addCheckBox(box);
    }
    group->layoutLeftToRight(0, 10, 0, 10);  // boxes centred at x 30, 90, 150; y 20
    group->setPosition(100, 100);
    scene_->addChild(group);
    std::vector<int> picks;
    group->setSelectedCallback([&](int i) { picks.push_back(i); });
    group->setSelectedIndex(0);
    // The group's origin is at (100, 100), so box 1 is at (100 + 90, 100 + 20). In the same way x
    // = 250 hits box 2 and x = 130 box 0.
    tap({190, 120});
    EXPECT_EQ(group->getSelectedIndex(), 1);
    EXPECT_FALSE(group->getCheckBox(0)->isSelected());
    tap({190, 120});  // the selected box again: nothing changes
    EXPECT_EQ(group->getSelectedIndex(), 1);
    tap({250, 120});
    EXPECT_EQ(group->getSelectedIndex(), 2);
    EXPECT_EQ(picks, (std::vector<int>{1, 2}));
    // Only the tapped box that becomes selected reports an event. The boxes it deselects stay
    // silent, and so does box 0, which was selected by code.
    EXPECT_EQ(boxEvents, (std::vector<int>{0, 1, 1}));
    // The callback may drop the whole group.
    group->setSelectedCallback([&](int) { group->removeFromParent(); });
    // The group can still be inspected after it has left the scene. It must have recorded the new
    // selection even though its callback removed it.
    Ptr<CheckBoxGroup> keep = group;
    tap({130, 120});
    EXPECT_EQ(keep->getParent(), nullptr);
    EXPECT_EQ(keep->getSelectedIndex(), 0);
}
