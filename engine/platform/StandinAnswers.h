#pragma once
// The desktop stand-in's answer table: what its native operations answer (logged in or not, video
// ready, seat-list file, answer delays ...), by key. The stand-in declares every key with its
// default; the settings' "standin" object and the driver's "standin KEY JSON" change them.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class StandinAnswers {
public:
    explicit StandinAnswers(nlohmann::json fromSettings = nlohmann::json::object(), std::string settingsSource = {});

    // A value given in the settings replaces the default; one of another kind throws
    // SettingsError naming the settings file and the key.
    void declare(const std::string& key, nlohmann::json defaultValue);
    bool has(const std::string& key) const { return defaults_.contains(key); }
    // Null for an undeclared key.
    nlohmann::json get(const std::string& key) const;
    // Throws std::invalid_argument for an undeclared key or a value of another kind than the
    // default (any value where the default is null; whole and fractional numbers mix).
    void set(const std::string& key, const nlohmann::json& value);
    // Every key with its current value in the order declared, for "standin help".
    nlohmann::ordered_json all() const;

private:
    bool sameKind(const std::string& key, const nlohmann::json& value) const;

    nlohmann::json fromSettings_;
    std::string settingsSource_;
    nlohmann::json defaults_ = nlohmann::json::object();
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

}  // namespace eng
