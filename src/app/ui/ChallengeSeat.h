#pragma once
// One seat of the rank-challenge seat lists, as the native part delivered it. The seat travels
// unchanged from the seat board through the play field to the rank result, so it is kept as the
// JSON object it came as; the seat board adds "rankIndex" and the play field "currentScore".
// Reads never throw: a value of the wrong kind reads as missing.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/function_plus/TextFormat.h"

struct ChallengeSeat {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();

    bool has(const std::string& key) const { return fields.is_object() && fields.contains(key); }
    // A text field; a number is given as its JSON text; missing or another kind gives "".
    std::string text(const std::string& key) const {
        if (!has(key)) return "";
        const auto& v = fields[key];
        if (v.is_string()) return v.get<std::string>();
        if (v.is_number()) return v.dump();
        return "";
    }
    // A number or numeric text (the whole text must be a finite number); otherwise nothing.
    std::optional<double> number(const std::string& key) const {
        if (!has(key)) return std::nullopt;
        const auto& v = fields[key];
        double d = 0;
        if (v.is_number()) {
            d = v.get<double>();
        } else if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            if (s.empty()) return std::nullopt;
            size_t used = 0;
            try {
                d = std::stod(s, &used);
            } catch (...) {
                return std::nullopt;
            }
            if (used != s.size()) return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (!(d == d) || d > 1e300 || d < -1e300) return std::nullopt;
        return d;
    }
    // A value as the screens show it: a number with up to 14 significant digits (no fraction
    // part when whole), a text as it is, anything else "".
    std::string shownValue(const std::string& key) const {
        if (!has(key)) return "";
        const auto& v = fields[key];
        if (v.is_string()) return v.get<std::string>();
        if (!v.is_number()) return "";
        std::optional<double> n = number(key);
        return n ? numberText(*n) : v.dump();
    }
    // The energy the seat costs: a whole number from 0 up to 2^53; anything else cannot be paid.
    std::optional<int64_t> energyCost() const {
        std::optional<double> e = number("energy");
        if (!e || *e < 0 || *e > 9007199254740992.0 || *e != static_cast<double>(static_cast<int64_t>(*e)))
            return std::nullopt;
        return static_cast<int64_t>(*e);
    }
    // A seat can be played only at a positive speed.
    bool hasPlayableSpeed() const {
        std::optional<double> s = number("speed");
        return s && *s > 0;
    }
    void set(const std::string& key, nlohmann::ordered_json value) {
        if (!fields.is_object()) fields = nlohmann::ordered_json::object();
        fields[key] = std::move(value);
    }
};
