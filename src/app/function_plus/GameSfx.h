#pragma once
// The music mode's note sounds: one per note letter, plus the error, cheer and lose sounds.
// The notes are OGG files (the desktop mixer cannot decode AAC) under the same base names.
#include <string>

#include "Config.h"

struct GameSfx {
    std::string sound_0 = "sound0/sound0.ogg";
    std::string sound_1 = "sound0/sound1.ogg";
    std::string sound_A = "sound0/soundA.ogg";
    std::string sound_B = "sound0/soundB.ogg";
    std::string sound_C = "sound0/soundC.ogg";
    std::string sound_D = "sound0/soundD.ogg";
    std::string sound_E = "sound0/soundE.ogg";
    std::string sound_F = "sound0/soundF.ogg";
    std::string sound_G = "sound0/soundG.ogg";
    std::string sound_H = "sound0/soundH.ogg";
    std::string sound_I = "sound0/soundI.ogg";
    std::string sound_J = "sound0/soundJ.ogg";
    std::string sound_K = "sound0/soundK.ogg";
    std::string sound_L = "sound0/soundL.ogg";
    std::string sound_M = "sound0/soundM.ogg";
    std::string sound_N = "sound0/soundN.ogg";
    std::string sound_O = "sound0/soundO.ogg";
    std::string sound_P = "sound0/soundP.ogg";
    std::string sound_Q = "sound0/soundQ.ogg";
    std::string sound_R = "sound0/soundR.ogg";
    std::string sound_S = "sound0/soundS.ogg";
    std::string sound_T = "sound0/soundT.ogg";
    std::string sound_U = "sound0/soundU.ogg";
    std::string sound_V = "sound0/soundV.ogg";
    std::string sound_W = "sound0/soundW.ogg";
    std::string sound_X = "sound0/soundX.ogg";
    std::string sound_Y = "sound0/soundY.ogg";
    std::string sound_Z = "sound0/soundZ.ogg";
    std::string sound_error = "sound0/error_piano.ogg";
    std::string sound_cheer = "sound0/cheer.mp3";
    std::string sound_lose = "sound0/youloselaugh.mp3";

    // The sound of a note character: "0", "1" or a capital letter; null for any other.
    const std::string* forNote(char note) const;
    // All 31 sounds, keyed as above.
    SoundTable entries() const;
};
inline const GameSfx GAME_SFX;
