#pragma once
// The survival levels: how long a level must be held and how fast its rows come. The banner
// before a level and the level's countdown read the same hold times.
#include <climits>
#include <cstdint>

class SurvivalTable {
public:
    static constexpr double kBaseSpeed = 6.00;
    // The levels run from 1 to the last one whose hold time is still a whole number of seconds.
    static constexpr int kLastLevel = 70 + (INT_MAX - 90) / 5;
    // The level after the highest one passed, within the levels that exist: the saved count can
    // be anything a restore or a tampered file puts there.
    static int nextLevel(int64_t passed);
    // Seconds to hold out on level L (levels below 1 count as 1).
    static int holdSeconds(int level);
    // Start speed of level L in points per frame.
    static double speed(int level);
};
