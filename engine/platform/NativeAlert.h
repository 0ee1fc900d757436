#pragma once
// One native alert as the device service holds it until it is answered.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct NativeAlert {
    uint64_t id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // 1 to 3, in order
};

}  // namespace eng
