#pragma once
// The inner actions of a sequence, spawn or repeat: which of them run, and a count of the outer
// action's starts and stops, so that an inner action whose callback stops or restarts the outer
// one is noticed.
#include <vector>

#include "engine/base/Action.h"

namespace eng {

class InnerActions {
public:
    explicit InnerActions(std::vector<Ptr<FiniteTimeAction>> actions);  // empty entries are left out

    size_t size() const { return actions_.size(); }
    bool empty() const { return actions_.empty(); }
    FiniteTimeAction& operator[](size_t i) const { return *actions_[i]; }
    const Ptr<FiniteTimeAction>& at(size_t i) const { return actions_[i]; }

    // The outer action starts: none of the inner ones runs yet.
    void outerStarted();
    // The outer action stops: so does every inner one that runs.
    void outerStopped();
    // Changes on every start and stop of the outer action.
    unsigned run() const { return run_; }

    void start(size_t i, Node* target);
    void stop(size_t i);
    bool isRunning(size_t i) const { return running_[i]; }

private:
    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<bool> running_;
    unsigned run_ = 0;
};

}  // namespace eng
