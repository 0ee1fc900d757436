// The saved-state file as the game reads it at start: the store's JSON object, its "data" text
// as base64, the XXTEA ciphertext under the payload key, the ordered JSON record inside, then
// the start-up completion of GameData. Almost every input stops at the cipher; what gets through
// must complete as the record decoder promises (see GameDataChecks.h).
#include <cstdint>
#include <string_view>

#include "Config.h"
#include "engine/platform/SavedStateStore.h"
#include "fuzz/targets/GameDataChecks.h"
#include "fuzz/support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& folder = (gamedatachecks::useTestKeys(), ScratchFolder::path("SavedStateFile"));
    ScratchFolder::write(folder + GAME_STATE_ENCRYPTION_FILENAME,
                         std::string_view(reinterpret_cast<const char*>(data), size));
    eng::SavedStateStore store(folder);
    if (!store.open(&GameState::encodeDecode, GAME_STATE_ENCRYPTION_FILENAME, GAME_STATE_ENCRYPTION()))
        std::abort();
    auto loaded = store.load();
    if (!loaded) return 0;
    gamedatachecks::check(loaded->is_object());
    gamedatachecks::run(*loaded);
    return 0;
}
