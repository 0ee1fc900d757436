/*
 * Checks that the clock is set from local ISO text and then moves only through advance, unless it
 * is told to follow the system. Tests that compare exact seconds use FixedZone, since the same
 * local time gives another count in another zone; the rest look at refusals and differences, which
 * hold in any zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/platform/Clock.h"

using eng::Clock;

namespace {

// Pins local time to UTC+8 (a POSIX zone rule, no time-zone data needed) for one test.
class FixedZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Kept apart from the value so that TearDown can remove the variable again instead of
        // leaving it empty.
        hadTz_ = tz != nullptr;
        if (tz) oldTz_ = tz;
        // POSIX counts offsets west of Greenwich as positive, so -8 lies eight hours ahead of UTC.
        // The C library takes up the change with tzset.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool hadTz_ = false;
    std::string oldTz_;
};

}  // namespace

TEST_F(FixedZone, IsoTimeIsLocal) {
    Clock clock;
    ASSERT_TRUE(clock.setIso("2026-12-26T10:00:00"));
    EXPECT_EQ(clock.seconds(), 1798250400);  // 02:00 UTC
    EXPECT_EQ(clock.dayStamp(), 20261226);
    EXPECT_EQ(Clock::parseLocalIso("2026-12-26 10:00"), 1798250400);
}

TEST_F(FixedZone, ClockMovesOnlyWithTheFramesAndCrossesMidnight) {
    Clock clock;
    ASSERT_TRUE(clock.setIso("2026-12-31T23:59:59"));
    EXPECT_EQ(clock.seconds(), 1798732799);
    EXPECT_EQ(clock.seconds(), 1798732799);
    // Thirty steps make half a second, so the day stays; 31 more bring the sum to 61/60 s, just
    // past midnight. The extra step leaves room for rounding.
    for (int i = 0; i < 30; ++i) clock.advance(1.0 / 60);
    EXPECT_EQ(clock.dayStamp(), 20261231);
    for (int i = 0; i < 31; ++i) clock.advance(1.0 / 60);
    EXPECT_EQ(clock.seconds(), 1798732800);
    EXPECT_EQ(clock.dayStamp(), 20270101);
    clock.advance(-5);  // time does not run backwards through advance
    EXPECT_EQ(clock.dayStamp(), 20270101);
}

TEST(Clock, MalformedOrImpossibleTimesAreRefused) {
    Clock clock;
    int64_t before = clock.seconds();
    for (const char* bad : {"", "2026-12-26", "2026-12-26T10:00:0", "2026-13-01T00:00:00",
                            "2026-02-30T00:00:00", "2026-04-31T12:00:00", "2026-12-26T24:00:00",
                            "2026-12-26X10:00:00", "20261226T100000", "2026-12-26T10:00:00Z",
                            "abcd-ef-ghTij:kl:mn", "1969-12-31T23:59:59"})
        EXPECT_FALSE(clock.setIso(bad)) << bad;
    EXPECT_EQ(clock.seconds(), before);
    EXPECT_TRUE(Clock::parseLocalIso("2028-02-29T00:00:00").has_value());
    EXPECT_FALSE(Clock::parseLocalIso("2027-02-29T00:00:00").has_value());
}

TEST(Clock, FollowingTheSystemKeepsASetTimeAsAnOffset) {
    Clock clock;
    ASSERT_TRUE(clock.setIso("2030-06-01T12:00:00"));
    int64_t set = clock.seconds();
    clock.setFollowSystem(true);
    clock.advance(3600);  // ignored: the system clock drives it now
    // Had the 3600 seconds counted, the difference would be far over this margin, which only
    // allows for the time the test itself takes.
    EXPECT_LT(std::llabs(clock.seconds() - set), 60);
    clock.setFollowSystem(false);
    EXPECT_LT(std::llabs(clock.seconds() - set), 60);
}
