/*
 * Builds the core first and hands the same pointer to both bridge objects, so scores and login
 * state stay common to them; install() then registers each object as the handler of its platform
 * bridge.
 */
#include "native/NativeStandin.h"

#include "engine/platform/Platform.h"
#include "native/StandinCore.h"

NativeStandin NativeStandin::make(StandinContext context) {
    auto core = std::make_shared<StandinCore>(std::move(context));
    return {core, std::make_shared<HostActivity>(core), std::make_shared<TorvekOC>(core)};
}

NativeStandin NativeStandin::install(eng::Platform& platform) {
    NativeStandin standin = make({platform.mainQueue(), platform.standin(), platform.globals(), platform.http(),
                                  platform.files().writablePath()});
    platform.android().setHandler(standin.hostActivity);
    platform.ios().setHandler(standin.torvekOC);
    return standin;
}
