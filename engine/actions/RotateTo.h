#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

// Turns the node to an angle in degrees (clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    RotateTo(float duration, float degrees);
    static Ptr<RotateTo> create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_, start_ = 0, diff_ = 0;
};

}  // namespace eng
