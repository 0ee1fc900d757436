/*
 * Checks the nickname made from a clock value: three letters drawn from a generator, then the last
 * three digits of the seconds reversed, so 1234567890 ends in "098".
 */
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"


#include "app/NameMaker.h"
#include "engine/platform/Random.h"

namespace {

TEST(NameMaker, OneCapitalTwoSmallLettersAndTheLastThreeDigitsBackwards) {
    struct Case {
        int64_t seconds;
        const char* digits;
    } cases[] = {{1234567890, "098"}, {1700000000, "000"}, {1798000123, "321"}};
    for (const Case& c : cases) {
        eng::Random random;
        std::string nick = NameMaker::make(c.seconds, random);
        EXPECT_TRUE(gametest::isNickShape(nick)) << nick;
        EXPECT_EQ(nick.substr(3), c.digits);
    }
}

TEST(NameMaker, ReseedsTheSharedGeneratorFromTheClock) {
    // Different seeds and an extra draw must not matter, since making a name seeds the generator
    // anew.
    eng::Random a, b(77);
    b.between(1, 100);
    EXPECT_EQ(NameMaker::make(1234567890, a), NameMaker::make(1234567890, b));
    // Seeded with the last six digits, last digit first: 098765.
    EXPECT_EQ(a.currentSeed(), 98765u);
    eng::Random c;
    // One second later the seed is 198765 instead of 98765, so the letters change.
    EXPECT_NE(NameMaker::make(1234567890, a).substr(0, 3), NameMaker::make(1234567891, c).substr(0, 3));
}

}  // namespace
