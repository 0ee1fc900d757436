#pragma once
// Calls the native stand-in's handler so that nothing it throws escapes into the game: an
// exception is reported once and the call answers "no success".
#include <exception>
#include <string>

#include "engine/platform/CallbackGuard.h"
#include "engine/platform/NativeResult.h"

namespace eng {

template <class Handler, class Call>
NativeResult guardedHandlerCall(Handler& handler, const Call& call, const std::string& what) {
    try {
        return handler.call(call);
    } catch (const std::exception& e) {
        CallbackGuard::report(e.what());
    } catch (...) {
        CallbackGuard::report("unknown exception in " + what);
    }
    return {};
}

}  // namespace eng
