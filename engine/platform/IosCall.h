#pragma once
// One class-method call into the iOS side, as the native handler receives it. Its listeners are
// already wrapped: calling one delivers the value on the main thread later.
#include <optional>
#include <string>

#include "engine/platform/IosArg.h"

namespace eng {

struct IosCall {
    std::string className;
    std::string methodName;
    std::optional<IosArgs> args;

    // The argument named `name`, or nullptr.
    const IosArg* arg(const std::string& name) const {
        if (!args) return nullptr;
        for (const auto& [n, a] : *args)
            if (n == name) return &a;
        return nullptr;
    }
};

}  // namespace eng
