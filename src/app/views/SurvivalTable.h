#pragma once
// The survival levels: how long a level must be held and how fast its rows come. The banner
// before a level and the level's countdown read the same hold times.
#include <cstdint>

class SurvivalTable {
public:
    static constexpr double kBaseSpeed = 6.00;
    // The levels run from 1 to 99 999. Passing them all in turn takes centuries of play; every
    // level up to the one played keeps a best in the saved list, so a level number beyond (a
    // restore or a tampered file) would only swell the saved file, and the level banner's number
    // has room on the screen for five digits, not six.
    static constexpr int kLastLevel = 99999;
    // The level after the highest one passed, within the levels that exist.
    static int nextLevel(int64_t passed);
    // A level number within the levels that exist.
    static int existing(int level);
    // Seconds to hold out on level L (levels below 1 count as 1, above the last as the last).
    static int holdSeconds(int level);
    // Start speed of level L in points per frame.
    static double speed(int level);
};
