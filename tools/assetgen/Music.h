#pragma once
// The music tracks and the background-track previews: seamless loops of 20 s or more.
#include "Synth.h"

namespace assetgen::music {

Pcm survivalLevels();  // survival levels and the rank challenge
Pcm pianoMode();       // the song list of the music mode
Pcm challenge();       // the challenges and the fixed levels
Pcm preview(int track);  // background track 1, 2, ... of the endless options


}  // namespace assetgen::music
