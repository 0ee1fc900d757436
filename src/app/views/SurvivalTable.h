#pragma once
// The survival levels: how long a level must be held and how fast its rows come. The banner
// before a level and the level's countdown read the same hold times.
class SurvivalTable {
public:
    static constexpr double kBaseSpeed = 6.00;
    // Seconds to hold out on level L (levels below 1 count as 1).
    static int holdSeconds(int level);
    // Start speed of level L in points per frame.
    static double speed(int level);
};
