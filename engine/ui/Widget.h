#pragma once
// The base of the touchable widgets: a node that claims touches inside its content rectangle
// and reports them as TOUCH events. It swallows the touches it claims, cascades its opacity to
// its children, and is anchored at its centre.
//
// A touch that starts inside reports BEGAN, every move MOVED, and the release ENDED when it is
// inside (and the widget still enabled), CANCELED otherwise. A disabled widget (setEnabled)
// claims no touch; setBright only changes the look. Callbacks may remove or destroy the widget.
#include <functional>

#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Node.h"

namespace eng {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    Widget();
    ~Widget() override;

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setBright(bool on);
    bool isBright() const { return bright_; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const;
    // True while a claimed touch is down inside the widget.
    bool isHighlighted() const { return highlighted_; }

    // A point in world (design) space inside the content rectangle, and not cut away by a
    // clipping ancestor.
    bool hitTest(Vec2 world) const;

    void onEnter() override;

protected:
    // The look for the current bright and highlighted state.
    virtual void updateLook() {}
    // A claimed touch released inside an enabled widget, after its ENDED event.
    virtual void onReleasedInside() {}

private:
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled();
    void setHighlighted(bool on);
    void fire(TouchEventType type);
    void listen();

    Ptr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    bool enabled_ = true, bright_ = true, touchEnabled_ = true, highlighted_ = false;
};

}  // namespace eng
