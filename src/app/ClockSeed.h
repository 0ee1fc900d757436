#pragma once
// Reseeds the game's one random generator from the wall clock: the decimal digits of the time in
// whole seconds, last digit first, cut to a length of 4 to 6 drawn from the generator itself.
// The death line and the music bars reseed this way; the play field and the spin wheel keep six
// digits (seedFor with 6), and the name maker cuts its own six.
#include <cstdint>

namespace eng {
class Random;
}

class ClockSeed {
public:
    // The seed for a time and a kept length (leading zeros of the reversed digits allowed).
    static uint64_t seedFor(int64_t clockSeconds, int digits);
    // Draws the length from 4 to 6, then reseeds; returns the seed.
    static uint64_t reseed(eng::Random& random, int64_t clockSeconds);
};
