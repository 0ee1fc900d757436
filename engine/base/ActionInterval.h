#pragma once
#include <algorithm>

#include "engine/base/Action.h"

namespace eng {

// An action spread over its duration. The first step applies t = 0; the last, t = 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0;
        firstTick_ = true;
    }
    bool isDone() const override { return elapsed_ + 1e-6 >= duration_; }
    void step(float dt) override {
        if (firstTick_) {
            firstTick_ = false;
            elapsed_ = 0;
        } else {
            elapsed_ += dt;
        }
        double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
        if (elapsed_ + 1e-6 >= duration_) t = 1.0;
        update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
    }
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    double elapsed_ = 0;
    bool firstTick_ = true;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float) override { update(1); }
    bool isDone() const override { return true; }
};

}  // namespace eng
