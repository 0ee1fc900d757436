#pragma once
// What a head bar is built with.
#include <functional>

#include "engine/core/Types.h"

struct HeadBarParams {
    static constexpr int kScore = 0;
    static constexpr int kCountdown = 1;
    static constexpr int kCountUp = 2;

    int type = kScore;              // 0 score, 1 countdown from time, 2 count-up from 0
    double time = 0;                // seconds; the count-up ignores it
    eng::Size size;                 // the play fields pass the screen width by 44
    std::function<void()> listener; // the pause button, on press down
};
