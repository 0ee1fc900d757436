/*
 * Turns the clock into a small seed led by its fastest-changing digits, so neighbouring seconds
 * give seeds far apart.
 */
#include "app/ClockSeed.h"

#include <algorithm>
#include <string>

#include "engine/platform/Random.h"

// 1700000123 with 4 digits gives "3210", and 1700000100 gives "0010", which is 10.
uint64_t ClockSeed::seedFor(int64_t clockSeconds, int digits) {
    std::string text = std::to_string(clockSeconds < 0 ? -clockSeconds : clockSeconds);
    std::reverse(text.begin(), text.end());
    // At least one digit is kept, since stoull throws on empty text.
    text = text.substr(0, static_cast<size_t>(std::max(digits, 1)));
    return std::stoull(text);
}

uint64_t ClockSeed::reseed(eng::Random& random, int64_t clockSeconds) {
    auto digits = static_cast<int>(random.between(4, 6));
    uint64_t seed = seedFor(clockSeconds, digits);
    random.seed(seed);
    return seed;
}
