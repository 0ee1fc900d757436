/*
 * Tracks which inner actions run and counts outer starts and stops, so callers can compare counts
 * around a callback.
 */
#include "engine/actions/InnerActions.h"

#include <algorithm>

namespace eng {

InnerActions::InnerActions(std::vector<Ptr<FiniteTimeAction>> actions) {
    for (auto& a : actions)
        if (a) actions_.push_back(std::move(a));
    running_.assign(actions_.size(), false);
}

void InnerActions::outerStarted() {
    ++run_;
    std::fill(running_.begin(), running_.end(), false);
}

void InnerActions::outerStopped() {
    ++run_;
    for (size_t i = 0; i < actions_.size(); ++i) stop(i);
}

void InnerActions::start(size_t i, Node* target) {
    actions_[i]->startWithTarget(target);
    running_[i] = true;
}

void InnerActions::stop(size_t i) {
    if (!running_[i]) return;
    // Cleared before the call, so a nested stop of the same entry returns early.
    running_[i] = false;
    actions_[i]->stop();
}

}  // namespace eng
