#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/core/Types.h"

namespace eng {

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the node along a cubic Bezier curve from where it stands at the start, through the pull
// of two control points, to the end position (all in the parent's space).
class BezierTo : public ActionInterval {
public:
    BezierTo(float duration, const BezierConfig& config);
    static Ptr<BezierTo> create(float duration, const BezierConfig& config) { return make<BezierTo>(duration, config); }
    static Ptr<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
        return make<BezierTo>(duration, BezierConfig{control1, control2, end});
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig config_;
    Vec2 start_;
};

}  // namespace eng
