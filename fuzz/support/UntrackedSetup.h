#pragma once
// A target's one-time set-up that brings up the Director or the whole game allocates caches that
// live for the whole run, some inside system libraries that never free them (fontconfig). Made
// through untrackedSetup(), they are not reported as leaks at the end of the run.
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define TORVEK_FUZZ_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define TORVEK_FUZZ_LSAN 1
#endif
#endif

#ifdef TORVEK_FUZZ_LSAN
#include <sanitizer/lsan_interface.h>
#endif

template <class Setup>
auto untrackedSetup(Setup&& setup) {
#ifdef TORVEK_FUZZ_LSAN
    __lsan_disable();
    auto made = std::forward<Setup>(setup)();
    __lsan_enable();
    return made;
#else
    return std::forward<Setup>(setup)();
#endif
}
