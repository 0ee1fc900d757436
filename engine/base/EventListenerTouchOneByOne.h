#pragma once
// A touch listener bound to a node. Listeners are asked front-most node first; one that claims a
// touch in onTouchBegan (returns true) gets its moves and its end; with swallowing on, the nodes
// behind it never see that touch.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/base/Touch.h"

namespace eng {

class Node;

class EventListenerTouchOneByOne : public Ref {
public:
    static Ptr<EventListenerTouchOneByOne> create() { return make<EventListenerTouchOneByOne>(); }

    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;

    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // On: a scroll view around the listener's node does not take the touch from it when it
    // scrolls with it; for a tap area that judges the finger's travel by its own allowance.
    void setKeepsTouchWhenScrolled(bool on) { keepsWhenScrolled_ = on; }
    bool keepsTouchWhenScrolled() const { return keepsWhenScrolled_; }

private:
    bool swallow_ = false;
    bool enabled_ = true;
    bool keepsWhenScrolled_ = false;
};

}  // namespace eng
