/*
 * Turns SDL input into touch, back key, wheel and text calls on listeners bound to nodes.
 * touchDown() asks touch listeners from front to back and records those that claim the touch;
 * deliver() sends the later phases to these alone. Front order comes from numbering the node trees
 * as they are drawn. Listener lists, order snapshots and active touches share their entries, so a
 * loop already under way sees the `removed` flag. That flag must be tested before an entry's node
 * is read.
 */
#include "engine/base/EventDispatcher.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/base/TextInputTarget.h"
#include "engine/core/ErrorGuard.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
// Numbers the nodes of a tree in the order they are drawn: children below zero, the node, the rest.
void numberInDrawOrder(Node* node, bool includeHidden, std::unordered_map<const Node*, size_t>& order) {
    // A hidden node takes its whole subtree with it: none of it gets a number, and inFrontOrder()
    // drops listeners without one.
    if (!includeHidden && !node->isVisible()) return;
    node->sortAllChildren();
    const auto& children = node->getChildren();
    for (auto& c : children)
        if (c->getLocalZOrder() < 0) numberInDrawOrder(c.get(), includeHidden, order);
    // The size is read before the node goes in, so numbers run from 0 without gaps. A root with
    // leaf children at z -1 and z 2 gives 0 to the first, 1 to itself and 2 to the other.
    size_t index = order.size();
    order[node] = index;
    for (auto& c : children)
        if (c->getLocalZOrder() >= 0) numberInDrawOrder(c.get(), includeHidden, order);
}

Node* rootOf(Node* n) {
    while (n->getParent()) n = n->getParent();
    return n;
}

template <class Fn, class... Args>
void runGuarded(const Fn& fn, Args&... args) {
    if (!fn) return;
    auto copy = fn;  // the callback may replace or drop itself
    ErrorGuard::run([&] { copy(args...); });
}
}  // namespace

// --- registration

void EventDispatcher::setOverlayRoot(Node* overlay) { overlayRoot_ = overlay; }
void EventDispatcher::setSceneRoot(Scene* scene) { sceneRoot_ = scene; }

void EventDispatcher::addEventListenerWithSceneGraphPriority(const Ptr<EventListenerTouchOneByOne>& listener,
                                                             Node* node) {
    if (!listener || !node) return;
    for (auto& e : touchListeners_)
        if (e->listener == listener) return;
    touchListeners_.push_back(std::make_shared<TouchEntry>(TouchEntry{listener, node, ++seq_}));
}

void EventDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
    std::erase_if(touchListeners_, [&](const auto& e) {
        if (e->listener.get() != listener) return false;
        // Erasing drops only the list's share of the entry. Touch claims and snapshots may still
        // hold it, and the flag makes them skip it.
        e->removed = true;
        return true;
    });
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto drop = [node](auto& list) {
        std::erase_if(list, [node](const auto& e) {
            if (e->node != node) return false;
            e->removed = true;
            // The entry can outlive the node in a snapshot or a claim, so the pointer is cleared
            // here.
            e->node = nullptr;
            return true;
        });
    };
    drop(touchListeners_);
    drop(backListeners_);
    drop(wheelListeners_);
}

int EventDispatcher::addBackKeyListener(Node* node, std::function<void()> onBack) {
    if (!node || !onBack) return 0;
    int id = ++nextBackId_;
    backListeners_.push_back(std::make_shared<BackKeyEntry>(BackKeyEntry{id, node, std::move(onBack), ++seq_}));
    return id;
}

void EventDispatcher::removeBackKeyListener(int id) {
    std::erase_if(backListeners_, [id](const auto& e) {
        if (e->id != id) return false;
        e->removed = true;
        return true;
    });
}

int EventDispatcher::addWheelListener(Node* node, WheelHandler onWheel) {
    if (!node || !onWheel) return 0;
    // Back and wheel listeners draw ids from one counter, so an id belongs to one list only; 0
    // means the listener was refused.
    int id = ++nextBackId_;
    wheelListeners_.push_back(std::make_shared<WheelEntry>(WheelEntry{id, node, std::move(onWheel), ++seq_}));
    return id;
}

void EventDispatcher::removeWheelListener(int id) {
    std::erase_if(wheelListeners_, [id](const auto& e) {
        if (e->id != id) return false;
        e->removed = true;
        return true;
    });
}

// --- order

bool EventDispatcher::inputBlocked() const {
    // While the scene at the root takes the outgoing scene, new touches, back keys and wheel turns
    // are dropped. Moves and ups skip this test, so a touch begun earlier can still end.
    Ptr<Scene> running = sceneRoot_.lock();
    return running && running->takesOutgoingScene();
}

const EventDispatcher::DrawOrder& EventDispatcher::drawOrderOf(Node* root, bool includeHidden) {
    // Numberings hold for one tree revision; a change drops them all, and trees are numbered again
    // on demand.
    if (numberedRevision_ != Node::treeRevision()) {
        numbered_.clear();
        numberedRevision_ = Node::treeRevision();
    }
    for (const auto& tree : numbered_)
        if (tree.root == root && tree.includeHidden == includeHidden) return tree.order;
    NumberedTree& tree = numbered_.emplace_back(NumberedTree{root, includeHidden, {}});
    numberInDrawOrder(root, includeHidden, tree.order);
    return tree.order;
}

// Gives a snapshot of the live entries, front-most first. The copy lets callbacks add or remove
// listeners while the caller loops, so the caller must test `removed` again before each call.
template <class Entry>
std::vector<std::shared_ptr<Entry>> EventDispatcher::inFrontOrder(const std::vector<std::shared_ptr<Entry>>& entries,
                                                                  bool needVisible) {
    Ptr<Node> overlay = overlayRoot_.lock();
    Ptr<Scene> scene = sceneRoot_.lock();
    // A missing overlay or scene leaves a null slot that matches no root, so ranks 0 and 1 stay
    // fixed. Other roots are appended as they turn up and rank behind.
    std::vector<Node*> roots = {overlay.get(), scene.get()};  // their index is their rank: overlay first
    std::vector<const DrawOrder*> orders(roots.size(), nullptr);

    struct Ranked {
        std::shared_ptr<Entry> entry;
        size_t root, draw;
    };
    std::vector<Ranked> ranked;
    for (const auto& e : entries) {
        if (e->removed || !e->node->isRunning() || (needVisible && !e->node->isVisibleInTree())) continue;
        Node* root = rootOf(e->node);
        size_t r = std::find(roots.begin(), roots.end(), root) - roots.begin();
        if (r == roots.size()) {
            roots.push_back(root);
            orders.push_back(nullptr);
        }
        if (!orders[r]) orders[r] = &drawOrderOf(root, !needVisible);
        auto it = orders[r]->find(e->node);
        if (it == orders[r]->end()) continue;
        ranked.push_back({e, r, it->second});
    }
    // Front-most first; listeners of one node in the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        // A higher draw number lies on top, hence the greater-than. Overlay node 0 comes before
        // scene nodes 9 and 4, in that order.
        return a.root != b.root ? a.root < b.root : a.draw > b.draw;
    });
    std::vector<std::shared_ptr<Entry>> out;
    out.reserve(ranked.size());
    for (auto& r : ranked) out.push_back(std::move(r.entry));
    return out;
}

// --- touches

void EventDispatcher::touchDown(int id, Vec2 designPoint) {
    if (inputBlocked()) return;
    if (touches_.count(id)) touchCancel(id);  // a second down without an up ends the first
    auto touch = std::make_shared<Touch>(id, designPoint);
    touches_[id] = ActiveTouch{touch, {}};
    for (auto& e : inFrontOrder(touchListeners_, true)) {
        if (e->removed || !e->listener->isEnabled() || !e->listener->onTouchBegan) continue;
        if (!e->node->isRunning() || !e->node->isVisibleInTree()) continue;  // changed by an earlier listener
        Ptr<Node> hold(e->node);
        Ptr<EventListenerTouchOneByOne> listener = e->listener;
        bool claimed = false;
        auto began = listener->onTouchBegan;
        ErrorGuard::run([&] { claimed = began(*touch); });
        if (!claimed) continue;
        auto it = touches_.find(id);
        // Comparing the touch object as well tells this touch from a new one that the callback
        // began under the same id.
        if (it == touches_.end() || it->second.touch != touch) return;  // ended from inside the callback
        if (!e->removed) it->second.claimers.push_back(e);
        if (listener->isSwallowTouches()) break;
    }
    // A touch that no listener claimed is forgotten, so its moves and its up return at once in
    // deliver().
    auto it = touches_.find(id);
    if (it != touches_.end() && it->second.touch == touch && it->second.claimers.empty()) touches_.erase(it);
}

void EventDispatcher::touchMove(int id, Vec2 designPoint) { deliver(id, Phase::Moved, &designPoint); }
void EventDispatcher::touchUp(int id, Vec2 designPoint) { deliver(id, Phase::Ended, &designPoint); }
void EventDispatcher::touchCancel(int id) { deliver(id, Phase::Cancelled, nullptr); }

void EventDispatcher::cancelAllTouches() {
    std::vector<int> ids;
    for (auto& [id, t] : touches_) ids.push_back(id);
    for (int id : ids) touchCancel(id);
}

bool EventDispatcher::stillClaims(int id, const std::shared_ptr<TouchEntry>& entry) const {
    auto it = touches_.find(id);
    if (it == touches_.end()) return false;
    const auto& live = it->second.claimers;
    return std::find(live.begin(), live.end(), entry) != live.end();
}

// Takes the touch away from claimers at or below `ancestor`, apart from `keep` and listeners that
// keep their touch when scrolled. The touch itself stays active for those that still claim it.
void EventDispatcher::cancelClaimsInside(int id, const Node* ancestor, const EventListenerTouchOneByOne* keep) {
    auto it = touches_.find(id);
    if (it == touches_.end() || !ancestor) return;
    auto inside = [ancestor](const Node* n) {
        for (; n; n = n->getParent())
            if (n == ancestor) return true;
        return false;
    };
    std::vector<std::shared_ptr<TouchEntry>> cancelled;
    auto touch = it->second.touch;
    std::erase_if(it->second.claimers, [&](const std::shared_ptr<TouchEntry>& e) {
        if (e->removed || e->listener.get() == keep || e->listener->keepsTouchWhenScrolled() || !inside(e->node))
            return false;
        cancelled.push_back(e);
        return true;
    });
    // The claims are gone before the callbacks run, so a move sent from inside one no longer
    // reaches these listeners. From here on `it` may be invalid; the touch and the cancelled
    // entries are held locally.
    for (auto& e : cancelled) {
        if (e->removed || !e->node->isRunning()) continue;
        Ptr<Node> hold(e->node);
        Ptr<EventListenerTouchOneByOne> listener = e->listener;
        runGuarded(listener->onTouchCancelled, *touch);
    }
}

void EventDispatcher::deliver(int id, Phase phase, const Vec2* location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    auto touch = it->second.touch;
    auto claimers = it->second.claimers;
    // An ended touch leaves the map before its callbacks, so a nested cancel of the same id finds
    // nothing and sends no second end. The copied claimers still receive this one.
    if (phase != Phase::Moved) touches_.erase(it);
    if (location) touch->moveTo(*location);
    for (auto& e : claimers) {
        if (e->removed || !e->node->isRunning() || !e->listener->isEnabled()) continue;
        // Only a move can ask this: for an end the map slot is already gone, and the answer would
        // turn every claimer away.
        if (phase == Phase::Moved && !stillClaims(id, e)) continue;  // cancelled by an earlier claimer
        Ptr<Node> hold(e->node);
        Ptr<EventListenerTouchOneByOne> listener = e->listener;
        switch (phase) {
            case Phase::Moved: runGuarded(listener->onTouchMoved, *touch); break;
            case Phase::Ended: runGuarded(listener->onTouchEnded, *touch); break;
            case Phase::Cancelled: runGuarded(listener->onTouchCancelled, *touch); break;
        }
    }
}

// --- back key

void EventDispatcher::backKey() {
    if (inputBlocked()) return;
    // Listeners on hidden nodes are included as long as the node runs, and one press goes on
    // through the whole list.
    for (auto& e : inFrontOrder(backListeners_, false)) {
        if (e->removed || !e->node->isRunning()) continue;
        Ptr<Node> hold(e->node);
        runGuarded(e->onBack);
    }
}

// --- SDL

int EventDispatcher::fingerTouchId(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // A new finger gets the lowest free number from 1, since the mouse uses 0. With 1 and 2 down,
    // lifting 1 gives the next finger 1 again.
    std::set<int> used;
    for (auto& [f, id] : fingers_) used.insert(id);
    int id = 1;
    while (used.count(id)) ++id;
    fingers_[finger] = id;
    return id;
}

// --- wheel and text

bool EventDispatcher::mouseWheel(Vec2 designPoint, Vec2 delta) {
    if (inputBlocked()) return false;
    for (auto& e : inFrontOrder(wheelListeners_, true)) {
        if (e->removed || !e->node->isRunning()) continue;
        Ptr<Node> hold(e->node);
        auto handler = e->onWheel;
        bool taken = false;
        ErrorGuard::run([&] { taken = handler(designPoint, delta); });
        if (taken) return true;
    }
    return false;
}

void EventDispatcher::setTextFocus(Node* target) {
    // A null or non-text target is ignored and leaves the present focus alone; clearTextFocus() is
    // the way to drop it.
    if (!dynamic_cast<TextInputTarget*>(target)) return;
    Ptr<Node> previous = textFocus_.lock();
    if (previous.get() == target) return;
    // The new focus is set before the old target hears of its loss, so a clearTextFocus() that
    // names the old target from inside focusLost() leaves the new focus in place.
    textFocus_ = Weak<Node>(target);
    if (previous)
        if (auto* t = dynamic_cast<TextInputTarget*>(previous.get())) ErrorGuard::run([&] { t->focusLost(); });
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void EventDispatcher::clearTextFocus(const Node* target) {
    Ptr<Node> current = textFocus_.lock();
    if (!current || (target && current.get() != target)) return;
    // The focus is cleared and text input stopped before focusLost(), so a callback that sets a
    // new focus leaves text input on.
    textFocus_ = Weak<Node>();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    if (auto* t = dynamic_cast<TextInputTarget*>(current.get())) ErrorGuard::run([&] { t->focusLost(); });
}

Node* EventDispatcher::getTextFocus() const { return textFocus_.lock().get(); }

namespace {
// The focused target, held for the length of one call.
template <class Fn>
bool withTextTarget(const Weak<Node>& focus, const Fn& fn) {
    Ptr<Node> node = focus.lock();
    auto* target = dynamic_cast<TextInputTarget*>(node.get());
    // A focused node that is not running gets no text but keeps the focus. The result true means
    // that a target was called, not that it accepted the text.
    if (!target || !node->isRunning()) return false;
    ErrorGuard::run([&] { fn(*target); });
    return true;
}
}  // namespace

bool EventDispatcher::typeText(const std::string& utf8) {
    return withTextTarget(textFocus_, [&](TextInputTarget& t) { t.insertText(utf8); });
}
void EventDispatcher::composeText(const std::string& utf8) {
    withTextTarget(textFocus_, [&](TextInputTarget& t) { t.setCompositionText(utf8); });
}
void EventDispatcher::textBackspace() {
    withTextTarget(textFocus_, [](TextInputTarget& t) { t.deleteBackward(); });
}
void EventDispatcher::textReturn() {
    withTextTarget(textFocus_, [](TextInputTarget& t) { t.submit(); });
}

void EventDispatcher::handleSdlEvent(const SDL_Event& ev, const Renderer& renderer) {
    // With a logical size set, SDL already gives mouse positions in frame pixels and finger
    // positions as fractions of the frame.
    auto fingerPoint = [&] {
        return renderer.toDesign(ev.tfinger.x * renderer.frameWidth(), ev.tfinger.y * renderer.frameHeight());
    };
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a finger as a mouse with the id SDL_TOUCH_MOUSEID; skipping
            // those keeps one finger from becoming two touches.
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                touchDown(0, renderer.toDesign(float(ev.button.x), float(ev.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID && (ev.motion.state & SDL_BUTTON_LMASK) && isTouchActive(0))
                touchMove(0, renderer.toDesign(float(ev.motion.x), float(ev.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                touchUp(0, renderer.toDesign(float(ev.button.x), float(ev.button.y)));
            break;
        case SDL_FINGERDOWN:
            // The finger gets its number even when touchDown() drops the touch; later moves then
            // find no active touch under that number and do nothing.
            touchDown(fingerTouchId(ev.tfinger.fingerId, true), fingerPoint());
            break;
        case SDL_FINGERMOTION: {
            int id = fingerTouchId(ev.tfinger.fingerId, false);
            if (id > 0) touchMove(id, fingerPoint());
            break;
        }
        case SDL_FINGERUP: {
            int id = fingerTouchId(ev.tfinger.fingerId, false);
            fingers_.erase(ev.tfinger.fingerId);
            if (id > 0) touchUp(id, fingerPoint());
            break;
        }
        case SDL_KEYUP:
            // A held key repeats its key-down, so the back key acts on release and fires once,
            // while backspace below acts on key-down and repeats.
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) backKey();
            break;
        case SDL_KEYDOWN:
            if (ev.key.keysym.sym == SDLK_BACKSPACE) textBackspace();
            if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) textReturn();
            break;
        case SDL_TEXTINPUT:
            typeText(ev.text.text);
            break;
        case SDL_TEXTEDITING:
            composeText(ev.edit.text);
            break;
        case SDL_MOUSEWHEEL: {
#if SDL_VERSION_ATLEAST(2, 26, 0)
            int mx = ev.wheel.mouseX, my = ev.wheel.mouseY;
#else
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
#endif
            // A flipped wheel reports opposite signs, so a flipped y of -1 becomes 1 here and
            // handlers see one convention.
            float dir = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            mouseWheel(renderer.toDesign(float(mx), float(my)), {dir * float(ev.wheel.x), dir * float(ev.wheel.y)});
            break;
        }
        default:
            break;
    }
}

}  // namespace eng
