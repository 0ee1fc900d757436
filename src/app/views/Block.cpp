/*
 * Picks a look from the effect number and builds it from child sprites during construction. The
 * content size is set before the switch because the builders fit their pictures to it. picture_
 * and overlay_ only point at children, which the node tree owns.
 */
#include "app/views/Block.h"

#include <string>

#include "Config.h"
#include "app/MyApp.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Random.h"

using namespace eng;

Ptr<Block> Block::create(Size size, std::optional<int> effect) { return make<Block>(size, effect); }

Block::Block(Size size, std::optional<int> effect) : effect_(effect.value_or(kStandard)) {
    setName("block");
    setContentSize(size);
    switch (effect_) {
    case kIce: buildIce(); break;
    case kMusic: buildMusic(); break;
    case kMix: buildNinePatch("common/new_block_1.png"); break;
    case kFiller: buildNinePatch("common/new_block_unuse.png"); break;
    // An unlisted number gets the standard look, but effect() still returns the number that was
    // given.
    default: buildNinePatch("common/new_block.png"); break;
    }
}

void Block::buildNinePatch(const char* image) {
    auto picture = Scale9Sprite::create(image);
    // Sizing the nine-patch, instead of scaling it, stretches its middle and leaves the corners
    // undistorted.
    picture->setContentSize(getContentSize());
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    addChild(picture);
    picture_ = picture.get();
}

void Block::buildIce() {
    buildNinePatch("common/IceBlock2.png");
    blockEffect = false;
    auto crack = Sprite::create("common/ice_block_" + std::to_string(app().random().between(1, 3)) + ".png");
    // Anchored at its top middle, the crack hangs down from the upper edge of the block at its own
    // size.
    crack->setAnchorPoint({0.5f, 1});
    crack->setPosition(getContentSize().width / 2, getContentSize().height);
    addChild(crack);
    overlay_ = crack.get();
}

void Block::buildMusic() {
    musicMode_ = true;
    Size size = getContentSize();
    auto picture = Sprite::create(CONFIG_SCREEN_WIDTH == 768 ? "common/ic_tk_music_block1.png"
                                                             : "common/ic_tk_music_block.png");
    Size own = picture->getContentSize();
    // This is a plain sprite, so it is scaled on each axis: a 120 by 120 picture in a 60 by 60
    // block gets 0.5. An empty picture is skipped to avoid dividing by zero.
    if (own.width > 0 && own.height > 0) picture->setScale(size.width / own.width, size.height / own.height);
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture);
    picture_ = picture.get();

    auto sign = Sprite::create("common/ic_tk_music_sign" + std::to_string(app().random().between(1, 3)) + ".png");
    sign->setPosition(size.width / 2, size.height / 2);
    addChild(sign);
    overlay_ = sign.get();
    // Each block waits its own short delay, so neighbouring signs pulse out of step.
    float delay = 0.1f * float(app().random().between(0, 3));
    // The delay is part of the repeated sequence, so it also lengthens each round: delays of 0.1
    // and 0.3 give rounds of 1.6 and 1.8 seconds, and those two signs keep drifting apart.
    sign->runAction(RepeatForever::create(Sequence::create(DelayTime::create(delay), ScaleTo::create(0.5f, 0.8f),
                                                           ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f))));
}
