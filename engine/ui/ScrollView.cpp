/*
 * Scrolls an inner container beneath a clipped view in answer to touches, the mouse wheel and
 * calls from code. A touch first stops any motion, then moves the content through moveInner() and
 * placeInner(), and on release hands its velocity to onDragReleased(), which starts a glide or a
 * spring back, or reports the end. The scheduled step() advances the glide or the timed scroll and
 * also the clock that dates the touch samples. Offset changes here end in placeInner(), so the
 * scroll bar and the onOffsetChanged() hook keep up with them.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/ErrorGuard.h"
#include "engine/base/Stage.h"
#include "engine/nodes/Scale9Sprite.h"

namespace eng {
namespace {
constexpr float kOutOfRangeResistance = 0.5f;  // a drag past an end moves the content half as far
constexpr float kGlideFriction = 0.95f;         // velocity kept per 1/60 s while gliding
constexpr float kOutOfRangeFriction = 0.6f;     // ... and past an end
constexpr float kStopSpeed = 10;                // points per second below which a glide stops
constexpr float kMaxFlingSpeed = 6000;
constexpr double kSampleWindow = 0.1;           // seconds of movement that make the fling speed

// Starts fast and slows into the target: t = 0.5 gives 1 - 0.125 = 0.875, and t = 1 gives exactly
// 1.
float easeOutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

// Null when there is no Stage, a case each caller tests for.
EventDispatcher* dispatcher() {
    Stage* stage = Stage::find();
    return stage ? &stage->events() : nullptr;
}
}  // namespace

Ptr<ScrollView> ScrollView::create() { return make<ScrollView>(); }

ScrollView::ScrollView() {
    inner_ = make<Node>();
    inner_->setName("innerContainer");
    addChild(inner_);
    touchCatcher_ = make<Node>();
    addChild(touchCatcher_, INT_MAX);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);
    // The view owns the listener, so a strong pointer in these callbacks would form a cycle and
    // keep the view alive for good.
    Weak<ScrollView> self(this);
    listener_->onTouchBegan = [self](Touch& t) {
        auto v = self.lock();
        return v && v->touchBegan(t);
    };
    listener_->onTouchMoved = [self](Touch& t) {
        if (auto v = self.lock()) v->touchMoved(t);
    };
    listener_->onTouchEnded = [self](Touch& t) {
        if (auto v = self.lock()) v->touchEnded(t);
    };
    listener_->onTouchCancelled = [self](Touch&) {
        if (auto v = self.lock()) v->touchCancelled();
    };
}

ScrollView::~ScrollView() {
    if (auto* d = dispatcher()) {
        d->removeEventListener(listener_.get());
        d->removeWheelListener(wheelId_);
    }
}

void ScrollView::onEnter() {
    if (auto* d = dispatcher()) {
        d->addEventListenerWithSceneGraphPriority(listener_, touchCatcher_.get());
        // The id outlives onExit(), so entering the scene again does not add a second wheel
        // listener.
        if (!wheelId_) {
            Weak<ScrollView> self(this);
            wheelId_ = d->addWheelListener(touchCatcher_.get(), [self](Vec2 where, Vec2 delta) {
                auto v = self.lock();
                return v && v->wheel(where, delta);
            });
        }
    }
    ClippingRectangleNode::onEnter();
    Weak<ScrollView> self(this);
    scheduleUpdate([self](float dt) {
        if (auto v = self.lock()) v->step(dt);
    });
}

void ScrollView::onExit() {
    // While touchId_ stays set touchBegan() refuses every new touch, so a touch in progress must
    // not outlive the view's time in the scene.
    touchCancelled();
    ClippingRectangleNode::onExit();
}

void ScrollView::setContentSize(Size s) {
    Size innerBefore = inner_ ? inner_->getContentSize() : Size{};
    ClippingRectangleNode::setContentSize(s);
    setClippingRegion({0, 0, s.width, s.height});
    // Passing the old inner size through again enlarges it to a bigger view if needed and clamps
    // the offset to the new range.
    if (inner_) setInnerContainerSize(innerBefore);
    placeScrollBar();
}

// The top edge of the content stays put in the view unless clamping moves it. With a view 400 high
// and an inner height of 1000 at y = -500, fromTop is -100; growing to 1200 gives y = 400 + 100 -
// 1200 = -700, and the top edge is at 500 both times.
void ScrollView::setInnerContainerSize(Size s) {
    Size view = getContentSize();
    Size before = inner_->getContentSize();
    Vec2 offset = inner_->getPosition();
    float fromTop = view.height - (offset.y + before.height);
    s.width = std::max(s.width, view.width);
    s.height = std::max(s.height, view.height);
    inner_->setContentSize(s);
    placeInner(clampOffset({offset.x, view.height - fromTop - s.height}));
    // placeInner() returns early when the offset is unchanged, yet the new size still alters the
    // bar's length.
    placeScrollBar();
}

void ScrollView::setScrollBarImage(const std::string& image) {
    if (bar_) bar_->removeFromParent();
    bar_ = Scale9Sprite::create(image);
    bar_->setAnchorPoint({1, 0});
    bar_->setName("scrollBar");
    // One below the touch catcher, which has to stay topmost.
    addChild(bar_, INT_MAX - 1);
    placeScrollBar();
}

void ScrollView::placeScrollBar() {
    if (!bar_ || !inner_) return;
    Size view = getContentSize(), in = inner_->getContentSize();
    bar_->setVisible(in.height > view.height);
    if (in.height <= view.height) return;
    // The bar's share of the view equals the view's share of the content, but never under 20
    // points. A view of 400 over 1600 gives a length of 100, at y = 300 when scrolled to the top
    // and y = 0 at the bottom.
    float length = std::max(20.f, view.height * view.height / in.height);
    bar_->setContentSize({bar_->getContentSize().width, length});
    bar_->setPosition(view.width, (view.height - length) * (1 - getScrolledPercentVertical()));
}

// A view of 400 over content of 1000 gives -600. The cap at 0 keeps the minimum from exceeding the
// maximum, which std::clamp requires.
Vec2 ScrollView::getMinOffset() const {
    Size view = getContentSize(), in = inner_->getContentSize();
    return {std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height)};
}

Vec2 ScrollView::axisMask() const {
    switch (direction_) {
        case Direction::VERTICAL: return {0, 1};
        case Direction::HORIZONTAL: return {1, 0};
        case Direction::BOTH: break;
    }
    return {1, 1};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
    Vec2 lo = getMinOffset(), hi = getMaxOffset();
    return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

void ScrollView::placeInner(Vec2 offset) {
    if (offset == inner_->getPosition()) return;
    inner_->setPosition(offset);
    placeScrollBar();
    // Comes last so that the hook sees the new offset. An offset that did not change never reaches
    // it.
    onOffsetChanged();
}

// The target is clamped, so this cannot scroll past an end. An immediate move fires SCROLLING
// alone; an animated one fires SCROLL_ENDED when stepAutoScroll() finishes.
void ScrollView::setContentOffset(Vec2 offset, bool animated, float duration) {
    stopMotion();
    offset = clampOffset(offset);
    if (animated && duration > 0) return startAutoScroll(offset, duration);
    placeInner(offset);
    fire(EventType::SCROLLING);
}

float ScrollView::getScrolledPercentVertical() const {
    float range = -getMinOffset().y;
    // With a range of 600, y = -600 gives 0 and y = -150 gives 450 / 600 = 0.75. The clamp matters
    // while the content is pulled past an end.
    return range <= 0 ? 0 : std::clamp((getContentOffset().y + range) / range, 0.f, 1.f);
}

float ScrollView::getScrolledPercentHorizontal() const {
    float range = -getMinOffset().x;
    return range <= 0 ? 0 : std::clamp(-getContentOffset().x / range, 0.f, 1.f);
}

void ScrollView::fillGrid(const std::vector<Ptr<Node>>& items, int columns, Size cell, Size gap) {
    columns = std::max(columns, 1);
    // Rounds up, so 7 items in 3 columns take (7 + 2) / 3 = 3 rows.
    int rows = (int(items.size()) + columns - 1) / columns;
    Size in{gap.width + columns * (cell.width + gap.width), gap.height + rows * (cell.height + gap.height)};
    setInnerContainerSize(in);
    // Read back because the container may have been enlarged to the view's height; a short grid
    // then still starts at the top.
    float top = inner_->getContentSize().height;
    for (size_t i = 0; i < items.size(); ++i) {
        int r = int(i) / columns, c = int(i) % columns;
        Vec2 lowerLeft{gap.width + c * (cell.width + gap.width), top - (r + 1) * (cell.height + gap.height)};
        Node* item = items[i].get();
        Size s = item->getContentSize();
        Vec2 a = item->isIgnoreAnchorPointForPosition() ? Vec2{} : item->getAnchorPoint();
        // Centres the item in its cell whatever its anchor. With anchor x 0, width 80 and a cell
        // 100 wide, x is 50 - 40 = 10 from the cell's left edge.
        item->setPosition(lowerLeft.x + cell.width / 2 + (a.x - 0.5f) * s.width * item->getScaleX(),
                          lowerLeft.y + cell.height / 2 + (a.y - 0.5f) * s.height * item->getScaleY());
        if (!item->getParent()) inner_->addChild(items[i]);
    }
    jumpToTop();
}

void ScrollView::fire(EventType type) {
    if (!callback_) return;
    // The copy keeps the running function alive if the callback replaces the listener.
    auto callback = callback_;
    ErrorGuard::run([&] { callback(this, type); });
}

// --- touches

bool ScrollView::hitsView(Vec2 world) const {
    Size s = getContentSize();
    if (!Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world))) return false;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* clip = dynamic_cast<const ClippingRectangleNode*>(n);
        if (!clip || !clip->isClippingEnabled()) continue;
        bool inside = clip->getClippingRegion().containsPoint(clip->convertToNodeSpace(world));
        // A normal clip cuts away what lies outside its region, an inverted one what lies inside.
        if (inside == clip->isInverted()) return false;
    }
    return true;
}

bool ScrollView::touchBegan(Touch& touch) {
    // One touch at a time: touchId_ is -1 when none is held.
    if (!touchEnabled_ || touchId_ >= 0 || !isRunning() || !isVisibleInTree() || !hitsView(touch.getLocation()))
        return false;
    touchId_ = touch.getId();
    dragging_ = false;
    tookOver_ = false;
    stopMotion();
    offsetAtTouch_ = getContentOffset();
    samples_ = {{clock_, touch.getLocation()}};
    return true;
}

void ScrollView::moveInner(Vec2 delta, bool allowOutOfRange) {
    Vec2 mask = axisMask();
    delta = {delta.x * mask.x, delta.y * mask.y};
    Vec2 now = getContentOffset();
    Vec2 next = now + delta;
    Vec2 bounded = clampOffset(next);
    if (!allowOutOfRange) {
        next = bounded;
    } else {
        // Past an end the content follows the finger only half as far.
        Vec2 clampedNow = clampOffset(now);
        // The whole step is halved once it crosses an end or starts beyond one, on the way back
        // too. From x = -5 with a maximum of 0, a step of 20 leads to 5, not 15. Each axis is
        // judged separately.
        if (bounded.x != next.x || clampedNow.x != now.x) next.x = now.x + delta.x * kOutOfRangeResistance;
        if (bounded.y != next.y || clampedNow.y != now.y) next.y = now.y + delta.y * kOutOfRangeResistance;
    }
    placeInner(next);
}

void ScrollView::touchMoved(Touch& touch) {
    if (touch.getId() != touchId_) return;
    samples_.push_back({clock_, touch.getLocation()});
    if (samples_.size() > 32) samples_.erase(samples_.begin());
    if (dragging_)
        moveInner(touch.getDelta(), bounce_);
    else
        startDrag(touch);
    if (!dragging_) return;
    takeOverOnceMoved(touch);
    fire(EventType::SCROLLING);
}

// Past the threshold the content catches up with the finger, so a drag moves it by its whole
// length (a page turns on the length of the drag, not on what lay beyond the threshold).
void ScrollView::startDrag(const Touch& touch) {
    Vec2 mask = axisMask();
    Vec2 moved = touch.getLocation() - touch.getStartLocation();
    // Only travel along the scroll axis counts: in a vertical view 30 points sideways and 3 up
    // measure 3, which starts no drag at the default threshold of 8.
    if (std::hypot(moved.x * mask.x, moved.y * mask.y) <= dragThreshold_) return;
    dragging_ = true;
    moveInner(moved, bounce_);
}

// A drag that cannot move the content (at an end without bounce, or with nothing to scroll)
// leaves the touch to the buttons inside.
void ScrollView::takeOverOnceMoved(const Touch& touch) {
    // tookOver_ limits the cancelling to once per touch.
    if (tookOver_ || getContentOffset() == offsetAtTouch_) return;
    tookOver_ = true;
    if (auto* d = dispatcher()) d->cancelClaimsInside(touch.getId(), this, listener_.get());
}

// Averages over the samples of the last kSampleWindow seconds: 30 points in 0.05 s make 600 points
// per second. If the finger rested longer than that before lifting, only the release sample is
// left and the result is zero.
Vec2 ScrollView::releaseVelocity() const {
    if (samples_.size() < 2) return {};
    const Sample& last = samples_.back();
    size_t first = samples_.size() - 1;
    while (first > 0 && last.time - samples_[first - 1].time <= kSampleWindow) --first;
    double dt = last.time - samples_[first].time;
    // Samples taken between two calls of step() carry the same time.
    if (dt <= 0) return {};
    Vec2 v = (last.location - samples_[first].location) * float(1 / dt);
    float speed = std::hypot(v.x, v.y);
    // Scaling both components by one factor keeps the direction.
    if (speed > kMaxFlingSpeed) v = v * (kMaxFlingSpeed / speed);
    return v;
}

void ScrollView::touchEnded(Touch& touch) {
    if (touch.getId() != touchId_) return;
    touchId_ = -1;
    samples_.push_back({clock_, touch.getLocation()});
    if (!dragging_) {
        Vec2 moved = touch.getLocation() - touch.getStartLocation();
        // Both axes are tested here, unlike in startDrag(), so a sideways swipe over a vertical
        // view is neither a drag nor a tap.
        if (std::fabs(moved.x) <= dragThreshold_ && std::fabs(moved.y) <= dragThreshold_) onTapped(touch.getLocation());
        return;
    }
    dragging_ = false;
    tookOver_ = false;
    Vec2 mask = axisMask();
    Vec2 v = releaseVelocity();
    fire(EventType::DRAG_ENDED);
    onDragReleased({v.x * mask.x, v.y * mask.y});
}

void ScrollView::touchCancelled() {
    if (touchId_ < 0) return;
    touchId_ = -1;
    bool wasDragging = dragging_;
    dragging_ = tookOver_ = false;
    // Zero velocity means no glide: the base version springs back or reports SCROLL_ENDED.
    // DRAG_ENDED is not fired for a cancelled touch.
    if (wasDragging) onDragReleased({});
}

void ScrollView::onDragReleased(Vec2 velocity) {
    // A fast release past an end glides first; stepGlide() starts the spring back once it has
    // slowed.
    if (inertia_ && std::hypot(velocity.x, velocity.y) > kStopSpeed) {
        gliding_ = true;
        velocity_ = velocity;
        return;
    }
    if (isOutOfRange()) return startAutoScroll(clampOffset(getContentOffset()), kAutoScrollDefaultTime);
    fire(EventType::SCROLL_ENDED);
}

bool ScrollView::wheel(Vec2 where, Vec2 delta) {
    if (!touchEnabled_ || !isVisibleInTree() || !hitsView(where)) return false;
    stopMotion();
    // Wheel up shows what is above: the content moves down.
    Vec2 step = direction_ == Direction::HORIZONTAL ? Vec2{-(delta.x + delta.y) * kWheelStep, 0}
                                                    : Vec2{-delta.x * kWheelStep, -delta.y * kWheelStep};
    moveInner(step, false);
    fire(EventType::SCROLLING);
    fire(EventType::SCROLL_ENDED);
    return true;
}

// --- motion

void ScrollView::startAutoScroll(Vec2 target, float duration) {
    gliding_ = false;
    autoScrolling_ = true;
    autoFrom_ = getContentOffset();
    autoTo_ = target;
    autoTime_ = 0;
    // The floor keeps stepAutoScroll() from dividing by zero.
    autoDuration_ = std::max(duration, 1e-3f);
}

void ScrollView::stopMotion() {
    gliding_ = false;
    autoScrolling_ = false;
    velocity_ = {};
}

void ScrollView::step(float dt) {
    clock_ += dt;
    if (gliding_) stepGlide(dt);
    else if (autoScrolling_) stepAutoScroll(dt);
}

void ScrollView::stepGlide(float dt) {
    Vec2 before = getContentOffset();
    moveInner(velocity_ * dt, bounce_);
    bool out = isOutOfRange();
    // Against an end without bounce the glide stops in this same step instead of fading out in
    // place.
    if (!bounce_ && getContentOffset() == before) velocity_ = {};
    // Raising to dt * 60 makes the slowing independent of the frame rate: a step of 1/30 s keeps
    // 0.95 squared, about 0.90.
    float keep = std::pow(out ? kOutOfRangeFriction : kGlideFriction, dt * 60);
    velocity_ = velocity_ * keep;
    fire(EventType::SCROLLING);
    if (std::hypot(velocity_.x, velocity_.y) > kStopSpeed) return;
    gliding_ = false;
    if (out) return startAutoScroll(clampOffset(getContentOffset()), kAutoScrollDefaultTime);
    fire(EventType::SCROLL_ENDED);
}

void ScrollView::stepAutoScroll(float dt) {
    autoTime_ += dt;
    float t = std::min(autoTime_ / autoDuration_, 1.f);
    placeInner(autoFrom_ + (autoTo_ - autoFrom_) * easeOutCubic(t));
    fire(EventType::SCROLLING);
    if (t < 1) return;
    // Cleared before the hook and the event, so that either can start a new scroll without it
    // being switched off here.
    autoScrolling_ = false;
    onAutoScrollEnded();
    fire(EventType::SCROLL_ENDED);
}

}  // namespace eng
