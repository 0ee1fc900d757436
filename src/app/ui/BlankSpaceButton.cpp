/*
 * Turns a touch into a tap by remembering where it began and judging it when it ends. The
 * constructor hangs the touch listener on a transparent child layer; the start point goes into
 * start_, and touchEnded then checks travel, the enabled flag and the rectangle before calling the
 * listener.
 */
#include "app/ui/BlankSpaceButton.h"

#include <cmath>

#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Director.h"
#include "engine/nodes/LayerColor.h"

using namespace eng;

Ptr<BlankSpaceButton> BlankSpaceButton::create(Params params) { return make<BlankSpaceButton>(std::move(params)); }

BlankSpaceButton::BlankSpaceButton(Params params) : listener_(std::move(params.listener)) {
    setIgnoreAnchorPointForPosition(false);
    setContentSize({params.width, params.height});
    auto area = LayerColor::create(Color4B{0, 0, 0, 0}, params.width, params.height);
    area->setPosition(0, 0);
    area->setName("hitArea");
    addChild(area);
    hitArea_ = area.get();
    listenForTouches();
}

void BlankSpaceButton::listenForTouches() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    // Its own 20 points decide, even over a list that scrolls or a page that turns with the touch.
    listener->setKeepsTouchWhenScrolled(true);
    Weak<BlankSpaceButton> self(this);
    listener->onTouchBegan = [self](Touch& touch) {
        if (Ptr<BlankSpaceButton> widget = self.lock()) widget->start_ = touch.getLocation();
        return true;
    };
    listener->onTouchEnded = [self](Touch& touch) {
        if (Ptr<BlankSpaceButton> widget = self.lock()) widget->touchEnded(touch);
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, hitArea_);
}

void BlankSpaceButton::touchEnded(const Touch& touch) {
    Vec2 end = touch.getLocation();
    // A touch from (100, 100) to (120, 80) still counts, since exactly 20 is allowed; ending at x
    // = 121 does not.
    if (std::fabs(end.x - start_.x) > kSlop || std::fabs(end.y - start_.y) > kSlop) return;
    if (!touchEnabeld_) return;
    // In the layer's own coordinates the rectangle starts at 0, 0 wherever the widget has been
    // moved.
    Vec2 local = hitArea_->convertToNodeSpace(end);
    Size size = hitArea_->getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(local)) return;
    Ptr<BlankSpaceButton> hold(this);  // the listener may remove the widget
    if (listener_) listener_(*this);
}
