/*
 * Turns the target along a difference fixed at the start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Node.h"

namespace eng {

RotateTo::RotateTo(float duration, float degrees) : end_(degrees) { duration_ = duration; }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.f);
    diff_ = end_ - start_;
    // From 350 to 10 the difference is -340, which becomes 20, so the node ends at 370.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

}  // namespace eng
