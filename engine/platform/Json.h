#pragma once
// JSON helpers that never throw into their callers. Outside input (files, HTTP replies, native
// answers) is read strictly: a value of the wrong kind reads as missing. A number may also come
// as numeric text ("42", "-3.5"); nothing else is converted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class Json {
public:
    // Nothing for text that is not one JSON value, or nests deeper than kMaxDepth.
    static std::optional<nlohmann::json> decode(std::string_view text);
    // The same, keeping the keys of objects in the order the text has them.
    static std::optional<nlohmann::ordered_json> decodeOrdered(std::string_view text);
    // The same value with ordered objects, keys in the source's (sorted) order; linear in its size.
    static nlohmann::ordered_json toOrdered(const nlohmann::json& value);
    // Compact JSON text; invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string encode(const nlohmann::json& value);
    static std::string encode(const nlohmann::ordered_json& value);  // keys in insertion order

    // Reads of one value.
    static std::optional<int64_t> toInt(const nlohmann::json& value);  // whole numbers only
    static std::optional<double> toDouble(const nlohmann::json& value);
    static std::optional<bool> toBool(const nlohmann::json& value);
    static std::optional<std::string> toString(const nlohmann::json& value);

    // Reads of one field of an object; a missing field, or a value that is not an object, is
    // missing. The pointers point into `object` and are valid while it is unchanged.
    static std::optional<int64_t> getInt(const nlohmann::json& object, std::string_view key);
    static std::optional<double> getDouble(const nlohmann::json& object, std::string_view key);
    static std::optional<bool> getBool(const nlohmann::json& object, std::string_view key);
    static std::optional<std::string> getString(const nlohmann::json& object, std::string_view key);
    static const nlohmann::json* getObject(const nlohmann::json& object, std::string_view key);
    static const nlohmann::json* getArray(const nlohmann::json& object, std::string_view key);

    static constexpr int kMaxDepth = 256;
};

}  // namespace eng
