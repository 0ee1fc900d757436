#include "engine/platform/UserDefaults.h"

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/Json.h"

namespace eng {

UserDefaults::UserDefaults(std::string filePath) : path_(std::move(filePath)) {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::string error;
    auto text = AtomicFile::read(path_, &error);
    auto doc = text ? Json::decode(*text) : std::nullopt;
    if (doc && doc->is_object()) {
        values_ = std::move(*doc);
    } else {
        if (text) error = path_ + " is not a JSON object";
        Diagnostics::print("user defaults: " + error + "; starting empty");
        unreadable_.found();
    }
}

UserDefaults::~UserDefaults() { flush(); }

bool UserDefaults::getBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

// Only whole numbers count: a stored 3.5 or 3.0 reads as the default here, while getDouble() also
// takes a stored 3.
int64_t UserDefaults::getInt(const std::string& key, int64_t defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int64_t>() : defaultValue;
}

double UserDefaults::getDouble(const std::string& key, double defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number() ? it->get<double>() : defaultValue;
}

std::string UserDefaults::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void UserDefaults::set(const std::string& key, nlohmann::json value) {
    auto it = values_.find(key);
    // The JSON library compares numbers across kinds, so 1 equals 1.0; without the type check,
    // setDouble() with 1.0 over a stored 1 would be dropped.
    if (it != values_.end() && *it == value && it->type() == value.type()) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void UserDefaults::setBool(const std::string& key, bool value) { set(key, value); }
void UserDefaults::setInt(const std::string& key, int64_t value) { set(key, value); }
void UserDefaults::setDouble(const std::string& key, double value) { set(key, value); }
void UserDefaults::setString(const std::string& key, const std::string& value) { set(key, value); }

void UserDefaults::remove(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

bool UserDefaults::flush() {
    if (!dirty_) return true;
    if (!keepUnreadableAside()) return false;
    std::string error;
    if (!AtomicFile::write(path_, Json::encode(values_), &error)) {
        if (failures_.isNew(error)) Diagnostics::print("user defaults: " + error);
        return false;
    }
    dirty_ = false;
    unreadable_.written();
    failures_.succeeded();
    return true;
}

bool UserDefaults::keepUnreadableAside() {
    // Nothing can keep it: the values stay in memory, and nothing is written over it.
    return unreadable_.clearTheWay(path_, failures_, [this](const std::string& cause) {
        if (failures_.isNew(cause)) Diagnostics::print("user defaults: " + cause + "; nothing is written over it");
    });
}

}  // namespace eng
