/*
 * Sets the rotation from the starting angle plus a share of the turn, so rounding errors do not
 * build up over frames.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/Node.h"

namespace eng {

RotateBy::RotateBy(float duration, float degrees) : delta_(degrees) { duration_ = duration; }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace eng
