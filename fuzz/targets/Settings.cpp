// The settings file named by --settings, as the program reads it at start. It either loads or
// is refused with a SettingsError (nothing else is thrown); loaded settings hold only values in
// their ranges.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Settings.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

void check(bool promise) {
    if (!promise) std::abort();
}

void checkRanges(const eng::Settings& s) {
    check(s.platform() == "android" || s.platform() == "ios" || s.platform() == "mac");
    check(s.screen().width >= 1 && s.screen().width <= 16384 && s.screen().height >= 1 && s.screen().height <= 16384);
    check(s.httpTimeoutSeconds() >= 0.001 && s.httpTimeoutSeconds() <= 3600);
    check(s.httpMaxReplyBytes() > 0);
    check(s.standin().is_object() && s.document().is_object());
    check(!s.helpRequested());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = ScratchFolder::path("Settings") + "settings.json";
    ScratchFolder::write(path, std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        checkRanges(eng::Settings::load(std::vector<std::string>{"--settings", path}, ""));
    } catch (const eng::SettingsError&) {
        // A refusal is the one answer to a bad file.
    }
    return 0;
}
