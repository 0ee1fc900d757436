// The values the native part hands the game's global functions. The real game is started once,
// headless, over a scratch data folder, with no menu board to refresh; every input then picks one of the game's globals (first
// byte) and a starting record (second byte) and passes the rest as the one argument: a JSON value
// when it is one, else as text (what the Android side sends). Checks: the counters the globals
// change stay whole numbers; a restore writes non-negative values; a gift that is no number
// changes nothing and saves nothing; the calls that change nothing leave the record alone; and
// the record still saves and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Entry.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/scenes/MenuGlobals.h"
#include "app/scenes/MenuScene.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"
#include "fuzz/support/ScratchFolder.h"
#include "fuzz/support/UntrackedSetup.h"

namespace {

using Record = nlohmann::ordered_json;

// Every global the game registers for the native part.
const char* const kGlobals[] = {
    "onKtplayGiftCompleted", "onKtplayStarCompleted", "onKtplayGiftReviveCompleted", "onKtplayGiftCompletedIOS",
    "restoreLocalData",      "onVideoCompleted",      "updateGamePKLinePrecent",
};
constexpr size_t kGlobalCount = sizeof kGlobals / sizeof kGlobals[0];

struct Game {
    std::unique_ptr<eng::Platform> platform;
    std::unique_ptr<MyApp> app;
    Record startRecord;  // the record as the start-up left it
};

Game& game() {
    static Game* g = untrackedSetup([] {
        auto* made = new Game;
        const std::string& dir = ScratchFolder::path("NativeGlobals");
        nlohmann::json settings = {{"gameStateEncryption", "tkvgme"}, {"gameStateEncryptionXxtea", "8361"},
                                   {"language", "en"},                {"platform", "android"},
                                   {"adSwitchHost", ""},              {"rankServerBase", ""},
                                   {"dataDir", dir + "data"}};
        std::ofstream(dir + "settings.json") << settings.dump();
        made->platform = std::make_unique<eng::Platform>(eng::Settings::load(
            {"--headless", "--settings", dir + "settings.json", "--clock", "2026-12-26T10:00:00"}, ""));
        made->platform->files().addSearchPath(TORVEK_RES_DIR);
        if (!Entry::initDisplay(*made->platform, true)) std::abort();
        made->app = Entry::startGame(*made->platform, nullptr);
        for (const char* name : kGlobals)
            if (!made->platform->globals().has(name)) std::abort();
        // No menu board: without frames its counter pulses would pile up and its unlock state
        // would carry from one input to the next. The globals then change the record only.
        GLB_KtplayGift.reset();
        made->startRecord = GameData.json();
        return made;
    });
    return *g;
}

// The record an input starts from: the real one, or the real one with its counters stored in
// the other shapes a saved file may hold them.
Record startingRecord(const Game& g, uint8_t choice) {
    Record r = g.startRecord;
    const char* counters[] = {gd::allTotalScore.name, gd::allStarScore.name, gd::aliveCount.name,
                              gd::levelindex.name};
    for (const char* key : counters) {
        switch (choice % 5) {
            case 1: r[key] = std::numeric_limits<int64_t>::max() - 2; break;
            case 2: r[key] = std::numeric_limits<int64_t>::min() + 2; break;
            case 3: r[key] = "450"; break;
            case 4: r[key] = 2.75; break;
            default: break;
        }
    }
    if (choice % 5 == 1) r[gd::survivalScore] = 12;  // not the record it should be
    return r;
}

bool isWholeOrMissing(const Record& r, const char* key) {
    auto it = r.find(key);
    return it == r.end() || it->is_number_integer() || it->is_number_unsigned();
}

int64_t storedCount(const Record& r, const char* key) {
    auto it = r.find(key);
    return it != r.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

void checkGift(const std::string& name, const nlohmann::json& argument, const Record& before, bool saved) {
    bool gift = name == "onKtplayGiftCompleted" || name == "onKtplayStarCompleted" ||
                name == "onKtplayGiftReviveCompleted";
    if (gift && !giftCount(argument) && (GameData.json() != before || saved)) std::abort();
    for (const char* key : {gd::allTotalScore.name, gd::allStarScore.name, gd::aliveCount.name})
        if (GameData.json().value(key, Record()) != before.value(key, Record()) && !isWholeOrMissing(GameData.json(), key))
            std::abort();
}

void checkRestore(const Record& before) {
    const Record& now = GameData.json();
    for (const char* key : {gd::allTotalScore.name, gd::levelindex.name}) {
        if (now.value(key, Record()) == before.value(key, Record())) continue;
        if (!isWholeOrMissing(now, key) || storedCount(now, key) < 0) std::abort();
    }
    if (now.value(gd::survivalScore, Record()) != before.value(gd::survivalScore, Record()) &&
        GameData.survivalNumber() < 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Game& g = game();
    std::string name = kGlobals[data[0] % kGlobalCount];
    Record before = startingRecord(g, data[1]);
    GameData.assign(before);
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    nlohmann::json argument = eng::Json::decode(text).value_or(nlohmann::json(text));

    // No saved file before the call: one there afterwards was saved by it.
    std::string file = g.platform->savedState().getFilePath();
    std::filesystem::remove(file);
    g.platform->globals().call(name, argument);
    g.platform->mainQueue().drain();
    bool saved = std::filesystem::exists(file);

    if (name == "onVideoCompleted" || name == "updateGamePKLinePrecent") {
        if (GameData.json() != before) std::abort();  // no shop is open; the progress report changes nothing
    } else if (name == "restoreLocalData") {
        checkRestore(before);
    } else {
        checkGift(name, argument, before, saved);
    }
    // The record saves (when the call did not), and what the store reads back is the record.
    if (!saved) g.app->saveGameState();
    auto reread = g.platform->savedState().load();
    if (!reread || *reread != GameData.json()) std::abort();
    return 0;
}
