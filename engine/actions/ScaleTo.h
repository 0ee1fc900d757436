#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

// Scales the node to a scale, uniform or per axis, from its scale at the start.
class ScaleTo : public ActionInterval {
public:
    ScaleTo(float duration, float scaleX, float scaleY);
    static Ptr<ScaleTo> create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }
    static Ptr<ScaleTo> create(float duration, float scaleX, float scaleY) {
        return make<ScaleTo>(duration, scaleX, scaleY);
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

}  // namespace eng
