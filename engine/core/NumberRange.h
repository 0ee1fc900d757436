#pragma once
// Numbers from files and command lines are checked against their range before a cast: a cast of
// a value that does not fit is undefined behaviour.
#include <cstdint>
#include <optional>

namespace eng {

class NumberRange {
public:
    // The value cut to a whole number, when that lies in [low, high]; nothing otherwise (NaN too).
    static std::optional<int64_t> whole(double value, int64_t low, int64_t high);
    // The value as a float, when it is finite and within a float's range.
    static std::optional<float> toFloat(double value);
};

}  // namespace eng
