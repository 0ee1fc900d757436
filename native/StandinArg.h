#pragma once
// How both stand-ins read one argument value the game sent: a text only as a text, a number as a
// number or numeric text, never infinite or NaN.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class StandinArg {
public:
    static std::optional<std::string> text(const nlohmann::json& value);
    static std::optional<double> number(const nlohmann::json& value);
};
