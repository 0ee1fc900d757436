#pragma once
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
    bool isDone() const override { return elapsed_ + kTimeSlack >= duration_; }
    void step(float dt) override {
        if (firstTick_) {
            firstTick_ = false;
            elapsed_ = 0;
        } else {
            elapsed_ += dt;
        }
        updateTime(elapsed_ + kTimeSlack >= duration_ ? duration_ : elapsed_);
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
