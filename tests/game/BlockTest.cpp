/*
 * Checks which picture and overlay a Block shows for each effect number, and how the overlay is
 * placed and animated. Pictures are compared by image name, which the fixture's two helpers read
 * from the nodes. Ice and music blocks pick their overlay at random, so that test gathers names
 * over many blocks instead of expecting a certain one.
 */
#include "app/views/Block.h"

#include <gtest/gtest.h>

#include "Config.h"
#include "app/MyApp.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "game/WidgetFixture.h"

namespace {

class BlockTest : public WidgetFixture {
protected:
    // The picture may be either of two sprite types, so both casts are tried; an empty name means
    // it is neither.
    static std::string pictureOf(const Block& b) {
        if (auto* s9 = dynamic_cast<eng::Scale9Sprite*>(b.picture())) return s9->getImageName();
        if (auto* s = dynamic_cast<eng::Sprite*>(b.picture())) return s->getImageName();
        return "";
    }
    static std::string overlayOf(const Block& b) {
        auto* s = dynamic_cast<eng::Sprite*>(b.overlay());
        return s ? s->getImageName() : "";
    }
    const eng::Size kSize{159, 86};
};

TEST_F(BlockTest, LooksByEffectNumber) {
    struct Case {
        std::optional<int> effect;
        std::string picture;
    };
    // No effect, 0, 7 and 10 all end in the plain picture, so an unknown number is no error. The
    // -1 below only labels the case without an effect.
    for (const Case& c : {Case{std::nullopt, "common/new_block.png"}, Case{7, "common/new_block.png"},
                          Case{10, "common/new_block.png"}, Case{0, "common/new_block.png"},
                          Case{1, "common/IceBlock2.png"}, Case{2, "common/ic_tk_music_block.png"},
                          Case{3, "common/new_block_1.png"}, Case{4, "common/new_block_unuse.png"}}) {
        auto block = Block::create(kSize, c.effect);
        EXPECT_EQ(pictureOf(*block), c.picture) << c.effect.value_or(-1);
        EXPECT_EQ(block->getContentSize(), kSize);
        // Only effect 1 has a block effect value, and it starts as false. An empty optional
        // compares unequal to 1, so the case without an effect expects none.
        EXPECT_EQ(block->getBlockEffect().has_value(), c.effect == 1);
        EXPECT_EQ(block->isMusicMode(), c.effect == 2);
    }
    EXPECT_EQ(Block::create(kSize, 1)->getBlockEffect(), std::optional<bool>(false));
}

TEST_F(BlockTest, IceCracksAndMusicSignsAreDrawnPerBlock) {
    std::set<std::string> cracks, signs;
    // Forty draws make a missing picture very unlikely: if all three are equally likely, a given
    // one stays away with chance (2/3)^40, below one in ten million.
    for (int i = 0; i < 40; ++i) {
        auto ice = Block::create(kSize, 1);
        cracks.insert(overlayOf(*ice));
        // Anchored by its top middle, the crack hangs down from the block's upper edge.
        EXPECT_EQ(ice->overlay()->getAnchorPoint(), (eng::Vec2{0.5f, 1}));
        EXPECT_EQ(ice->overlay()->getPosition(), (eng::Vec2{kSize.width / 2, kSize.height}));
        signs.insert(overlayOf(*Block::create(kSize, 2)));
    }
    EXPECT_EQ(cracks, (std::set<std::string>{"common/ice_block_1.png", "common/ice_block_2.png",
                                              "common/ice_block_3.png"}));
    EXPECT_EQ(signs, (std::set<std::string>{"common/ic_tk_music_sign1.png", "common/ic_tk_music_sign2.png",
                                             "common/ic_tk_music_sign3.png"}));
}

TEST_F(BlockTest, MusicSignPulsesAfterItsOwnDelay) {
    auto block = Block::create(kSize, 2);
    stage().addChild(block);
    eng::Node* sign = block->overlay();
    EXPECT_EQ(sign->getScale(), 1);
    // After 0.5 s: shrunk to 0.8 without a delay, 0.2 s into the shrink after the longest (0.3 s).
    h.frames(30);
    // The upper limit covers the longest delay: an even shrink from 1 to 0.8 over 0.5 s stands at
    // 0.92 after 0.2 s. The lower limit covers no delay, with a little room for rounding.
    EXPECT_LT(sign->getScale(), 0.95f);
    EXPECT_GE(sign->getScale(), 0.8f - 1e-3f);
}

TEST_F(BlockTest, TabletDesignUsesItsOwnMusicBlock) {
    // The design width is a global read while the block is built, so it is put back at once and
    // later code sees 640 again.
    CONFIG_SCREEN_WIDTH = 768;
    auto block = Block::create(kSize, 2);
    CONFIG_SCREEN_WIDTH = 640;
    EXPECT_EQ(pictureOf(*block), "common/ic_tk_music_block1.png");
    eng::Node* picture = block->picture();
    // The bounding box includes the node's scale, so this checks the size on screen, not that of
    // the image.
    EXPECT_NEAR(picture->getBoundingBox().size.width, kSize.width, 0.01f);
    EXPECT_NEAR(picture->getBoundingBox().size.height, kSize.height, 0.01f);
}

}  // namespace
