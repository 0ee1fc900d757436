// The user defaults file (UserDefault.json of the data folder) as the platform reads it at start.
// A file that is no JSON object starts the store empty and is kept aside, whole, at the first
// flush; otherwise every stored value reads the same after a change, a flush and a fresh read of
// the file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Json.h"
#include "engine/platform/UserDefaults.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

void check(bool promise) {
    if (!promise) std::abort();
}

void checkSameReads(const eng::UserDefaults& a, const eng::UserDefaults& b, const std::string& key) {
    check(a.has(key) == b.has(key));
    check(a.getBool(key, false) == b.getBool(key, false) && a.getBool(key, true) == b.getBool(key, true));
    check(a.getInt(key, -7) == b.getInt(key, -7));
    double da = a.getDouble(key, -7.5), db = b.getDouble(key, -7.5);
    check(da == db);
    check(a.getString(key, "-") == b.getString(key, "-"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& folder = ScratchFolder::path("UserDefaults");
    ScratchFolder::clear(folder);
    const std::string path = folder + "UserDefault.json";
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ScratchFolder::write(path, text);

    auto document = eng::Json::decode(text);
    bool isObject = document && document->is_object();
    {
        eng::UserDefaults defaults(path);
        defaults.setBool("isCanShowAd", true);
        defaults.setString("fuzz.text", "written");
        check(defaults.flush());
        if (!isObject) {
            check(eng::AtomicFile::read(eng::AtomicFile::asidePathFor(path)) == std::string(text));
        }

        eng::UserDefaults reread(path);
        check(reread.getBool("isCanShowAd", false) && reread.getString("fuzz.text", "") == "written");
        if (isObject)
            for (auto it = document->begin(); it != document->end(); ++it) checkSameReads(defaults, reread, it.key());
    }
    return 0;
}
