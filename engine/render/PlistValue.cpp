/*
 * Parses the XML with pugixml and copies it into a tree of PlistValue, so nothing refers to the
 * document afterwards. parse() checks the outer shape and PlistReader walks the elements, calling
 * itself for arrays and dictionaries; a failure at any depth comes back up as an empty result.
 * Scalars keep their text, which is interpreted on each typed read. The getters by key join find()
 * with such a read and answer a missing key and a wrong kind with the same fallback.
 */
#include "engine/render/PlistValue.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "engine/platform/AtomicFile.h"

namespace eng {

// Turns the XML tree into values; any unknown element fails the whole read.
class PlistReader {
public:
    static std::optional<PlistValue> read(const pugi::xml_node& node, int depth) {
        if (depth > 64) return std::nullopt;  // a hostile file nested without end
        std::string name = node.name();
        PlistValue v;
        if (name == "string" || name == "date" || name == "data") {
            v.kind_ = name == "string" ? PlistValue::Kind::String
                      : name == "date" ? PlistValue::Kind::Date
                                       : PlistValue::Kind::Data;
            // An element without text gives an empty string, not a failure.
            v.text_ = node.text().get();
        } else if (name == "real" || name == "integer") {
            v.kind_ = name == "real" ? PlistValue::Kind::Real : PlistValue::Kind::Integer;
            v.text_ = node.text().get();
            // Checked while reading, so an integer element holding abc fails the whole file here
            // instead of turning into a fallback later.
            if (!v.asNumber()) return std::nullopt;
        } else if (name == "true" || name == "false") {
            v.kind_ = PlistValue::Kind::Bool;
            v.text_ = name;
        } else if (name == "array") {
            v.kind_ = PlistValue::Kind::Array;
            for (auto child : node.children()) {
                if (child.type() != pugi::node_element) continue;
                auto item = read(child, depth + 1);
                if (!item) return std::nullopt;
                v.items_.push_back(std::move(*item));
            }
        } else if (name == "dict") {
            v.kind_ = PlistValue::Kind::Dict;
            if (!readDict(node, depth, v)) return std::nullopt;
        } else {
            return std::nullopt;
        }
        return v;
    }

private:
    // <key> elements alternate with their values.
    static bool readDict(const pugi::xml_node& node, int depth, PlistValue& out) {
        // Holds a key still waiting for its value: while set, the next element is read as a value;
        // while empty, it must be a key.
        std::optional<std::string> key;
        for (auto child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (!key) {
                if (std::strcmp(child.name(), "key") != 0) return false;
                key = child.text().get();
                continue;
            }
            auto value = read(child, depth + 1);
            if (!value) return false;
            out.entries_.emplace_back(std::move(*key), std::move(*value));
            // Moving the string out leaves the optional set, so without this the next key would be
            // read as a value.
            key.reset();
        }
        return !key;
    }
};

std::optional<PlistValue> PlistValue::parse(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
    pugi::xml_node root = doc.child("plist");
    if (!root) return std::nullopt;
    pugi::xml_node first;
    for (auto child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (first) return std::nullopt;  // more than one top-level value
        first = child;
    }
    if (!first) return std::nullopt;
    return PlistReader::read(first, 0);
}

std::optional<PlistValue> PlistValue::loadFile(const std::string& fullPath) {
    if (fullPath.empty()) return std::nullopt;
    auto text = AtomicFile::read(fullPath);
    if (!text) return std::nullopt;
    return parse(*text);
}

// Scans in file order, so of duplicate keys the first wins. The pointer leads into this value and
// must not outlive it.
const PlistValue* PlistValue::find(const std::string& key) const {
    for (auto& [k, v] : entries_)
        if (k == key) return &v;
    return nullptr;
}

std::optional<std::string> PlistValue::asString() const {
    if (kind_ == Kind::String || kind_ == Kind::Date || kind_ == Kind::Data) return text_;
    return std::nullopt;
}

std::optional<double> PlistValue::asNumber() const {
    if (kind_ != Kind::Real && kind_ != Kind::Integer && kind_ != Kind::String) return std::nullopt;
    const char* begin = text_.c_str();
    char* end = nullptr;
    // strtod skips leading spaces and stops at the first character it cannot use: "12 " gives 12,
    // while "12px" and empty text give nothing. The finite check below drops inf, nan and an
    // overflowing 1e999.
    double d = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0' || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<bool> PlistValue::asBool() const {
    if (kind_ == Kind::Bool) return text_ == "true";
    return std::nullopt;
}

// A number element does not count as text: an integer 5 gives the fallback here, while getNumber()
// reads both it and the string 5.
std::string PlistValue::getString(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    auto s = v ? v->asString() : std::nullopt;
    return s ? *s : fallback;
}

double PlistValue::getNumber(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    auto d = v ? v->asNumber() : std::nullopt;
    return d ? *d : fallback;
}

bool PlistValue::getBool(const std::string& key, bool fallback) const {
    const PlistValue* v = find(key);
    auto b = v ? v->asBool() : std::nullopt;
    return b ? *b : fallback;
}

}  // namespace eng
