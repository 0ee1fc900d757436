#pragma once
// What a static call into the native part returns: a success flag and a value.
#include <nlohmann/json.hpp>

namespace eng {

struct NativeResult {
    bool ok = false;
    nlohmann::json value;  // null when the method gives nothing
};

}  // namespace eng
