/*
 * Steps the actions bound to nodes and ends them when they are done. Entries own the action lists
 * and a map leads from node to entry, so the two must change together. update() works from copies
 * and looks up its entry and action again around each step, because a step can add, stop or pause
 * actions. Emptied entries stay until dropEmpty(), which is held back while an update runs, nested
 * ones included.
 */
#include "engine/base/ActionManager.h"

#include <algorithm>

#include "engine/core/ErrorGuard.h"
#include "engine/core/Redraw.h"
#include "engine/base/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    // Stopping may release the last reference to nodes that call back in here.
    auto entries = std::move(entries_);
    // The moved list dies at the end of this scope, after the index is empty, so a call back in
    // here finds no entry.
    index_.clear();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(const Ptr<Action>& action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        // `paused` counts only for a new entry; a node that already has one keeps its present
        // state.
        entries_.push_back(std::make_unique<Entry>(Entry{target, {}, paused}));
        e = entries_.back().get();
        index_[target] = e;
    }
    e->actions.push_back(action);
    action->startWithTarget(target);
}

// The local reference keeps the action alive through stop(), and erasing first means that a nested
// search no longer finds it.
void ActionManager::removeAt(Entry& e, size_t index) {
    Ptr<Action> a = e.actions[index];
    e.actions.erase(e.actions.begin() + static_cast<long>(index));
    a->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    Entry* e = find(action->getTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i].get() == action) return removeAt(*e, i);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i]->getTag() == tag) return removeAt(*e, i);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // Going backwards, an erase shifts only actions already looked at.
    for (size_t i = e->actions.size(); i-- > 0;)
        if (i < e->actions.size() && e->actions[i]->getTag() == tag) removeAt(*e, i);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    auto actions = std::move(e->actions);
    e->actions.clear();
    for (auto& a : actions) a->stop();
    if (!updating_) dropEmpty();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    return e ? e->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    ++updating_;
    std::vector<Node*> targets;
    targets.reserve(entries_.size());
    for (auto& e : entries_) targets.push_back(e->target);
    for (Node* target : targets) {
        Entry* e = find(target);
        // An entry emptied earlier in this pass is still indexed, so the empty test must come
        // before the raw pointer is turned into a reference.
        if (!e || e->paused || e->actions.empty()) continue;
        Ptr<Node> hold(target);
        // Actions added by a step are not in this copy and wait for a later update.
        auto actions = e->actions;
        for (auto& a : actions) {
            e = find(target);
            if (!e || e->paused) break;
            auto it = std::find(e->actions.begin(), e->actions.end(), a);
            if (it == e->actions.end()) continue;  // stopped by an earlier callback
            // An action may change anything a frame shows, through setters or not (transitions).
            Redraw::mark();
            ErrorGuard::run([&] { a->step(dt); });
            e = find(target);
            if (!e) break;
            // The position is searched afresh, as the step may have shifted the list or removed
            // the action.
            it = std::find(e->actions.begin(), e->actions.end(), a);
            if (it != e->actions.end() && a->isDone()) removeAt(*e, static_cast<size_t>(it - e->actions.begin()));
        }
    }
    --updating_;
    if (!updating_) dropEmpty();
}

void ActionManager::dropEmpty() {
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_)
        if (e->actions.empty()) {
            index_.erase(e->target);
            dead.push_back(std::move(e));
        }
    std::erase_if(entries_, [](const auto& e) { return !e; });
}

}  // namespace eng
