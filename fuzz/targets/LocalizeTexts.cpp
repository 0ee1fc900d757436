// The interface text file (Localize/Localize_<lang>.JSON) as the game loads it at start: found
// through the asset search paths, read and decoded by the shared data-file reader, then taken
// as the text table. A file that is no JSON object leaves the table empty; otherwise each key
// finds its text exactly when the file gives it a text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/LocalizeLoader.h"
#include "app/LocalizeTable.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

void check(bool promise) {
    if (!promise) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& folder = ScratchFolder::path("LocalizeTexts");
    static eng::FileUtils files = [] {
        eng::FileUtils f(folder);
        f.addSearchPath("res/");
        f.setPopupNotify(false);  // as the game runs
        return f;
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ScratchFolder::write(folder + "res/" + LocalizeLoader::textFileFor("en"), text);

    LocalizeTable table;
    LocalizeLoader::loadTexts(files, "en", table);
    auto document = eng::Json::decode(text);
    if (!document || !document->is_object()) {
        check(table.empty());
        return 0;
    }
    check(table.size() == document->size());
    size_t looked = 0;
    for (auto it = document->begin(); it != document->end() && ++looked <= 256; ++it) {
        auto found = table.find(it.key());
        check(found.has_value() == it->is_string());
        if (found) check(*found == it->get<std::string>() && table[it.key()] == *found);
    }
    return 0;
}
