#pragma once
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/InnerActions.h"

namespace eng {

// Runs actions one after another. Time left over when one ends goes to the next in the same
// frame, so a chain of parts ends exactly when its total duration has passed; zero-length parts
// (calls, hides) run in order at their moment, each exactly once. Stopping the sequence stops
// the part that runs.
class Sequence : public ActionInterval {
public:
    explicit Sequence(std::vector<Ptr<FiniteTimeAction>> actions);
    static Ptr<Sequence> create(std::vector<Ptr<FiniteTimeAction>> actions) {
        return make<Sequence>(std::move(actions));
    }
    template <class... A>
    static Ptr<Sequence> create(const Ptr<A>&... actions) {
        return create(std::vector<Ptr<FiniteTimeAction>>{Ptr<FiniteTimeAction>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateTime(double(t) * duration_); }
    void updateTime(double time) override;

private:
    InnerActions parts_;
    std::vector<double> starts_;  // start time of each part
    size_t current_ = 0;
};

}  // namespace eng
