#pragma once
// What the nodes run on: the timers and actions that advance every frame, the input dispatcher,
// the visible size a screen covers and the overlay drawn above every scene. The loop (the
// Director) drives it and keeps its size and running scene up to date; nodes reach it without
// knowing the loop. It is made on first use and goes with the loop.
#include "engine/base/ActionManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Node;

class Stage {
public:
    // The one stage; made on first use.
    static Stage& current();
    // Null when there is none (before the first use, or while it is being taken down).
    static Stage* find();
    // Takes the overlay off, then drops everything; the next current() starts afresh.
    static void destroy();

    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }

    // The visible area of the design resolution, in design points; the loop sets it.
    Size visibleSize() const { return visibleSize_; }
    void setVisibleSize(Size size) { visibleSize_ = size; }

    // Drawn above every scene and offered touches first (modal alerts, indicators); made and
    // entered on first use.
    Node& overlay();
    bool hasOverlay() const { return overlay_ != nullptr; }
    // Exits, cleans up and releases the overlay.
    void dropOverlay();

private:
    Stage() = default;
    ~Stage() = default;

    ActionManager actions_;
    Scheduler scheduler_{&actions_};
    EventDispatcher events_;
    Size visibleSize_{640, 960};
    Ptr<Node> overlay_;
};

}  // namespace eng
