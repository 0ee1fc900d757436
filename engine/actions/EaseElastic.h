#pragma once
// Elastic curves: the motion springs past its end (or start) and swings back; the period
// (default 0.3) sets how fast it swings.
#include "engine/actions/Ease.h"

namespace eng {

using EaseElasticIn = Ease<easing::elasticIn>;
using EaseElasticOut = Ease<easing::elasticOut>;
using EaseElasticInOut = Ease<easing::elasticInOut>;

}  // namespace eng
