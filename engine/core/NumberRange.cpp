#include "engine/core/NumberRange.h"

#include <cmath>
#include <limits>

namespace eng {

std::optional<int64_t> NumberRange::whole(double value, int64_t low, int64_t high) {
    double cut = std::trunc(value);
    // high + 1 as a double is exact for every bound used here and keeps 2^63 itself out.
    if (!(cut >= double(low)) || !(cut < double(high) + 1.0)) return std::nullopt;
    auto result = static_cast<int64_t>(cut);
    if (result > high) return std::nullopt;  // a bound beyond a double's 53 bits
    return result;
}

std::optional<float> NumberRange::toFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace eng
