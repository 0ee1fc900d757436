/*
 * Each call arrives as JSON, is reduced to a whole number or to a kind and a value, changes a
 * GameData field and is saved before the board is refreshed. Gifts add to a field through addGift,
 * while a restore overwrites it. The board is reached through the weak handle GLB_KtplayGift, so a
 * gift that comes with no menu up still counts and merely shows nothing.
 */
#include "app/scenes/MenuGlobals.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/scenes/MenuScene.h"
#include "app/ui/MenuBoard.h"
#include "engine/nodes/Label.h"
#include "engine/platform/GlobalFunctions.h"

namespace {

// Below 2^53 (about 9.007e15), so whole numbers up to this limit are exact in a double and the
// cast to int64_t cannot overflow.
constexpr double kLargestCount = 1e15;

void save() {
    // With no application the change stays in GameData but is not written out.
    if (hasApp()) app().saveGameState();
}

void refreshPoints() {
    // Locking once holds the board for the whole refresh, so it cannot be freed between two steps.
    eng::Ptr<MenuBoard> board = GLB_KtplayGift.lock();
    if (!board) return;
    board->isLockMode();
    board->unlockModeNotice(board->unlocklevel, true);
    board->scoreLabel->setString(std::to_string(GameData.get(gd::allTotalScore)));
    MenuBoard::runGiftPulse(*board->scoreLabel);
}

void refreshLives() {
    eng::Ptr<MenuBoard> board = GLB_KtplayGift.lock();
    if (!board) return;
    board->lifeLabel->setString(std::to_string(GameData.get(gd::aliveCount)));
    MenuBoard::runGiftPulse(*board->lifeLabel);
}

// Adds a gift to a field and saves; false when the count is not a number.
bool addGift(gd::IntField field, const nlohmann::json& count) {
    std::optional<int64_t> amount = giftCount(count);
    if (!amount) return false;
    GameData.add(field, *amount);
    save();
    return true;
}

std::optional<double> numberIn(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    // strtod skips leading white space by itself, so " 5" has to be turned away here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* end = nullptr;
    double parsed = std::strtod(text.c_str(), &end);
    // The parse must reach the end of the text: "12x" and "12 " give nothing, "12.5" gives 12.5.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return parsed;
}

}  // namespace

std::optional<int64_t> giftCount(const nlohmann::json& count) {
    std::optional<double> number = numberIn(count);
    // NaN would slip through the size test, because comparing it gives false, so isfinite is asked
    // first. This also stops texts such as "inf" that strtod accepts. Then 12.9 becomes 12 and
    // -12.9 becomes -12.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > kLargestCount) return std::nullopt;
    // The saved counters hold whole numbers.
    return static_cast<int64_t>(std::trunc(*number));
}

void onKtplayGiftCompleted(const nlohmann::json& count) {
    if (addGift(gd::allTotalScore, count)) refreshPoints();
}

void onKtplayStarCompleted(const nlohmann::json& count) { addGift(gd::allStarScore, count); }

void onKtplayGiftReviveCompleted(const nlohmann::json& count) {
    if (addGift(gd::aliveCount, count)) refreshLives();
}

void onKtplayGiftCompletedIOS(const nlohmann::json& params) {
    if (!params.is_object()) return;
    auto kind = params.find("typeid");
    auto award = params.find("award");
    if (kind == params.end() || award == params.end()) return;
    // The kind must be the text itself: a JSON number 1 does not equal "0001".
    if (*kind == "0001") onKtplayGiftCompleted(*award);
    else if (*kind == "0002") onKtplayGiftReviveCompleted(*award);
}

RestoreEntry parseRestoreText(const std::string& text) {
    RestoreEntry entry;
    size_t i = 0;
    int runs = 0;
    // For "0004,1200" the first pass keeps "0004" as the kind, the comma is skipped, and the
    // second run gives 1200. Text with one run leaves the value empty.
    while (i < text.size() && runs < 2) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        std::string run = text.substr(start, i - start);
        if (runs == 0) {
            entry.kind = run;
        } else if (run.size() <= 15) {  // a longer run is no value a field can hold
            entry.value = std::stoll(run);
        }
        // Counted even when the value was too long, so a third run cannot take its place.
        ++runs;
    }
    return entry;
}

void restoreLocalData(const nlohmann::json& text) {
    RestoreEntry entry = parseRestoreText(text.is_string() ? text.get<std::string>() : std::string());
    bool points = false;
    if (entry.kind && entry.value) {
        if (*entry.kind == "0001") {
            GameData.setSurvivalNumber(*entry.value);
        } else if (*entry.kind == "0004") {
            GameData.set(gd::allTotalScore, *entry.value);
            points = true;
        } else if (*entry.kind == "0006") {
            // The field holds one more than the value sent: "0006,12" stores 13.
            GameData.set(gd::levelindex, *entry.value + 1);
        }
    }
    save();
    if (points) refreshPoints();
}

void registerMenuGlobals(eng::GlobalFunctions& globals) {
    globals.registerFunction("onKtplayGiftCompleted", onKtplayGiftCompleted);
    globals.registerFunction("onKtplayStarCompleted", onKtplayStarCompleted);
    globals.registerFunction("onKtplayGiftReviveCompleted", onKtplayGiftReviveCompleted);
    globals.registerFunction("onKtplayGiftCompletedIOS", onKtplayGiftCompletedIOS);
    globals.registerFunction("restoreLocalData", restoreLocalData);
}
