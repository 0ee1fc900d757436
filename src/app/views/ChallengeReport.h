#pragma once
// Tells the app's native part how a rank challenge ended, won or lost; nothing is awaited.
#include <cstdint>

#include "app/ui/ChallengeSeat.h"

namespace eng {
class Platform;
}

class ChallengeReport {
public:
    // Android gets the seat's id, the points, its mode, speed and holder's name; iOS the whole
    // seat with its place and the points; other platforms nothing.
    static void send(eng::Platform& platform, const ChallengeSeat& seat, int64_t points);
};
