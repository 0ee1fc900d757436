#pragma once
// Base of every action: startWithTarget() binds it to a node, step(dt) advances it each frame and
// update(t) applies progress t from 0 to 1.
#include <cmath>

#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    virtual void step(float) {}
    virtual void update(float) {}

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // valid while the action runs: a node's actions end before it does
    int tag_ = kInvalidTag;
};

// An action with a duration, which sequences and repeats can combine.
class FiniteTimeAction : public Action {
public:
    // Sixty steps of 1/60 s make a whole second.
    static constexpr double kTimeSlack = 1e-6;

    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

    // Applies the state at `time` seconds after the start. Sequences and repeats drive their
    // parts through this, in double precision, so that boundaries fall on exact frames; a time
    // beyond the duration (an overshooting ease around a sequence) passes through unclamped.
    virtual void updateTime(double time) {
        if (duration_ <= 0 || std::abs(time - duration_) <= kTimeSlack) {
            update(1);
            return;
        }
        update(static_cast<float>(time / duration_));
    }

protected:
    float duration_ = 0;
};

}  // namespace eng
