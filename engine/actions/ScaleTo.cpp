/*
 * Blends each axis from the scale read at the start to its end value. ScaleBy relies on the start
 * values being read before it works out its ends.
 */
#include "engine/actions/ScaleTo.h"

#include <cmath>

#include "engine/base/Node.h"

namespace eng {

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : endX_(scaleX), endY_(scaleY) { duration_ = duration; }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(std::lerp(startX_, endX_, t));
    target_->setScaleY(std::lerp(startY_, endY_, t));
}

}  // namespace eng
