#pragma once
// What a finished game hands to its record step: the play field's counters and options and
// what its head bar shows at the end.
#include <cstdint>
#include <optional>
#include <string>

#include "app/ui/ChallengeSeat.h"

struct GameEndFacts {
    int type = 1;
    bool success = false;
    int64_t points = 0;          // the game's currentScore
    int missScore = 0;
    int combo = 0;               // the combo still running at the end
    int maxCombo = 0;
    std::optional<int> curGameMode;
    bool isReverseSign = false;  // the game's reverse option
    int level = 1;
    int whichMusic = 0;
    int songLength = 0;          // music: the notes of the song played
    std::optional<ChallengeSeat> seat;
    std::string title;           // the head bar's title
    std::string timeText;        // the head bar's time label
    double timeNum = 0;          // the head bar's seconds
};
