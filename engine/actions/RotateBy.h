#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

// Turns the node by an angle in degrees (clockwise for positive angles).
class RotateBy : public ActionInterval {
public:
    RotateBy(float duration, float degrees);
    static Ptr<RotateBy> create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_, start_ = 0;
};

}  // namespace eng
