/*
 * Checks that an affine transform's concatenation and inverse agree on one point.
 */
#include <gtest/gtest.h>

#include "engine/core/Types.h"

using eng::AffineTransform;
using eng::Vec2;

TEST(AffineTransform, InverseUndoesConcatenation) {
    AffineTransform move{1, 0, 0, 1, 10, 20};
    AffineTransform scaleRotate{0, 2, -2, 0, 0, 0};
    AffineTransform both = move.concat(scaleRotate);
    // The argument of concat() acts first: (3, 4) becomes (-8, 6), then the move gives (2, 26).
    Vec2 p = both.apply({3, 4});
    EXPECT_FLOAT_EQ(p.x, 10 - 8);
    EXPECT_FLOAT_EQ(p.y, 20 + 6);
    Vec2 back = both.inverted().apply(p);
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);
}
