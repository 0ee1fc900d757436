#pragma once
// The game's configuration constants, read everywhere. Nothing changes them at run time except
// the display fitting, which rewrites the design size on the two tablet screens, and the two
// cipher keys, which come from the settings once at start-up.
#include <optional>
#include <string>
#include <utility>
#include <vector>

// ---- platform and display
inline constexpr int DEBUG = 1;  // 0 none, 1 less, 2 verbose
inline constexpr bool DEBUG_FPS = false;
inline constexpr bool DEBUG_MEM = false;
inline constexpr bool LOAD_DEPRECATED_API = false;
inline constexpr bool LOAD_SHORTCODES_API = true;
inline const std::string CONFIG_SCREEN_ORIENTATION = "portrait";
// Design size; the fitting callback sets 768 by 1024 on the two tablet screens.
inline float CONFIG_SCREEN_WIDTH = 640;
inline float CONFIG_SCREEN_HEIGHT = 960;
inline const std::string CONFIG_SCREEN_AUTOSCALE = "FIXED_WIDTH";

// The scales the fitting callback answers for a screen it knows.
struct ScreenScale {
    float x = 1;
    float y = 1;
    bool operator==(const ScreenScale&) const = default;
};
// Screen width and height in pixels and the device model (ignored). For 768x1024 and 1536x2048
// it sets the design size to 768x1024 and answers (1, 1) or (2, 1); otherwise nothing.
std::optional<ScreenScale> CONFIG_SCREEN_AUTOSCALE_CALLBACK(int width, int height, const std::string& model);

// ---- play metrics
inline constexpr int CONFIG_ROW_HEIGHT = 78;
inline constexpr int CONFIG_BLOCK_HEIGHT = 86;
inline constexpr float CONFIG_BASE_SPEED = 2;
inline constexpr float CONFIG_BLOCK_SCHELDULE = 0.01f;
inline constexpr int CONFIG_LEVEL_NUM = 60;
inline constexpr int CONFIG_MAX_ENERGY = 10;

// ---- saved state and leaderboard ids
// The keys are settings of the build (never printed): the store key, which also enciphers the
// leaderboard-id file, and the XXTEA key of the saved record.
const std::string& GAME_STATE_ENCRYPTION();
const std::string& GAME_STATE_ENCRYPTION_XXTEA();
void setGameStateEncryptionKeys(std::string storeKey, std::string payloadKey);
inline const std::string GAME_STATE_ENCRYPTION_FILENAME = "gameTKData.txt";
inline const std::string GAME_STATE_ENCRYPTION_OPERATION_SAVE = "save";
inline const std::string GAME_STATE_ENCRYPTION_OPERATION_LOAD = "load";
inline const std::string GAME_TEXTURE_DATA_FILENAME = "common/waiting.plist";
inline const std::string GAME_TEXTURE_IMAGE_FILENAME = "common/waiting.png";

// A sound or music table: keys with their files under res/, in a fixed order.
using SoundTable = std::vector<std::pair<std::string, std::string>>;

struct GameSounds {
    std::string beep29Sound = "sound/beep29.mp3";
    std::string drumSound = "sound/drum.mp3";
    std::string success_sound = "sound/success_sound.mp3";
    std::string camera_sound = "sound/camera.mp3";
    std::string unlock_sound = "sound/unlock_sound.wav";
    std::string gift_drop = "sound/snd_collision1.mp3";
    std::string poppupSliding = "sound/popup_sliding.mp3";
    std::string ice_dead = "sound/ice_dead.mp3";
    std::string glass_dead = "sound/torvekDeadSound.wav";
    std::string add_new_row_sound = "sound/add_new_row_sound.wav";

    SoundTable entries() const;
};
inline const GameSounds GAME_SOUNDS;

struct GameMusics {
    std::string torvekBgMusic3 = "music/torvekBgMusic3.mp3";
    std::string painoModeBgMusic = "music/panio_mode_bgMusic.mp3";
    std::string survivalChallenge = "music/survival_challenge.mp3";

    SoundTable entries() const;
};
inline const GameMusics GAME_MUSICS;

// Also the value of GameData.endlessMode and the suffix of the best-score keys "mode1".."mode3".
struct GameEndlessSpeedMode {
    int speed_mode_1 = 1;  // rookie
    int speed_mode_2 = 2;  // high
    int speed_mode_3 = 3;  // master
};
inline constexpr GameEndlessSpeedMode GAME_ENDLESS_SPEED_MODE{};

// ---- fonts; empty means the system font
inline const std::string CONFIG_COMMON_FONT = "";
inline const std::string CONFIG_LEVEL_FONT = "";
inline const std::string CONFIG_RANK_FONT = "font/kimberley_bl.otf";

// ---- rank server: the base address is a setting ending in "rank/api/"
const std::string& CONFIG_HOST_NAME();
void setConfigHostName(std::string baseAddress);
inline constexpr int CONFIG_GAME_ROWS = 50;

// ---- seat kinds of the rank challenge (ChallengeSeat.modeId)
struct RankChallType {
    std::string classic = "0001";
    std::string ice = "0002";
    std::string mirror = "0003";
};
inline const RankChallType RANK_CHALL_TYPE;

// ---- analytics event names; each value equals its key
struct EventName {
    std::string mode_hint_01 = "mode_hint_01";
    std::string mode_hint_02 = "mode_hint_02";
    std::string mode_hint_03 = "mode_hint_03";
    std::string effect_hint_01 = "effect_hint_01";
    std::string share_hint_01 = "share_hint_01";
    std::string praise_show_01 = "praise_show_01";
    std::string praise_hint_01 = "praise_hint_01";
    std::string mode_hint_01_01 = "mode_hint_01_01";
    std::string mode_hint_01_02 = "mode_hint_01_02";
    std::string mode_hint_01_03 = "mode_hint_01_03";
    std::string mode_hint_01_04 = "mode_hint_01_04";
    std::string mode_01_amount = "mode_01_amount";
    std::string mode_02_amount = "mode_02_amount";
    std::string mode_hint_03_01 = "mode_hint_03_01";
    std::string mode_hint_03_02 = "mode_hint_03_02";
    std::string mode_hint_03_03 = "mode_hint_03_03";
    std::string mode_hint_03_04 = "mode_hint_03_04";

    std::vector<std::string> entries() const;
};
inline const EventName EVENT_NAME;
