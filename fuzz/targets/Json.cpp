// Any text through the generic JSON decoder, plain and ordered. Neither throws; both accept the
// same texts, none nesting deeper than the limit, and read them as the same value; what decoded
// encodes to text that decodes to the same value again; the one-value reads never give a number
// that is not finite, and a whole number read from a number is that number.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Json.h"

namespace {

void check(bool promise) {
    if (!promise) std::abort();
}

// Levels of arrays and objects: a scalar is 0, [] is 1.
int depthOf(const nlohmann::json& value) {
    int deepest = 0;
    if (value.is_structured())
        for (const auto& item : value) deepest = std::max(deepest, depthOf(item));
    return value.is_structured() ? deepest + 1 : 0;
}

void readValue(const nlohmann::json& value) {
    if (auto d = eng::Json::toDouble(value)) check(std::isfinite(*d));
    if (auto i = eng::Json::toInt(value)) {
        if (value.is_number()) check(static_cast<double>(*i) == value.get<double>());
        check(eng::Json::toDouble(value).has_value());
    }
    eng::Json::toBool(value);
    eng::Json::toString(value);
}

// The top level and its direct members (deeper values are read the same way).
void readMembers(const nlohmann::json& value) {
    readValue(value);
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            readValue(*it);
            eng::Json::getInt(value, it.key());
            eng::Json::getObject(value, it.key());
            eng::Json::getArray(value, it.key());
        }
    } else if (value.is_array()) {
        for (const auto& item : value) readValue(item);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto plain = eng::Json::decode(text);
    auto ordered = eng::Json::decodeOrdered(text);
    check(plain.has_value() == ordered.has_value());
    if (!plain) return 0;
    check(nlohmann::json(*ordered) == *plain);
    check(depthOf(*plain) <= eng::Json::kMaxDepth);

    auto again = eng::Json::decode(eng::Json::encode(*plain));
    check(again && *again == *plain);
    auto orderedAgain = eng::Json::decodeOrdered(eng::Json::encode(*ordered));
    check(orderedAgain && *orderedAgain == *ordered);
    readMembers(*plain);
    return 0;
}
