#pragma once
// The global functions through which the app's native part hands the menu social gifts of
// points, stars and lives and restores progress values. Each changes GameData and saves it,
// and refreshes the menu board's counters and unlocks when a menu is on screen. A count that
// is neither a number nor numeric text is ignored: nothing changes and nothing is saved.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GlobalFunctions;
}

void onKtplayGiftCompleted(const nlohmann::json& count);
void onKtplayStarCompleted(const nlohmann::json& count);
void onKtplayGiftReviveCompleted(const nlohmann::json& count);
// {"typeid": "0001" points | "0002" lives, "award": amount}; any other kind is ignored.
void onKtplayGiftCompletedIOS(const nlohmann::json& params);
// A text holding a kind and a value, such as "0004,1200": 0001 survival level, 0004 total
// score, 0006 levels passed. Saves whatever the kind.
void restoreLocalData(const nlohmann::json& text);

// Registers the five under their names.
void registerMenuGlobals(eng::GlobalFunctions& globals);

// A gift's count as a whole number: a number or a decimal text, else nothing.
std::optional<int64_t> giftCount(const nlohmann::json& count);

// The kind (the first run of digits, leading zeros kept) and the value (the second run) of a
// restore text.
struct RestoreEntry {
    std::optional<std::string> kind;
    std::optional<int64_t> value;
};
RestoreEntry parseRestoreText(const std::string& text);
