/*
 * Stops with a SettingsError at the first fault found in the two cipher keys, checking the store
 * key before the XXTEA key.
 */
#include "CipherKeyCheck.h"

#include <string>

#include "engine/platform/Settings.h"
#include "engine/platform/SettingsError.h"

namespace {

// True for an empty key, so the caller has to test the length itself.
bool allIn(const std::string& key, char lo, char hi) {
    for (char c : key)
        if (c < lo || c > hi) return false;
    return true;
}

void check(const eng::Settings& settings, const char* name, const std::string& key, size_t length, char lo,
           char hi, const char* form) {
    std::string quoted = std::string("\"") + name + "\"";
    // This comes first because the later messages all open with the path of the file that was
    // read.
    if (settings.sourcePath().empty())
        throw eng::SettingsError(quoted + " is missing: no settings file was read (" +
                                 eng::Settings::defaultFilePath() +
                                 " does not exist; the build copies it from the repository's settings.json, "
                                 "or name a file with --settings FILE)");
    std::string where = settings.sourcePath() + ": " + quoted;
    // Asking the document itself gives an absent key another message than one present but empty.
    if (!settings.document().contains(name)) throw eng::SettingsError(where + " is missing; it must be " + form);
    if (key.empty()) throw eng::SettingsError(where + " is empty; it must be " + form);
    // For example "abc1ef" has the right length of six but fails at '1', which sorts below 'a'.
    if (key.size() != length || !allIn(key, lo, hi)) throw eng::SettingsError(where + " must be " + form);
}

}  // namespace

void CipherKeyCheck::require(const eng::Settings& settings) {
    check(settings, "gameStateEncryption", settings.gameStateEncryption(), 6, 'a', 'z', "six lower-case letters");
    check(settings, "gameStateEncryptionXxtea", settings.gameStateEncryptionXxtea(), 4, '0', '9',
          "four decimal digits");
}
