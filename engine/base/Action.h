#pragma once
// Base of every action: startWithTarget() binds it to a node, step(dt) advances it each frame and
// update(t) applies progress t from 0 to 1.
#include "engine/base/Ref.h"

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
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

}  // namespace eng
