#pragma once
// Back curves: pull back a little before moving, or overshoot and settle.
#include "engine/actions/Ease.h"

namespace eng {

using EaseBackIn = Ease<easing::backIn>;
using EaseBackOut = Ease<easing::backOut>;
using EaseBackInOut = Ease<easing::backInOut>;

}  // namespace eng
