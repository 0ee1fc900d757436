#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// A named event sent by an EventEmitter, with optional data.
struct Event {
    std::string name;
    nlohmann::json data;
};

}  // namespace eng
