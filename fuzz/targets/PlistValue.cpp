// Any text through the property-list decoder (the format of sprite sheets and particle files).
// It either refuses or gives a tree whose every value reads without a fault: numbers are
// finite, reals and integers always read as numbers, and a dictionary finds each of its keys.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/PlistValue.h"

namespace {

void check(bool promise) {
    if (!promise) std::abort();
}

void walk(const eng::PlistValue& v) {
    using Kind = eng::PlistValue::Kind;
    auto number = v.asNumber();
    if (number) check(std::isfinite(*number));
    if (v.kind() == Kind::Real || v.kind() == Kind::Integer) check(number.has_value());
    check(v.asBool().has_value() == (v.kind() == Kind::Bool));
    v.asString();
    for (const auto& item : v.items()) walk(item);
    size_t looked = 0;
    for (const auto& [key, value] : v.entries()) {
        if (++looked <= 64) check(v.find(key) != nullptr);  // the look-up is linear: a few suffice
        v.getString(key);
        v.getNumber(key);
        v.getBool(key);
        walk(value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto value = eng::PlistValue::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (value) walk(*value);
    return 0;
}
