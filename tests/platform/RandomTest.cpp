/*
 * Pins the generator's number stream to known values and checks the range rules of the draws built
 * on it. Equal seeds must give equal sequences.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/platform/Random.h"

using eng::Random;

TEST(Random, IsTheStandardMersenneTwister) {
    Random r;  // default seed 5489
    EXPECT_EQ(r.nextRaw(), 3499211612u);
    // One draw is already made and the loop makes 9998 more, so the next is the 10000th.
    for (int i = 1; i < 9999; ++i) r.nextRaw();
    EXPECT_EQ(r.nextRaw(), 4123659995u);  // the standard's check value for the 10000th draw
}

TEST(Random, SameSeedSameDraws) {
    Random a(123456), b;
    b.seed(123456 + (uint64_t(1) << 32));  // seeds are taken modulo 2^32
    EXPECT_EQ(b.currentSeed(), 123456u);
    std::vector<int64_t> first, second;
    for (int i = 0; i < 50; ++i) first.push_back(a.between(1, 26));
    for (int i = 0; i < 50; ++i) second.push_back(b.between(1, 26));
    EXPECT_EQ(first, second);
    // Seeding again restarts the sequence from its first draw.
    a.seed(123456);
    EXPECT_EQ(a.between(1, 26), first[0]);
}

TEST(Random, BetweenIsAClosedRange) {
    Random r(99);
    std::set<int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int64_t v = r.between(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.between(7, 7), 7);
    // Reversed bounds are accepted and cover the same range as (-10, 10).
    int64_t v = r.between(10, -10);
    EXPECT_GE(v, -10);
    EXPECT_LE(v, 10);
    // This range holds 2^64 values, so a 64-bit max - min + 1 would wrap to 0. Every result is
    // valid; the call only has to return.
    int64_t wide = r.between(INT64_MIN, INT64_MAX);
    (void)wide;
    int64_t big = r.between(0, int64_t(1) << 40);
    EXPECT_GE(big, 0);
    EXPECT_LE(big, int64_t(1) << 40);
    for (int i = 0; i < 100; ++i) {
        double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}
