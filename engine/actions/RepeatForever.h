#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/actions/InnerActions.h"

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

    FiniteTimeAction& inner() const { return inner_[0]; }

    InnerActions inner_;  // one action, or none
    double roundTime_ = 0;  // time into the current round
};

}  // namespace eng
