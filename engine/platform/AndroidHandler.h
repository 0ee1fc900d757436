#pragma once
// The code behind the Android bridge (on the desktop, the stand-in for HostActivity). It must not
// answer a callback inside call(); the bridge's wrapping delivers answers later anyway.
#include "engine/platform/AndroidCall.h"
#include "engine/platform/NativeResult.h"

namespace eng {

class AndroidHandler {
public:
    virtual ~AndroidHandler() = default;
    virtual NativeResult call(const AndroidCall& call) = 0;
};

}  // namespace eng
