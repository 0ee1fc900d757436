#pragma once
// The music mode's note sounds and its result sounds.
#include "Synth.h"

namespace assetgen::notes {

constexpr int kMidiOfA = 60;  // note "A" is C4; each next letter one semitone up
constexpr int kMidiOfOne = 48;  // note "1" is the C below "A"

Pcm piano(int midi);
Pcm restTick();   // note "0"
Pcm errorNote();  // a missed row
Pcm cheer();      // a song played through
Pcm loseLaugh();  // a lost music game

}  // namespace assetgen::notes
