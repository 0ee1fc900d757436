#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/actions/InnerActions.h"

namespace eng {

// Runs an action a number of times. Each round restarts the action, so a To-action reads its
// start again and a By-action adds up. Rounds are placed by the total time, so they never drift;
// a frame that covers several rounds completes each of them in turn.
class Repeat : public ActionInterval {
public:
    Repeat(Ptr<FiniteTimeAction> action, unsigned times);
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times) {
        return make<Repeat>(std::move(action), times);
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateTime(double(t) * duration_); }
    void updateTime(double time) override;

private:
    bool finishRound();  // false when the round's end stopped this repeat

    FiniteTimeAction& inner() const { return inner_[0]; }

    InnerActions inner_;  // one action, or none
    unsigned times_;
    unsigned done_ = 0;  // rounds completed
};

}  // namespace eng
