#include "game/GameTestSupport.h"

#include "Config.h"
#include "app/Globals.h"
#include "app/function_plus/ClickMusicTable.h"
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

}  // namespace gametest
