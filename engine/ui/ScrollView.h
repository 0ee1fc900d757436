#pragma once
// A clipped view onto a larger inner container that a drag scrolls. The view's content size is
// the visible rectangle; items go into the inner container (origin bottom-left), whose position
// is the content offset: (0, 0) shows its bottom-left corner, a vertical view shows its top at
// offset (0, viewHeight - innerHeight).
//
// Touches: the view hears a touch before the nodes it holds and does not swallow it, so buttons
// inside still work. Once a touch moves further than the drag threshold along a scroll axis the
// content follows the finger from where the touch began; as soon as the content has really moved,
// the view takes the touch over and cancels it for everything inside, except the tap areas that
// judge the finger's travel themselves (EventListenerTouchOneByOne::setKeepsTouchWhenScrolled).
// A release within the drag threshold of its start along each axis is a tap on the content.
// After a fling the content glides on (inertia) and slows down; with bounce on, it may be dragged
// past its ends and springs back. The mouse wheel scrolls the view under the pointer.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/nodes/ClippingRectangleNode.h"

namespace eng {

class ScrollView : public ClippingRectangleNode {
public:
    enum class Direction { VERTICAL, HORIZONTAL, BOTH };
    enum class EventType { SCROLLING, DRAG_ENDED, SCROLL_ENDED };
    using EventCallback = std::function<void(ScrollView* sender, EventType type)>;

    static constexpr float kDefaultDragThreshold = 8;
    static constexpr float kAutoScrollDefaultTime = 0.3f;
    static constexpr int kWheelStep = 40;

    static Ptr<ScrollView> create();
    ScrollView();
    ~ScrollView() override;

    // The visible rectangle; the inner container is never smaller.
    void setContentSize(Size s) override;
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    Node* getInnerContainer() const { return inner_.get(); }
    // Keeps the distance from the top of the inner container to the top of the view.
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    void addItem(const Ptr<Node>& item, int zOrder = 0) { inner_->addChild(item, zOrder); }

    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setDragThreshold(float points) { dragThreshold_ = points; }
    float getDragThreshold() const { return dragThreshold_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // The inner container's position; within [getMinOffset(), getMaxOffset()] at rest.
    Vec2 getContentOffset() const { return inner_->getPosition(); }
    void setContentOffset(Vec2 offset, bool animated = false, float duration = kAutoScrollDefaultTime);
    Vec2 getMinOffset() const;
    Vec2 getMaxOffset() const { return {0, 0}; }
    void jumpToTop() { setContentOffset({getContentOffset().x, getMinOffset().y}); }
    void jumpToBottom() { setContentOffset({getContentOffset().x, 0}); }
    void scrollToTop(float duration = kAutoScrollDefaultTime) {
        setContentOffset({getContentOffset().x, getMinOffset().y}, true, duration);
    }
    void scrollToBottom(float duration = kAutoScrollDefaultTime) {
        setContentOffset({getContentOffset().x, 0}, true, duration);
    }
    // The fraction of the scroll range from the top (vertical) or the left (horizontal), 0..1.
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    // Lays items out in rows of `columns` from the top-left corner, each `cell` big with `gap`
    // between them and around the edge, and sizes the inner container to hold them.
    void fillGrid(const std::vector<Ptr<Node>>& items, int columns, Size cell, Size gap);

    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }
    // A vertical scroll bar on the right edge, a nine-slice of this image that shows the part of
    // the content in view; hidden while everything fits.
    void setScrollBarImage(const std::string& image);
    Node* getScrollBar() const { return bar_.get(); }
    bool isDragging() const { return dragging_; }
    bool isAutoScrolling() const { return autoScrolling_; }
    bool isGliding() const { return gliding_; }

    void onEnter() override;
    void onExit() override;

protected:
    // A point in world space inside the visible rectangle (and inside clipping ancestors).
    bool hitsView(Vec2 world) const;
    // Moves the inner container, bounded by the ends unless out-of-range is allowed.
    void moveInner(Vec2 delta, bool allowOutOfRange);
    void placeInner(Vec2 offset);
    Vec2 clampOffset(Vec2 offset) const;
    bool isOutOfRange() const { return clampOffset(getContentOffset()) != getContentOffset(); }
    Vec2 axisMask() const;
    void fire(EventType type);

    // Hooks for the views built on this one.
    virtual void onOffsetChanged() {}
    // A drag ended (the view had taken the touch over); `velocity` in points per second.
    virtual void onDragReleased(Vec2 velocity);
    // A touch ended at `world` within the drag threshold of its start: a tap on the content.
    virtual void onTapped(Vec2 /*world*/) {}
    virtual void onAutoScrollEnded() {}

    void startAutoScroll(Vec2 target, float duration);
    void stopMotion();

private:
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled();
    void step(float dt);
    void stepGlide(float dt);
    void stepAutoScroll(float dt);
    Vec2 releaseVelocity() const;
    void startDrag(const Touch& touch);
    void takeOverOnceMoved(const Touch& touch);
    bool wheel(Vec2 where, Vec2 delta);

    struct Sample {
        double time;
        Vec2 location;
    };

    void placeScrollBar();

    Ptr<Node> inner_;
    Ptr<Node> bar_;
    Ptr<Node> touchCatcher_;  // drawn after the content, so its listener hears touches first
    Ptr<EventListenerTouchOneByOne> listener_;
    EventCallback callback_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = true, inertia_ = true, touchEnabled_ = true;
    float dragThreshold_ = kDefaultDragThreshold;
    int touchId_ = -1;
    bool dragging_ = false;
    bool tookOver_ = false;  // the touch is the view's alone: the content moved with it
    Vec2 offsetAtTouch_;
    std::vector<Sample> samples_;
    double clock_ = 0;
    bool gliding_ = false;
    Vec2 velocity_;
    bool autoScrolling_ = false;
    Vec2 autoFrom_, autoTo_;
    float autoTime_ = 0, autoDuration_ = 0;
    int wheelId_ = 0;
};

}  // namespace eng
