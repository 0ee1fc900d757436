#pragma once
// Exponential curves: a slow start or end that gets steep.
#include "engine/actions/Ease.h"

namespace eng {

using EaseExponentialIn = Ease<easing::exponentialIn>;
using EaseExponentialOut = Ease<easing::exponentialOut>;
using EaseExponentialInOut = Ease<easing::exponentialInOut>;

}  // namespace eng
