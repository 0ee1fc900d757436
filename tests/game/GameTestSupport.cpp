/*
 * Builds and reads back what the game tests share: globals, saved-state files and asset files.
 * savedFileFor wraps a record in encryption, Base64 and an outer JSON object; plainTextInFile
 * undoes those layers in reverse and recordInFile parses what is left. Both directions use
 * kPayloadKey, which freshRun also hands to the game state, so the helpers and the game agree on
 * the cipher.
 */
#include "game/GameTestSupport.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "Config.h"
#include "app/Globals.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/function_plus/GameSfx.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Json.h"
#include "engine/platform/Xxtea.h"

namespace gametest {

void freshRun() {
    setGameStateEncryptionKeys(kStoreKey, kPayloadKey);
    resetGlobals();
    GAME_CLICK_MUSIC.clear();
    CONFIG_SCREEN_WIDTH = 640;
    CONFIG_SCREEN_HEIGHT = 960;
}

std::string savedFileFor(const nlohmann::json& record) {
    std::string cipher = eng::Xxtea::encrypt(record.dump(), kPayloadKey);
    // Cipher bytes need not be valid UTF-8, on which dump() throws, so they enter the JSON as
    // Base64 text.
    return nlohmann::json{{"data", eng::Base64::encode(cipher)}}.dump();
}

std::string plainTextInFile(const std::string& fileText) {
    auto outer = eng::Json::decode(fileText);
    if (!outer) return "";
    auto payload = eng::Json::getString(*outer, "data");
    if (!payload) return "";
    auto cipher = eng::Base64::decode(*payload);
    if (!cipher) return "";
    return eng::Xxtea::decrypt(*cipher, kPayloadKey).value_or("");
}

nlohmann::json recordInFile(const std::string& fileText) {
    return eng::Json::decode(plainTextInFile(fileText)).value_or(nullptr);
}

std::string tinyWav() {
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        // The low byte goes first, as RIFF numbers need: 22050 is 0x5622 and becomes 22 56 00 00
        // in four bytes.
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    const uint32_t rate = 22050, samples = rate;  // one second
    std::string data(samples * 2, '\0');
    // One second of 16-bit mono is 44100 data bytes. The RIFF size leaves out its own first 8
    // bytes, so it is 36 + 44100 = 44136.
    return "RIFF" + le(36 + uint32_t(data.size()), 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
           le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(uint32_t(data.size()), 4) + data;
}

void writeSounds(const TempDir& dir) {
    std::string wav = tinyWav();
    for (const auto& [key, file] : GAME_SOUNDS.entries()) dir.write("res/" + file, wav);
    for (const auto& [key, file] : GAME_SFX.entries()) dir.write("res/" + file, wav);
}

void writeEnglishTexts(const TempDir& dir) {
    std::ifstream texts(std::string(TORVEK_RES_DIR) + "/Localize/Localize_en.JSON");
    dir.write("res/Localize/Localize_en.JSON", std::string(std::istreambuf_iterator<char>(texts), {}));
}

std::vector<std::string> soundLines(const nlohmann::json& log) {
    std::vector<std::string> lines;
    for (const auto& op : log) {
        std::string line = op.value("op", "");
        if (op.contains("file")) line += " " + op["file"].get<std::string>();
        if (op.contains("value")) {
            char buf[32];
            // %g drops trailing zeros, so 1.0 prints as "1"; expected lines must be written that
            // way.
            std::snprintf(buf, sizeof buf, " %g", op["value"].get<double>());
            line += buf;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace gametest
