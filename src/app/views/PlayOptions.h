#pragma once
// What a first screen hands to the play field: the endless options, the chosen song, the
// survival level, or the challenged seat. Fields a screen does not set keep their defaults.
#include <optional>
#include <string>

#include "app/ui/ChallengeSeat.h"

struct PlayOptions {
    int whichMusic = 0;                // song number from 1 in music games, 0 otherwise
    double selectModel = 0;            // endless: (speed mode - 1) * 2; music: the song's speed step
    std::string headBarTitle;          // endless and music: the head bar's title
    std::optional<int> curGameMode;    // endless: speed mode 1, 2 or 3
    bool isNoRepeatType = false;       // endless: the no-repeat option
    bool isReverseSign = false;        // endless: reverse play (never switched on)
    std::optional<int> level;          // survival: the level to hold out
    std::optional<ChallengeSeat> seat; // rank challenge: the seat being challenged
};
