#pragma once
// The music mode's note sounds and its result sounds.
#include "Synth.h"

namespace assetgen::notes {

// The song data counts its notes chromatically from C4: "0" C4, "1" C#4, "A" D4 ... "Z" D#6.
constexpr int kMidiOfZero = 60;
constexpr int kMidiOfOne = 61;
constexpr int kMidiOfA = 62;

Pcm piano(int midi);
Pcm errorNote();  // a missed row
Pcm cheer();      // a song played through
Pcm loseLaugh();  // a lost music game

}  // namespace assetgen::notes
