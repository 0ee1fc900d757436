/*
 * Converts argument values through eng::Json and drops infinite or NaN numbers, so callers get a
 * finite number or nothing.
 */
#include "native/StandinArg.h"

#include <cmath>

#include "engine/platform/Json.h"

std::optional<std::string> StandinArg::text(const nlohmann::json& value) { return eng::Json::toString(value); }

std::optional<double> StandinArg::number(const nlohmann::json& value) {
    auto v = eng::Json::toDouble(value);
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}
