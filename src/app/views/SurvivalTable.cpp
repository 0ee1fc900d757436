/*
 * Works out hold times and start speeds by formula, in bands of levels.
 */
#include "app/views/SurvivalTable.h"

#include <algorithm>

int SurvivalTable::existing(int level) { return std::clamp(level, 1, kLastLevel); }

int SurvivalTable::holdSeconds(int level) {
    level = existing(level);
    if (level <= 5) return level * 5;
    if (level <= 10) return 30;
    // The integer division makes steps of ten levels: 11 to 20 give 40, 61 to 70 give 90, and 71
    // goes on with 95.
    if (level <= 70) return 40 + (level - 11) / 10 * 10;
    return 90 + (level - 70) * 5;
}

int SurvivalTable::nextLevel(int64_t passed) {
    // Clamping before the addition keeps 99999 passed at level 99999.
    return static_cast<int>(std::clamp<int64_t>(passed, 0, kLastLevel - 1)) + 1;
}

double SurvivalTable::speed(int level) {
    level = std::max(level, 1);
    if (level <= 5) return kBaseSpeed;
    if (level <= 10) return kBaseSpeed + 0.08 * (level - 5);
    if (level == 25) return 7.02;  // the table has always had this one step out of line
    if (level <= 70) return kBaseSpeed + 0.04 * level;
    return 9.04;
}
