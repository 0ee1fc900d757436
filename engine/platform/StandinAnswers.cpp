#include "engine/platform/StandinAnswers.h"

#include <stdexcept>

#include "engine/platform/SettingsError.h"

namespace eng {

StandinAnswers::StandinAnswers(nlohmann::json fromSettings, std::string settingsSource)
    : fromSettings_(fromSettings.is_object() ? std::move(fromSettings) : nlohmann::json::object()),
      settingsSource_(std::move(settingsSource)) {}

bool StandinAnswers::sameKind(const std::string& key, const nlohmann::json& value) const {
    // The key must already be in defaults_, which is why declare() stores the default first.
    const nlohmann::json& def = defaults_.at(key);
    if (def.is_null()) return true;
    // The JSON library has separate types for signed, unsigned and floating-point numbers; without
    // this line a default of 1 would refuse 2.5.
    if (def.is_number() && value.is_number()) return true;
    return def.type() == value.type();
}

void StandinAnswers::declare(const std::string& key, nlohmann::json defaultValue) {
    defaults_[key] = defaultValue;
    auto given = fromSettings_.find(key);
    if (given != fromSettings_.end()) {
        if (!sameKind(key, *given))
            throw SettingsError((settingsSource_.empty() ? std::string("settings") : settingsSource_) +
                                ": \"standin\" key \"" + key + "\" has the wrong kind of value");
        values_[key] = nlohmann::ordered_json(*given);
    } else {
        values_[key] = nlohmann::ordered_json(defaultValue);
    }
}

nlohmann::json StandinAnswers::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : nlohmann::json(*it);
}

nlohmann::ordered_json StandinAnswers::all() const { return values_; }

void StandinAnswers::set(const std::string& key, const nlohmann::json& value) {
    if (!defaults_.contains(key)) throw std::invalid_argument("unknown stand-in key: " + key);
    if (!sameKind(key, value))
        throw std::invalid_argument("stand-in key " + key + " takes a value like " + defaults_.at(key).dump());
    values_[key] = nlohmann::ordered_json(value);
}

}  // namespace eng
