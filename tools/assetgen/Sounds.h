#pragma once
// The sound effects: each synthesized for what the game plays it on.
#include "Synth.h"

namespace assetgen::sounds {

Pcm beep();           // menu taps, the seat board, a reward reaching its counter
Pcm drum();           // mode and back buttons, game start, a fill that leaves a gap, a miss
Pcm success();        // a record or a won level
Pcm camera();         // share: a shutter
Pcm unlock();         // a song or a track unlocked: a chime
Pcm collision();      // a gift box landing
Pcm popupSliding();   // a column press, a banner fully open: a sliding pop
Pcm iceClear();       // a row cleared, an ice block broken
Pcm glassDeath();     // the end of a game: glass breaking
Pcm addRow();         // a banner closing

}  // namespace assetgen::sounds
