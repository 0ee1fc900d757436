#pragma once
// Reseeds the game's one random generator from the wall clock: the decimal digits of the time in
// whole seconds, last digit first, cut to a length of 4 to 6 drawn from the generator itself.
// The name maker, the death line, the play field and the music bars all reseed this way.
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
