/*
 * Moves a node along a cubic Bezier curve: startWithTarget records the starting point, and each
 * update blends it with the three configured points at progress t.
 */
#include "engine/actions/BezierTo.h"

#include "engine/base/Node.h"

namespace eng {
namespace {
// The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierTo::BezierTo(float duration, const BezierConfig& config) : config_(config) { duration_ = duration; }

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (!target_) return;
    const auto& c = config_;
    target_->setPosition(bezierAt(start_.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                         bezierAt(start_.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
}

}  // namespace eng
