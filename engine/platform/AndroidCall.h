#pragma once
// One static call into the Android side, as the native handler receives it. Its callbacks are
// already wrapped: answering one delivers the text on the main thread later, at most once.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AndroidArg.h"

namespace eng {

struct AndroidCall {
    std::string className;
    std::string methodName;
    std::vector<AndroidArg> args;
    std::optional<std::string> signature;
};

}  // namespace eng
