/*
 * Links nodes into a tree, starts and stops them as they join or leave a running parent, and draws
 * them in order. Setters compare first, then leave marks that later reads and visits use to redo
 * only stale work. Entering goes children first, then the node's own timers, actions and callback;
 * leaving starts with the node's callback and ends with the children. Actions, timers and
 * listeners live in the Stage's managers, keyed by node, so cleanup and destruction must take them
 * out there.
 */
#include "engine/base/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/base/ActionManager.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Stage.h"
#include "engine/base/StillPicture.h"
#include "engine/render/Renderer.h"
#include "engine/core/ErrorGuard.h"

namespace eng {
namespace {
// Arrivals count up across all parents, so a child that is added again gets a higher number and
// draws after siblings of equal z-order.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
uint64_t& revisionCounter() {
    static uint64_t revision = 0;
    return revision;
}
void treeChanged() {
    ++revisionCounter();
    Redraw::mark();
}
Scheduler& scheduler() { return Stage::current().scheduler(); }
ActionManager& actions() { return Stage::current().actions(); }
}  // namespace

Node::Node() = default;

Node::~Node() {
    if (Stage* stage = Stage::find()) {
        stage->actions().removeAllActionsFromTarget(this);
        stage->scheduler().unscheduleAllForTarget(this);
        stage->events().removeEventListenersForTarget(this);
    }
    // Children held elsewhere outlive this node, so their raw back pointer must not be left
    // dangling.
    for (auto& c : children_) c->parent_ = nullptr;
    treeChanged();
}

uint64_t Node::treeRevision() { return revisionCounter(); }

void Node::setPosition(Vec2 p) {
    if (p == position_) return;
    position_ = p;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 a) {
    if (a == anchor_) return;
    anchor_ = a;
    markTransformDirty();
}
void Node::setContentSize(Size s) {
    if (s == size_) return;
    size_ = s;
    markTransformDirty();
}

void Node::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    treeChanged();
    markChanged();
}

AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    transformDirty_ = false;
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        float rad = rotation_ * static_cast<float>(M_PI) / 180.f;
        cs = std::cos(rad), sn = std::sin(rad);
    }
    AffineTransform t;
    // Clockwise rotation in a y-up space.
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    Vec2 ap = getAnchorPointInPoints();
    Vec2 at = ignoreAnchorForPosition_ ? position_ + ap : position_;
    // The translation makes the anchor land on the position. With size 100 x 50, anchor (0.5,
    // 0.5), scale 2 and position (200, 100), ap is (50, 25) and the translation (200 - 100, 100 -
    // 50) = (100, 50); the anchor's x then maps to 2 * 50 + 100 = 200.
    t.tx = at.x - (t.a * ap.x + t.c * ap.y);
    t.ty = at.y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Worked out from the current transforms up the parent chain, not from world_, which is only
    // as fresh as the last visit.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect({0, 0, size_.width, size_.height});
}

uint8_t Node::getDisplayedOpacity() const {
    float o = opacity_ / 255.f;
    const Node* child = this;
    for (const Node* p = parent_; p && child->parent_; child = p, p = p->parent_) {
        // The chain ends at the first ancestor that does not cascade, even if one further up does.
        // Opacity 128 under a cascading parent at 128 gives 128 * 128 / 255 = 64.25, returned as
        // 64.
        if (!p->cascadeOpacity_) break;
        o *= p->opacity_ / 255.f;
    }
    return static_cast<uint8_t>(std::lround(o * 255.f));
}

Color3B Node::getDisplayedColor() const {
    float r = color_.r / 255.f, g = color_.g / 255.f, b = color_.b / 255.f;
    for (const Node* p = parent_; p; p = p->parent_) {
        if (!p->cascadeColor_) break;
        r *= p->color_.r / 255.f;
        g *= p->color_.g / 255.f;
        b *= p->color_.b / 255.f;
    }
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.f)); };
    return {to8(r), to8(g), to8(b)};
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

std::string Node::getTypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Keeps what follows the last ::, so eng::Node becomes Node; if demangling fails, the mangled
    // name goes through the same cut.
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

// --- hierarchy

void Node::addChild(const Ptr<Node>& child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(const Ptr<Node>& child, int zOrder) {
    if (!child || child.get() == this) return;
    // Detaching first keeps a node out of two child lists at once; doing it without cleanup lets
    // its actions, timers and listeners move along.
    if (child->parent_) child->removeFromParent(false);
    insertChild(child, zOrder);
}

void Node::addChild(const Ptr<Node>& child, int zOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(child, zOrder);
}

void Node::addChild(const Ptr<Node>& child, int zOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, zOrder);
}

void Node::insertChild(const Ptr<Node>& child, int zOrder) {
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    children_.push_back(child);
    childrenDirty_ = true;
    treeChanged();
    markChanged();
    // Entering comes last because onEnter may run callbacks, which must find the child already
    // linked. Under a parent that is not running, the child waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(size_t index, bool cleanupChild) {
    Ptr<Node> child = children_[index];  // keeps it alive through its onExit
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    // onExit and cleanup can run code that changes children_, so the index may be stale by now and
    // the child is looked up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    treeChanged();
    markChanged();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return detachChild(i, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeChildByName(const std::string& name, bool cleanupChild) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    // The list is taken out before any callback runs: a child added during an onExit goes into the
    // new, empty list and stays. Each parent link is cut only after onExit and cleanup, so those
    // can still reach the parent.
    auto children = std::move(children_);
    children_.clear();
    treeChanged();
    markChanged();
    for (auto& c : children) {
        if (c->running_) c->onExit();
        if (cleanupChild) c->cleanup();
        c->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    treeChanged();
    markChanged();
    if (parent_) parent_->childrenDirty_ = true;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- lifecycle

void Node::onEnter() {
    // Set before the children enter, so that a child added by a callback is entered at once by
    // insertChild; the running_ test below skips one that has entered already.
    running_ = true;
    Ptr<Node> hold(this);
    // A copy, since callbacks may add or remove children; the parent_ test passes over those
    // removed meanwhile.
    auto children = children_;
    for (auto& c : children)
        if (c->parent_ == this && !c->running_) c->onEnter();
    resume();
    if (onEnterCallback_) ErrorGuard::run(onEnterCallback_);
}

void Node::onEnterTransitionDidFinish() {
    auto children = children_;
    for (auto& c : children)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    Ptr<Node> hold(this);
    if (onExitCallback_) ErrorGuard::run(onExitCallback_);
    pause();
    running_ = false;
    auto children = children_;
    for (auto& c : children)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Stage::current().events().removeEventListenersForTarget(this);
    auto children = children_;
    // Unlike onExit, this also reaches children that are not running: a subtree off the stage can
    // still hold paused timers and actions.
    for (auto& c : children) c->cleanup();
}

// --- actions

Action* Node::runAction(const Ptr<Action>& action) {
    if (!action) return nullptr;
    actions().addAction(action, this, !running_);
    return action.get();
}

void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }
void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

// --- timers

void Node::scheduleUpdate(std::function<void(float)> update, int priority) {
    scheduler().scheduleUpdate(this, priority, std::move(update));
    // A timer set off the stage is paused at once; resume() in onEnter sets it going.
    if (!running_) scheduler().pauseTarget(this);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

TimerHandle Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    return schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

TimerHandle Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                           const std::string& key, TimerMode mode) {
    auto h = scheduler().schedule(std::move(callback), this, interval, repeat, delay, key, mode);
    if (!running_) scheduler().pauseTarget(this);
    return h;
}

TimerHandle Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    return schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// --- drawing

void Node::refreshWorld(const DrawState& parent) const {
    // Raised before use, so names given out start at 2 and stay clear of 0 (unnamed) and 1
    // (identity). A refreshed world gets a new name even if it comes out equal, so nothing cached
    // under the old name matches it.
    static uint64_t nextWorldId = DrawState::kIdentityWorld;
    world_ = parent.world.concat(getNodeToParentTransform());
    // A world made from an unnamed one is made on the spot too.
    worldId_ = parent.worldId != 0 ? ++nextWorldId : 0;
    parentWorldId_ = parent.worldId;
    worldDirty_ = false;
}

void Node::sortChildrenIfNeeded() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

void Node::visitChildren(Renderer& renderer, const DrawState& self, bool below) {
    sortChildrenIfNeeded();
    // Needs sorted children. With z-orders -2, -1, 0, 3 the pass below draws two and stops at 0;
    // the pass above skips those two and draws the rest. The list is walked in place, so a visit
    // must not add or remove children here.
    for (auto& c : children_) {
        if ((c->zOrder_ < 0) != below) {
            if (below) break;  // in draw order those below come first: the rest are above
            continue;
        }
        c->visit(renderer, self);
    }
}

void Node::visit(Renderer& renderer, const DrawState& parent) {
    if (!visible_) return;
    renderer.passCover(this);
    DrawState self = childState(parent);
    // takeChanged() runs only for a node with a picture, and before the drawing, so marks made
    // while drawing count for the next visit. A false from draw() falls back to normal drawing.
    if (picture_ && picture_->draw(renderer, self, *this, takeChanged())) return;
    drawWithChildren(renderer, self);
}

void Node::drawWithChildren(Renderer& renderer, const DrawState& self) {
    if (children_.empty()) return draw(renderer, self);  // most nodes: no children to order
    sortChildrenIfNeeded();
    visitChildren(renderer, self, true);
    draw(renderer, self);
    visitChildren(renderer, self, false);
}

void Node::describe(nlohmann::json&) const {}

void Node::setStillPicture(bool on) {
    if (on == (picture_ != nullptr)) return;
    picture_ = on ? std::make_unique<StillPicture>() : nullptr;
    markChanged();
}

bool Node::isDrawnFromPicture() const { return picture_ && picture_->holdsPicture() && !changed_; }

bool Node::takeChanged() {
    if (!changed_) return false;
    changed_ = false;
    // Each child is asked, with no early exit: a mark left on one would make a later markChanged()
    // beneath it stop there and not reach this node.
    for (auto& c : children_) c->takeChanged();
    return true;
}

}  // namespace eng
