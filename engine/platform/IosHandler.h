#pragma once
// The code behind the iOS bridge (on the desktop, the stand-in for TorvekOC).
#include "engine/platform/IosCall.h"
#include "engine/platform/NativeResult.h"

namespace eng {

class IosHandler {
public:
    virtual ~IosHandler() = default;
    virtual NativeResult call(const IosCall& call) = 0;
};

}  // namespace eng
