#pragma once
// The platform services guard their callbacks with the engine's one error guard.
#include "engine/core/ErrorGuard.h"

namespace eng {
using CallbackGuard = ErrorGuard;
}  // namespace eng
