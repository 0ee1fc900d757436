#pragma once
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/InnerActions.h"

namespace eng {

// Runs actions together; it lasts as long as the longest. Shorter parts hold their end state
// until the spawn ends; zero-length parts run once, at the start.
class Spawn : public ActionInterval {
public:
    explicit Spawn(std::vector<Ptr<FiniteTimeAction>> actions);
    static Ptr<Spawn> create(std::vector<Ptr<FiniteTimeAction>> actions) { return make<Spawn>(std::move(actions)); }
    template <class... A>
    static Ptr<Spawn> create(const Ptr<A>&... actions) {
        return create(std::vector<Ptr<FiniteTimeAction>>{Ptr<FiniteTimeAction>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateTime(double(t) * duration_); }
    void updateTime(double time) override;

private:
    InnerActions parts_;  // a part that has ended no longer runs
};

}  // namespace eng
