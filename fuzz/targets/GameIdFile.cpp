// The leaderboard-id file (Localize/gameIdCryp.txt) as the game loads it at start: raw XXTEA
// ciphertext under the store key, split into four ids. Loading leaves the ids empty or gives
// four parts of the deciphered text, in order, whose lengths differ by at most one. The split
// itself is also fed the raw input, so its arithmetic sees every length.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameIdTable.h"
#include "app/LocalizeLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

// The store key of the repository's settings.json, under which the asset generator writes the
// file the seeds come from.
const std::string kStoreKey = "tkvgme";

void check(bool promise) {
    if (!promise) std::abort();
}

void checkParts(const std::vector<std::string>& parts, const std::string& whole) {
    check(parts.size() == 4);
    std::string joined;
    size_t shortest = whole.size(), longest = 0;
    for (const std::string& p : parts) {
        joined += p;
        shortest = std::min(shortest, p.size());
        longest = std::max(longest, p.size());
    }
    check(joined == whole && longest - shortest <= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& folder = ScratchFolder::path("GameIdFile");
    static eng::FileUtils files = [] {
        eng::FileUtils f(folder);
        f.addSearchPath("res/");
        f.setPopupNotify(false);
        return f;
    }();
    std::string input(reinterpret_cast<const char*>(data), size);
    ScratchFolder::write(folder + "res/" + LocalizeLoader::kIdFile, input);

    GameIdTable ids;
    LocalizeLoader::loadIds(files, kStoreKey, ids);
    auto plain = eng::Xxtea::decrypt(input, kStoreKey);
    if (!plain || plain->empty()) {
        check(ids.empty());
    } else {
        checkParts(ids.all(), *plain);
        check(ids[0].empty() && ids[5].empty() && ids[GameIdTable::kTotalScore] == ids.all()[3]);
    }
    checkParts(LocalizeLoader::splitIds(input), input);
    return 0;
}
