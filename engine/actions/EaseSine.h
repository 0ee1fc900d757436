#pragma once
// Sine curves: a gentle start or end.
#include "engine/actions/Ease.h"

namespace eng {

using EaseSineIn = Ease<easing::sineIn>;
using EaseSineOut = Ease<easing::sineOut>;
using EaseSineInOut = Ease<easing::sineInOut>;

}  // namespace eng
