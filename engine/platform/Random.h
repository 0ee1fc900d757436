#pragma once
// The one random generator the game draws from. Deterministic: the 32-bit Mersenne Twister
// (std::mt19937, whose output sequence the C++ standard fixes) with its standard default seed
// 5489, and ranges drawn by rejection of its raw 32-bit outputs (not std::uniform_int_distribution,
// whose results differ between standard libraries). The same seed gives the same draws on every
// build.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static constexpr uint32_t kDefaultSeed = 5489u;

    Random() { seed(kDefaultSeed); }
    explicit Random(uint32_t s) { seed(s); }

    // Restarts the sequence; a seed is used modulo 2^32.
    void seed(uint64_t s);
    uint32_t currentSeed() const { return seed_; }

    // A whole number from lo to hi, both included (the bounds may come in either order).
    int64_t between(int64_t lo, int64_t hi);
    // A number in [0, 1).
    double nextDouble();
    uint32_t nextRaw() { return static_cast<uint32_t>(engine_()); }

private:
    uint64_t below(uint64_t span);  // uniform in [0, span), span > 0

    std::mt19937 engine_;
    uint32_t seed_ = kDefaultSeed;
};

}  // namespace eng
