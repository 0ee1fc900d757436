#include "app/views/BoomEffectWord.h"

#include <gtest/gtest.h>

#include "game/WidgetFixture.h"

namespace {

using BoomEffectWordTest = WidgetFixture;

TEST_F(BoomEffectWordTest, ShowsXAndTheNumberRisesFadesAndRemovesOnlyItself) {
    auto first = BoomEffectWord::create(12, 320, 500);
    stage().addChild(first, 1);
    EXPECT_EQ(first->text()->getString(), "x12");
    EXPECT_EQ(first->text()->getScale(), 0);
    eng::Vec2 centre = first->backdrop()->convertToWorldSpace(first->text()->getPosition());
    EXPECT_EQ(centre, (eng::Vec2{320, 500}));
    h.frames(19);
    EXPECT_NEAR(first->text()->getScale(), 1, 1e-3);

    h.frames(29);  // 0.8 s: the second word comes while the first still rises
    auto second = BoomEffectWord::create(3, 100, 900);
    stage().addChild(second, 1);
    EXPECT_GT(first->backdrop()->getPositionY(), 450);
    EXPECT_LT(first->text()->getOpacity(), 255);

    h.frames(43);  // 1.52 s after the first
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), &stage());
    h.frames(50);
    EXPECT_EQ(second->getParent(), nullptr);
    // Near the top it still rises the whole way.
    EXPECT_NEAR(second->backdrop()->getPositionY(), 900 - 50 + 200, 0.5f);
}

}  // namespace
