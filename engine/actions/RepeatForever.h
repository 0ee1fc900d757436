#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

// Runs an action again and again until it is stopped. Time left over at the end of a round goes
// into the next, so a steady turn stays steady; a frame that covers several rounds completes
// each. A zero-length action runs once a frame.
class RepeatForever : public ActionInterval {
public:
    explicit RepeatForever(Ptr<FiniteTimeAction> action);
    static Ptr<RepeatForever> create(Ptr<FiniteTimeAction> action) { return make<RepeatForever>(std::move(action)); }

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float t) override;

private:
    bool restart();  // false when the round's end stopped this action

    Ptr<FiniteTimeAction> inner_;
    double roundTime_ = 0;  // time into the current round
    bool innerStarted_ = false;
    unsigned run_ = 0;
};

}  // namespace eng
