/*
 * Picks a replacement gap that differs from the repeated one; gaps 2 and 3 need no random draw.
 */
#include "app/views/GapRedraw.h"

#include "engine/platform/Random.h"

namespace play {

int redrawRepeatedGap(int gap, eng::Random& random) {
    switch (gap) {
        case 1: return static_cast<int>(random.between(2, 4));
        case 2: return 1;
        case 3: return 4;
        default: return static_cast<int>(random.between(1, 3));
    }
}

}  // namespace play
