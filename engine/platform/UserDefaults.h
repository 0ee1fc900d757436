#pragma once
// The app's user defaults: small values by key, kept as one JSON object in a file of the data
// folder. Changes stay in memory until flush(), which replaces the file atomically; unsaved
// changes are flushed when the store goes away. A file that cannot be read is kept aside as
// "<file>.bad" (or ".bad.1" and on) before the first flush replaces it; where it cannot be kept,
// nothing is written over it. A failing flush is told once per cause, until one succeeds.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/FailureReport.h"
#include "engine/platform/UnreadableFile.h"

namespace eng {

class UserDefaults {
public:
    explicit UserDefaults(std::string filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // A stored value of another kind reads as the default.
    bool getBool(const std::string& key, bool defaultValue) const;
    int64_t getInt(const std::string& key, int64_t defaultValue) const;
    double getDouble(const std::string& key, double defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int64_t value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const { return values_.contains(key); }
    void remove(const std::string& key);

    // Writes the values when they changed since the last flush; false if the write failed.
    bool flush();
    const std::string& filePath() const { return path_; }

private:
    void set(const std::string& key, nlohmann::json value);
    // False when an unreadable file is in the way and cannot be kept.
    bool keepUnreadableAside();

    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    UnreadableFile unreadable_{"user defaults", "flush"};
    FailureReport failures_;
};

}  // namespace eng
