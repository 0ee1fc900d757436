#pragma once
// A parsed XML property list (the format of sprite sheets and particle files).
//
// Reading is strict about structure: anything but a <plist> holding one value, or an element the
// format does not know, makes the whole file unreadable. Typed getters return a default for a
// value of the wrong kind, so a bad entry counts as missing rather than as a crash.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Kind { String, Real, Integer, Bool, Date, Data, Array, Dict };

    // Nothing when the text is not a well-formed property list.
    static std::optional<PlistValue> parse(const std::string& xml);
    // Nothing when the file cannot be read or is not a property list.
    static std::optional<PlistValue> loadFile(const std::string& fullPath);

    Kind kind() const { return kind_; }
    bool isDict() const { return kind_ == Kind::Dict; }

    // Dictionary lookup; null when this is no dictionary or has no such key.
    const PlistValue* find(const std::string& key) const;
    // Entries of a dictionary in file order (empty for other kinds).
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return entries_; }
    const std::vector<PlistValue>& items() const { return items_; }

    // Text of a string, date or data value.
    std::optional<std::string> asString() const;
    // A real or integer, or a string that holds exactly one number.
    std::optional<double> asNumber() const;
    std::optional<bool> asBool() const;

    // Shorthands on a dictionary's key, with a default for a missing or mistyped value.
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    double getNumber(const std::string& key, double fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;

private:
    PlistValue() = default;
    friend class PlistReader;

    Kind kind_ = Kind::String;
    std::string text_;
    std::vector<PlistValue> items_;
    std::vector<std::pair<std::string, PlistValue>> entries_;
};

}  // namespace eng
