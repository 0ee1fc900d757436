/*
 * Turns touches into a highlight and press events for a node. An accepted touch gives BEGAN, then
 * MOVED as it travels, and finally ENDED if released inside an enabled widget, or CANCELED
 * otherwise; onReleasedInside() follows ENDED. enabled_, bright_ and highlighted_ hold the state,
 * and changes to the look go through updateLook().
 */
#include "engine/ui/Widget.h"

#include "engine/base/Stage.h"
#include "engine/core/ErrorGuard.h"
#include "engine/nodes/ClippingRectangleNode.h"

namespace eng {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // Weak, because the widget owns the listener. The pointer locked in each handler keeps the
    // widget alive until the handler returns, even if a callback drops the last other reference.
    Weak<Widget> self(this);
    listener_->onTouchBegan = [self](Touch& t) {
        auto w = self.lock();
        return w && w->touchBegan(t);
    };
    listener_->onTouchMoved = [self](Touch& t) {
        if (auto w = self.lock()) w->touchMoved(t);
    };
    listener_->onTouchEnded = [self](Touch& t) {
        if (auto w = self.lock()) w->touchEnded(t);
    };
    listener_->onTouchCancelled = [self](Touch&) {
        if (auto w = self.lock()) w->touchCancelled();
    };
    listen();
}

void Widget::listen() {
    if (Stage* stage = Stage::find()) stage->events().addEventListenerWithSceneGraphPriority(listener_, this);
}

// A cleanup drops the node's listeners; a widget that comes back on stage listens again.
void Widget::onEnter() {
    listen();
    Node::onEnter();
}

Widget::~Widget() {
    if (Stage* stage = Stage::find()) stage->events().removeEventListener(listener_.get());
}

void Widget::setEnabled(bool on) {
    enabled_ = on;
    // Written directly because setBright() updates the look anyway. A touch already under way then
    // ends as CANCELED.
    if (!on) highlighted_ = false;
    setBright(on);
}

void Widget::setBright(bool on) {
    bright_ = on;
    updateLook();
}

// Unlike setEnabled(), this leaves the look as it is.
void Widget::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    listener_->setEnabled(on);
}

void Widget::setSwallowTouches(bool on) { listener_->setSwallowTouches(on); }
bool Widget::isSwallowTouches() const { return listener_->isSwallowTouches(); }

bool Widget::hitTest(Vec2 world) const {
    Size s = getContentSize();
    if (!Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world))) return false;
    // The point must also be visible through every clipping ancestor, so a button scrolled out of
    // its view cannot be pressed.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* clip = dynamic_cast<const ClippingRectangleNode*>(n);
        if (!clip || !clip->isClippingEnabled()) continue;
        bool inside = clip->getClippingRegion().containsPoint(clip->convertToNodeSpace(world));
        // A normal clip hides what is outside its region and an inverted one what is inside; equal
        // flags mean the point is hidden in either case.
        if (inside == clip->isInverted()) return false;
    }
    return true;
}

void Widget::setHighlighted(bool on) {
    // touchMoved() calls this for each move, so an unchanged state skips updateLook().
    if (on == highlighted_) return;
    highlighted_ = on;
    updateLook();
}

void Widget::fire(TouchEventType type) {
    if (!touchCallback_) return;
    auto callback = touchCallback_;  // the callback may replace itself
    ErrorGuard::run([&] { callback(this, type); });
}

bool Widget::touchBegan(Touch& touch) {
    // Returning false leaves the touch unclaimed, with no highlight or event.
    if (!enabled_ || !touchEnabled_ || !isRunning() || !isVisibleInTree() || !hitTest(touch.getLocation())) return false;
    setHighlighted(true);
    fire(TouchEventType::BEGAN);
    return true;
}

void Widget::touchMoved(Touch& touch) {
    // Sliding off removes the highlight and sliding back restores it; MOVED is fired in both
    // cases.
    setHighlighted(enabled_ && hitTest(touch.getLocation()));
    fire(TouchEventType::MOVED);
}

void Widget::touchEnded(Touch& touch) {
    // Decided before any callback runs, since a callback may move or disable the widget.
    bool inside = enabled_ && hitTest(touch.getLocation());
    setHighlighted(false);
    if (!inside) return fire(TouchEventType::CANCELED);
    fire(TouchEventType::ENDED);
    // Tested again because the ENDED callback may have disabled the widget.
    if (enabled_) ErrorGuard::run([&] { onReleasedInside(); });
}

void Widget::touchCancelled() {
    setHighlighted(false);
    fire(TouchEventType::CANCELED);
}

}  // namespace eng
