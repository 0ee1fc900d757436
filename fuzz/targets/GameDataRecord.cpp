// The deciphered text of a saved record, as the game decodes it once the cipher has let it
// through: ordered JSON that must be one object, then the start-up completion of GameData. The
// completed record has every field in walk order with the repaired fields repaired, every field
// reads within its range, and a save of it loads back as the same record.
#include <cstdint>
#include <string_view>

#include "engine/platform/Json.h"
#include "fuzz/targets/GameDataChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool keys = (gamedatachecks::useTestKeys(), true);
    (void)keys;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = eng::Json::decodeOrdered(text);
    if (!record || !record->is_object()) return 0;
    gamedatachecks::run(*record);
    return 0;
}
