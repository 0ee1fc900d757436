/*
 * Blends each colour channel separately between the starting colour and the target one.
 */
#include "engine/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Node.h"

namespace eng {
namespace {
uint8_t mix(uint8_t a, uint8_t b, float t) {
    // An overshooting ease can push the blend past a channel's range; the clamp stops bright
    // values from wrapping to dark.
    return static_cast<uint8_t>(std::lround(std::clamp(std::lerp(float(a), float(b), t), 0.f, 255.f)));
}
}  // namespace

TintTo::TintTo(float duration, Color3B color) : to_(color) { duration_ = duration; }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) target_->setColor({mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)});
}

}  // namespace eng
