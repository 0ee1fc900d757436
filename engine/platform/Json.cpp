#include "engine/platform/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// The parser recurses per level; refuse absurd nesting before it can exhaust the stack.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > Json::kMaxDepth) return true;
        } else if (c == ']' || c == '}') --depth;
    }
    return false;
}

std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<double> parseDouble(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> parseInt(std::string_view text) {
    std::string_view t = trimmed(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return v;
    if (ec == std::errc::result_out_of_range) return std::nullopt;
    // "3.0" or "1e3" still name a whole number.
    auto d = parseDouble(text);
    if (!d || std::floor(*d) != *d) return std::nullopt;
    if (*d < -9.2233720368547758e18 || *d >= 9.2233720368547758e18) return std::nullopt;
    return static_cast<int64_t>(*d);
}

const nlohmann::json* field(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<nlohmann::json> Json::decode(std::string_view text) {
    if (nestsTooDeep(text)) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<nlohmann::ordered_json> Json::decodeOrdered(std::string_view text) {
    if (nestsTooDeep(text)) return std::nullopt;
    auto value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string Json::encode(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::encode(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<int64_t> Json::toInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d) return std::nullopt;
        if (d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (value.is_string()) return parseInt(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> Json::toDouble(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return parseDouble(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<bool> Json::toBool(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    return std::nullopt;
}

std::optional<std::string> Json::toString(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

std::optional<int64_t> Json::getInt(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* v = field(object, key);
    return v ? toInt(*v) : std::nullopt;
}

std::optional<double> Json::getDouble(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* v = field(object, key);
    return v ? toDouble(*v) : std::nullopt;
}

std::optional<bool> Json::getBool(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* v = field(object, key);
    return v ? toBool(*v) : std::nullopt;
}

std::optional<std::string> Json::getString(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* v = field(object, key);
    return v ? toString(*v) : std::nullopt;
}

const nlohmann::json* Json::getObject(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* v = field(object, key);
    return v && v->is_object() ? v : nullptr;
}

const nlohmann::json* Json::getArray(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* v = field(object, key);
    return v && v->is_array() ? v : nullptr;
}

}  // namespace eng
