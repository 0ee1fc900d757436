#pragma once
// Puts the desktop stand-in behind the platform's two bridges: HostActivity behind the Android
// bridge and TorvekOC behind the iOS bridge, sharing one StandinCore. The bridges keep them.
#include <memory>

#include "native/HostActivity.h"
#include "native/StandinContext.h"
#include "native/TorvekOC.h"

namespace eng {
class Platform;
}

struct NativeStandin {
    std::shared_ptr<StandinCore> core;
    std::shared_ptr<HostActivity> hostActivity;
    std::shared_ptr<TorvekOC> torvekOC;

    static NativeStandin make(StandinContext context);
    // Builds the stand-in over the platform's services and installs it behind its bridges.
    static NativeStandin install(eng::Platform& platform);
};
