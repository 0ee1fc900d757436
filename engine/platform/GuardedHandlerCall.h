#pragma once
// Calls the native stand-in's handler so that nothing it throws escapes into the game: an
// exception is reported once and the call answers "no success".
#include <string>

#include "engine/platform/CallbackGuard.h"
#include "engine/platform/NativeResult.h"

namespace eng {

template <class Handler, class Call>
NativeResult guardedHandlerCall(Handler& handler, const Call& call, const std::string& what) {
    return CallbackGuard::call([&] { return handler.call(call); }, NativeResult{}, what);
}

}  // namespace eng
