/*
 * Places the target on the line between its starting position and the end, overwriting moves made
 * meanwhile; t beyond 1 carries it past the end.
 */
#include "engine/actions/MoveTo.h"

#include <cmath>

#include "engine/base/Node.h"

namespace eng {

MoveTo::MoveTo(float duration, Vec2 position) : end_(position) { duration_ = duration; }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(std::lerp(start_.x, end_.x, t), std::lerp(start_.y, end_.y, t));
}

}  // namespace eng
