/*
 * Blends opacity between the value read at the start and the target value.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Node.h"

namespace eng {

FadeTo::FadeTo(float duration, uint8_t opacity) : to_(opacity) { duration_ = duration; }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // An overshooting ease can pass t outside 0..1; unclamped, the narrowing cast would wrap.
    float o = std::clamp(std::lerp(float(from_), float(to_), t), 0.f, 255.f);
    target_->setOpacity(static_cast<uint8_t>(std::lround(o)));
}

}  // namespace eng
