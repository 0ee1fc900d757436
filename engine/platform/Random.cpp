#include "engine/platform/Random.h"

#include <utility>

namespace eng {

void Random::seed(uint64_t s) {
    seed_ = static_cast<uint32_t>(s);
    engine_.seed(seed_);
}

uint64_t Random::below(uint64_t span) {
    if (span <= (uint64_t(1) << 32)) {
        // Reject the top partial block so every residue is equally likely.
        uint64_t limit = (uint64_t(1) << 32) - (uint64_t(1) << 32) % span;
        uint64_t r;
        do r = nextRaw();
        while (r >= limit);
        return r % span;
    }
    for (;;) {
        uint64_t r = uint64_t(nextRaw()) << 32 | nextRaw();
        uint64_t limit = span * (UINT64_MAX / span);  // largest multiple of span that fits
        if (r < limit) return r % span;
    }
}

int64_t Random::between(int64_t lo, int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    uint64_t span = uint64_t(hi) - uint64_t(lo) + 1;  // 0 means the whole 64-bit range
    if (span == 0) return int64_t(uint64_t(nextRaw()) << 32 | nextRaw());
    return int64_t(uint64_t(lo) + below(span));
}

double Random::nextDouble() {
    // 53 random bits from two draws.
    uint64_t hi = nextRaw() >> 5, lo = nextRaw() >> 6;
    return double(hi * 67108864ull + lo) / 9007199254740992.0;
}

}  // namespace eng
