#pragma once
// What the program is told from outside: the settings file and the command-line flags.
//
// The file is settings.json beside the binary unless --settings FILE names another. A missing
// settings.json leaves the defaults; a missing --settings FILE is an error; a flag overrides the
// file. Use from main():
//
//     eng::Settings settings;
//     try {
//         settings = eng::Settings::load(argc, argv);
//     } catch (const eng::SettingsError& e) {
//         std::fprintf(stderr, "torvek: %s\n", e.what());
//         return 2;
//     }
//     if (settings.helpRequested()) { std::fputs(eng::Settings::helpText().c_str(), stdout); return 0; }
//
// The two cipher keys are secrets: nothing here prints their values.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/SettingsError.h"

namespace eng {

struct ScreenSize {
    int width = 640;
    int height = 1136;  // a 16:9 phone
    bool operator==(const ScreenSize&) const = default;
};

class Settings {
public:
    Settings();  // the defaults

    // Throws SettingsError (see above). With --help it returns at once, helpRequested() true.
    static Settings load(int argc, char** argv);
    // The same for arguments without the program name, with the file to use when no
    // --settings is given.
    static Settings load(const std::vector<std::string>& args, const std::string& defaultFile);
    // A settings document applied over the defaults; `source` names it in error messages.
    static Settings fromJson(const nlohmann::json& document, const std::string& source);

    static std::string helpText();
    static std::string defaultFilePath();  // settings.json beside the binary

    bool helpRequested() const { return helpRequested_; }
    // The file the settings came from ("" when none was read).
    const std::string& sourcePath() const { return sourcePath_; }

    const std::string& gameStateEncryption() const { return gameStateEncryption_; }
    const std::string& gameStateEncryptionXxtea() const { return gameStateEncryptionXxtea_; }
    const std::vector<std::string>& leaderboardIds() const { return leaderboardIds_; }
    const std::string& adSwitchHost() const { return adSwitchHost_; }
    const std::string& rankServerBase() const { return rankServerBase_; }
    const std::string& platform() const { return platform_; }  // "android", "ios" or "mac"
    const std::string& language() const { return language_; }  // "" = from the system locale
    ScreenSize screen() const { return screen_; }
    const std::string& dataDir() const { return dataDir_; }    // "" = the SDL pref path
    // Where dataDir() came from, for a message about it: "--data-dir", the file's "dataDir" key,
    // or "" for the default.
    std::string dataDirOrigin() const;
    double httpTimeoutSeconds() const { return httpTimeoutSeconds_; }
    int64_t httpMaxReplyBytes() const { return httpMaxReplyBytes_; }
    // The desktop stand-in's answers, by key.
    const nlohmann::json& standin() const { return standin_; }

    bool headless() const { return headless_; }
    // The driver script: a file name, or "-" for standard input.
    const std::optional<std::string>& script() const { return script_; }
    // The wall clock at start, local "YYYY-MM-DDTHH:MM:SS".
    const std::optional<std::string>& clock() const { return clock_; }

    // The whole settings document as read (with the flags applied), for keys of other services.
    const nlohmann::json& document() const { return document_; }

    static std::optional<ScreenSize> parseScreen(const std::string& text);

private:
    void applyDocument(const nlohmann::json& document, const std::string& source);
    void applyFlag(const std::string& flag, const std::string& value);

    bool helpRequested_ = false;
    std::string sourcePath_;
    std::string gameStateEncryption_;
    std::string gameStateEncryptionXxtea_;
    std::vector<std::string> leaderboardIds_;
    std::string adSwitchHost_;
    std::string rankServerBase_;
    std::string platform_ = "android";
    std::string language_;
    ScreenSize screen_;
    std::string dataDir_;
    bool dataDirFromFlag_ = false;
    double httpTimeoutSeconds_ = 15;
    int64_t httpMaxReplyBytes_ = 1048576;
    nlohmann::json standin_ = nlohmann::json::object();
    bool headless_ = false;
    std::optional<std::string> script_;
    std::optional<std::string> clock_;
    nlohmann::json document_ = nlohmann::json::object();
};

}  // namespace eng
