/*
 * Shifts each colour channel by a share of its signed amount, measured from the starting colour.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Node.h"

namespace eng {
namespace {
uint8_t add(uint8_t base, int16_t delta, float t) {
    // Clamped before the cast, which would wrap: 200 plus 100 gives 255 at t = 1, not 44.
    return static_cast<uint8_t>(std::lround(std::clamp(base + delta * t, 0.f, 255.f)));
}
}  // namespace

TintBy::TintBy(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB)
    : dr_(deltaR), dg_(deltaG), db_(deltaB) {
    duration_ = duration;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    if (target_) target_->setColor({add(from_.r, dr_, t), add(from_.g, dg_, t), add(from_.b, db_, t)});
}

}  // namespace eng
