/*
 * Holds the configuration values that are set at run time and lists the constant tables as ordered
 * entries. The two keys and the host name share one private record, written by the setters and
 * read through references, so each is empty until its setter has run. The screen callback instead
 * writes the global design size directly.
 */
#include "Config.h"

namespace {

struct Secrets {
    std::string storeKey;
    std::string payloadKey;
    std::string hostName;
};

// Built at the first call, so it is ready even for code that runs during static initialisation.
Secrets& secrets() {
    static Secrets s;
    return s;
}

}  // namespace

// Only exact sizes match, and a caller must read the design size after this call. At 1536x2048 the
// design stays 768 wide, giving 1536 / 768 = 2; without a match the design size is left as it was.
std::optional<ScreenScale> CONFIG_SCREEN_AUTOSCALE_CALLBACK(int width, int height, const std::string&) {
    if (width == 768 && height == 1024) {
        CONFIG_SCREEN_WIDTH = 768;
        CONFIG_SCREEN_HEIGHT = 1024;
        return ScreenScale{1.0f, 1.0f};
    }
    if (width == 1536 && height == 2048) {
        CONFIG_SCREEN_WIDTH = 768;
        CONFIG_SCREEN_HEIGHT = 1024;
        return ScreenScale{2.0f, 1.0f};
    }
    return std::nullopt;
}

const std::string& GAME_STATE_ENCRYPTION() { return secrets().storeKey; }
const std::string& GAME_STATE_ENCRYPTION_XXTEA() { return secrets().payloadKey; }

// References handed out earlier see the new values, since the strings are replaced in place.
void setGameStateEncryptionKeys(std::string storeKey, std::string payloadKey) {
    secrets().storeKey = std::move(storeKey);
    secrets().payloadKey = std::move(payloadKey);
}

const std::string& CONFIG_HOST_NAME() { return secrets().hostName; }
void setConfigHostName(std::string baseAddress) { secrets().hostName = std::move(baseAddress); }

SoundTable GameSounds::entries() const {
    return {{"beep29Sound", beep29Sound},     {"drumSound", drumSound},
            {"success_sound", success_sound}, {"camera_sound", camera_sound},
            {"unlock_sound", unlock_sound},   {"gift_drop", gift_drop},
            {"poppupSliding", poppupSliding}, {"ice_dead", ice_dead},
            {"glass_dead", glass_dead},       {"add_new_row_sound", add_new_row_sound}};
}

SoundTable GameMusics::entries() const {
    return {{"torvekBgMusic3", torvekBgMusic3},
            {"painoModeBgMusic", painoModeBgMusic},
            {"survivalChallenge", survivalChallenge}};
}

// Listed by hand in the order of declaration: a new member stays out of the result until it is
// added here.
std::vector<std::string> EventName::entries() const {
    return {mode_hint_01,    mode_hint_02,    mode_hint_03,    effect_hint_01,  share_hint_01,   praise_show_01,
            praise_hint_01,  mode_hint_01_01, mode_hint_01_02, mode_hint_01_03, mode_hint_01_04, mode_01_amount,
            mode_02_amount,  mode_hint_03_01, mode_hint_03_02, mode_hint_03_03, mode_hint_03_04};
}
