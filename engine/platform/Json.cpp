/*
 * Decodes, encodes and reads JSON, turning failures into empty optionals or null pointers. Both
 * decoders scan the nesting depth first and only then parse; the ordered one feeds parser events
 * to a builder that keeps a stack of open containers. The keyed getters look up a field and pass
 * it to the matching single-value reader, so a missing field and one of the wrong kind give the
 * same answer. Numeric text goes through two parsers that must consume the whole trimmed string.
 */
#include "engine/platform/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {
namespace {

// The parser recurses per level; refuse absurd nesting before it can exhaust the stack.
bool nestsTooDeep(std::string_view text) {
    // Counts brackets outside strings only, so "[[[" inside a string adds no depth. Mismatched
    // brackets are left for the parser to reject.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // With a limit of 256, the 256th open bracket passes and the 257th is refused.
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
    // from_chars accepts a minus sign but not a leading plus.
    if (text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Trailing characters fail, so "12px" gives nothing. The finite test is needed because
    // from_chars also reads "inf" and "nan".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> parseInt(std::string_view text) {
    std::string_view t = trimmed(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    // The integer parse is tried first because a double cannot hold every whole number above 2^53
    // exactly.
    int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return v;
    // Digits too large for int64_t stop here instead of being rounded through a double.
    if (ec == std::errc::result_out_of_range) return std::nullopt;
    // "3.0" or "1e3" still name a whole number.
    auto d = parseDouble(text);
    // For "1e3" the integer parse stops at the 'e', so the text is read again as 1000.0 and
    // accepted; "3.5" fails the floor test.
    if (!d || std::floor(*d) != *d) return std::nullopt;
    // The bound is 2^63 as a double. -2^63 fits in int64_t but +2^63 does not, hence < on one side
    // and >= on the other; casting a value outside the range would be undefined.
    if (*d < -9.2233720368547758e18 || *d >= 9.2233720368547758e18) return std::nullopt;
    return static_cast<int64_t>(*d);
}

// Builds an ordered value in one pass. The ordered map searches its members on every keyed
// insert, which makes parsing an object with many keys quadratic; here members are appended, and
// a repeated key replaces the earlier value in its place, as the parser does.
class OrderedBuilder : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    using Value = nlohmann::ordered_json;

    Value take() { return std::move(root_); }

    bool null() override { return put(Value()); }
    bool boolean(bool v) override { return put(Value(v)); }
    bool number_integer(number_integer_t v) override { return put(Value(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(Value(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(Value(v)); }
    bool string(string_t& v) override { return put(Value(std::move(v))); }
    bool binary(binary_t& v) override { return put(Value::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool key(string_t& k) override {
        // The key waits in its own object's entry until the value is complete. A nested container
        // gets a separate entry, so its keys do not overwrite this one.
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override { return close(); }
    // Returning false makes sax_parse report failure, and the half-built value is then dropped.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Open {
        Value value;
        std::unordered_map<std::string, size_t> index;  // member name -> place
        std::string key;
    };

    bool open(Value empty) {
        open_.push_back({std::move(empty), {}, {}});
        return true;
    }
    bool close() {
        // The value is moved out before the pop destroys its entry; after the pop, put() sees the
        // enclosing container on top, or none when this was the root.
        Value done = std::move(open_.back().value);
        open_.pop_back();
        return put(std::move(done));
    }
    bool put(Value v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Open& parent = open_.back();
        if (parent.value.is_array()) {
            parent.value.get_ref<Value::array_t&>().push_back(std::move(v));
            return true;
        }
        // The ordered map derives from this vector of pairs. Appending to the vector bypasses the
        // map's own duplicate check, so the index must keep keys unique.
        auto& members = static_cast<Value::object_t::Container&>(parent.value.get_ref<Value::object_t&>());
        // The next free place is offered with the key, and an existing key keeps its old one. For
        // {"a":1,"b":2,"a":3}, a gets 0 and b gets 1; the second a finds 0, giving {"a":3,"b":2}.
        // The index copies the key, so it can still be moved into the member.
        auto [at, fresh] = parent.index.emplace(parent.key, members.size());
        if (fresh)
            members.emplace_back(std::move(parent.key), std::move(v));
        else
            members[at->second].second = std::move(v);
        return true;
    }

    std::vector<Open> open_;
    Value root_;
};

const nlohmann::json* field(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<nlohmann::json> Json::decode(std::string_view text) {
    if (nestsTooDeep(text)) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    // With exceptions off, a syntax error yields a discarded value. The text null is valid and
    // gives a filled optional holding a JSON null.
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<nlohmann::ordered_json> Json::decodeOrdered(std::string_view text) {
    if (nestsTooDeep(text)) return std::nullopt;
    OrderedBuilder builder;
    if (!nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
    return builder.take();
}

nlohmann::ordered_json Json::toOrdered(const nlohmann::json& value) {
    if (value.is_array()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& item : value) out.push_back(toOrdered(item));
        return out;
    }
    if (!value.is_object()) return nlohmann::ordered_json(value);  // scalars convert as they are
    // The source's keys are unique, so they go straight into the ordered container (its own
    // insert searches every key before it).
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    auto& members =
        static_cast<nlohmann::ordered_json::object_t::Container&>(out.get_ref<nlohmann::ordered_json::object_t&>());
    members.reserve(value.size());
    for (const auto& [key, item] : value.items()) members.emplace_back(key, toOrdered(item));
    return out;
}

std::string Json::encode(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::encode(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<int64_t> Json::toInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // An unsigned value above the int64_t maximum would turn negative in the conversion, so it
        // reads as missing.
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 3.0 reads as 3, while 3.5 gives nothing rather than being rounded.
        if (!std::isfinite(d) || std::floor(d) != d) return std::nullopt;
        if (d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (value.is_string()) return parseInt(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> Json::toDouble(const nlohmann::json& value) {
    // Integers convert too, but beyond 2^53 they may lose their last digits.
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return parseDouble(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<bool> Json::toBool(const nlohmann::json& value) {
    // Only a real boolean counts; 1 and "true" read as missing.
    if (value.is_boolean()) return value.get<bool>();
    return std::nullopt;
}

std::optional<std::string> Json::toString(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

std::optional<int64_t> Json::getInt(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* v = field(object, key);
    // A field holding null also ends up empty, since toInt() accepts only numbers and strings.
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
