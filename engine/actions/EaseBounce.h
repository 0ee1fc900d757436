#pragma once
// Bounce curves: the motion ends (or starts) bouncing like a dropped ball.
#include "engine/actions/Ease.h"

namespace eng {

using EaseBounceIn = Ease<easing::bounceIn>;
using EaseBounceOut = Ease<easing::bounceOut>;
using EaseBounceInOut = Ease<easing::bounceInOut>;

}  // namespace eng
