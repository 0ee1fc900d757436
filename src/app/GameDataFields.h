#pragma once
// The fields of the saved record GameData, by name, with their kinds and defaults. The names are
// the keys of the stored file and are spelled exactly as stored ("linghtScore", "levelindex").
//
//     GameData.get(gd::aliveCount);            // a whole number
//     GameData.set(gd::aliveCount, 4);
//     GameData.modeScore(gd::iceScore, 3);     // best ice score in speed mode 3
#include <cstdint>

namespace gd {

struct IntField {
    const char* name;
    int64_t fallback;
};
struct DoubleField {
    const char* name;
    double fallback;
};
struct BoolField {
    const char* name;
    bool fallback;
};
struct TextField {
    const char* name;
    const char* fallback;
};
// A record {"mode1", "mode2", "mode3"}: the best score in each endless speed mode.
struct ModeTableField {
    const char* name;
};
// A list of whole numbers, entry i for level i (counted from 1).
struct ListField {
    const char* name;
};

// Endless best scores: classic, lightning, mirror, ice and shoot, each plain, no-repeat, reverse
// and reverse no-repeat.
inline constexpr ModeTableField score{"score"};
inline constexpr ModeTableField noRepeatScore{"noRepeatScore"};
inline constexpr ModeTableField reverseTotalScore{"reverseTotalScore"};
inline constexpr ModeTableField reverseNoRepeatScore{"reverseNoRepeatScore"};
inline constexpr ModeTableField linghtScore{"linghtScore"};
inline constexpr ModeTableField noRepeatlinghtScore{"noRepeatlinghtScore"};
inline constexpr ModeTableField reverseLinghtScore{"reverseLinghtScore"};
inline constexpr ModeTableField reverseLinghtNoRepeatScore{"reverseLinghtNoRepeatScore"};
inline constexpr ModeTableField mirrorScore{"mirrorScore"};
inline constexpr ModeTableField noRepeatMirrorScore{"noRepeatMirrorScore"};
inline constexpr ModeTableField reverseMirrorScore{"reverseMirrorScore"};
inline constexpr ModeTableField reverseMirrorNoRepeatScore{"reverseMirrorNoRepeatScore"};
inline constexpr ModeTableField iceScore{"iceScore"};
inline constexpr ModeTableField noRepeatIceScore{"noRepeatIceScore"};
inline constexpr ModeTableField reverseIceScore{"reverseIceScore"};
inline constexpr ModeTableField reverseIceNoRepeatScore{"reverseIceNoRepeatScore"};
inline constexpr ModeTableField shootScore{"shootScore"};
inline constexpr ModeTableField noRepeatShootScore{"noRepeatShootScore"};
inline constexpr ModeTableField reverseShootTotalScore{"reverseShootTotalScore"};
inline constexpr ModeTableField reverseShootNoRepeatScore{"reverseShootNoRepeatScore"};

inline constexpr IntField endlessMode{"endlessMode", 2};
inline constexpr BoolField isNoRepeatSign{"isNoRepeatSign", false};
inline constexpr BoolField isReverseSign{"isReverseSign", false};
inline constexpr IntField musicScore{"musicScore", 0};
// survivalScore is the record {"number", "score"}: the highest survival level won and the best
// score per level; see GameDataRecord::survivalNumber().
inline constexpr const char* survivalScore = "survivalScore";
inline constexpr IntField jieZouScore{"jieZouScore", 0};
inline constexpr IntField comboScore{"comboScore", 0};
inline constexpr BoolField isEvaluation{"isEvaluation", false};
inline constexpr TextField soundState{"soundState", "on"};
inline constexpr TextField musicState{"musicState", "on"};
inline constexpr TextField allSoundState{"allSoundState", "on"};
inline constexpr BoolField guide{"guide", false};
inline constexpr BoolField effect{"effect", true};
inline constexpr TextField nick{"nick", ""};  // made by the name maker at the first start
inline constexpr IntField allTotalScore{"allTotalScore", 0};
inline constexpr IntField allStarScore{"allStarScore", 0};
inline constexpr IntField dailyTime{"dailyTime", 0};
inline constexpr IntField aliveDailyTime{"aliveDailyTime", 0};
inline constexpr IntField giftDailyTime{"giftDailyTime", 0};
inline constexpr IntField aliveCount{"aliveCount", 3};
inline constexpr IntField energyCount{"energyCount", 10};
inline constexpr IntField unlockIndex{"unlockIndex", 0};
inline constexpr IntField unlockMusic{"unlockMusic", 1};
inline constexpr IntField defaultSong{"defaultSong", 1};
inline constexpr BoolField isKtpLogin{"isKtpLogin", false};
inline constexpr BoolField isUnlockMusic{"isUnlockMusic", false};
inline constexpr BoolField isFirstWatchUnityAd{"isFirstWatchUnityAd", true};
inline constexpr IntField unlockBgMusic{"unlockBgMusic", 1};
inline constexpr IntField defaultBgMusic{"defaultBgMusic", 1};
inline constexpr DoubleField bestChallengeScore{"bestChallengeScore", 0.0};
inline constexpr DoubleField bestMixScore{"bestMixScore", 0.0};
inline constexpr BoolField isKTPlayLoginGift{"isKTPlayLoginGift", false};
inline constexpr IntField levelindex{"levelindex", 1};
inline constexpr ListField leveltrytimes{"leveltrytimes"};

}  // namespace gd
