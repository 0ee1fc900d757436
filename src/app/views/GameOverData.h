#pragma once
// The record a board hands once to its end listener when its game ends; the result screen is
// built from it. A field that the game's type does not set stays absent.
#include <optional>
#include <string>

#include "app/ui/ChallengeSeat.h"

struct GameOverData {
    int type = 0;                 // the board's game-type code
    double totalScore = 0;        // the record the game is measured against
    double currentScore = 0;      // what this game achieved (points, seconds, rows, level number)
    bool isNewRecord = false;
    std::optional<bool> success;
    std::optional<bool> isReverseSign;
    std::string title;            // the head bar's title at the end
    std::optional<int> rankinx;   // which online leaderboard the result uses
    std::optional<int> currentSurNum;          // survival: the level played
    std::optional<int> survivalNum;            // survival: highest level passed; levels: the tries
    std::optional<bool> isNewSurvivalRecord;   // survival
    std::optional<std::string> headbarTime;    // survival: the countdown label's text at the end
    std::optional<int> whichMusic;             // music: the song's number
    std::optional<ChallengeSeat> rankTables;   // rank challenge: the seat, with currentScore
};
