#pragma once
#include "engine/actions/ScaleTo.h"

namespace eng {

// Multiplies the node's scale at the start by a factor, uniform or per axis.
class ScaleBy : public ScaleTo {
public:
    ScaleBy(float duration, float byX, float byY) : ScaleTo(duration, byX, byY), byX_(byX), byY_(byY) {}
    static Ptr<ScaleBy> create(float duration, float by) { return make<ScaleBy>(duration, by, by); }
    static Ptr<ScaleBy> create(float duration, float byX, float byY) { return make<ScaleBy>(duration, byX, byY); }

    void startWithTarget(Node* target) override {
        ScaleTo::startWithTarget(target);
        endX_ = startX_ * byX_;
        endY_ = startY_ * byY_;
    }

private:
    float byX_, byY_;
};

}  // namespace eng
