/*
 * Stacks a clipped layer for moving bars, a stretched image, an icon, two labels and a tap area
 * into one wide button. The order of the build matters: the image must cover the clipped layer,
 * the title is placed by the icon's width, and the tap area needs the finished title. Raw pointers
 * to these children let the unlock and the effects change them later. The bars draw on the app's
 * random generator, reseeded from the clock for each band.
 */
#include "app/ui/MenuButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/MyApp.h"
#include "app/ui/MenuTapArea.h"
#include "app/ui/MoRenMenuButton.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

constexpr Color3B kIconTint{100, 0, 0};
constexpr float kLockScale = 0.4f;

float screenWidth() { return Director::getInstance().getVisibleSize().width; }

// The bars draw their colours and rhythms from the clock: the digits of the time in seconds,
// reversed and cut to 4 to 6 of them.
void reseedFromClock(Random& random) {
    // Reversing puts the fastest-changing digit first: at 1234567890 seconds with k = 4 the digits
    // are 0987 and the seed is 987. The new seed also governs later draws from the same generator.
    int64_t k = random.between(4, 6);
    std::string digits = std::to_string(app().clock().seconds());
    std::reverse(digits.begin(), digits.end());
    random.seed(std::stoull(digits.substr(0, size_t(k))));
}

}  // namespace

// The pitch includes a gap of 2, so type 1 has bars 26 wide. Equal channel limits fix the colour:
// type 2 is white and type 3 nearly black, while the others vary.
MenuButton::BarBand MenuButton::barBandFor(int type) {
    switch (type) {
        case 1: return {28, 100, 150, 0.25f};
        case 2: return {30, 255, 255, 0.3f};
        case 3: return {32, 1, 1, 0.35f};
        default: return {24, 1, 255, 0.2f};
    }
}

std::string MenuButton::iconFor(int type) {
    switch (type) {
        case 1: return "common/rank_endless.png";
        case 2: return "common/rank_combo.png";
        case 3: return "common/rank_survival.png";
        default: return "common/rank_total.png";
    }
}

MenuButton::MenuButton(MenuButtonParams params)
    : type_(params.type),
      menu_height_(params.size.height),
      subtilestr_(params.subtitle),
      success_image_(iconFor(params.type)),
      locked_(params.lock) {
    float w = params.size.width, h = params.size.height;
    setContentSize(params.size);
    setAnchorPoint({0.5f, 0.5f});

    // Drawn first, so the bars show through the image's clear parts.
    auto clip = ClippingRectangleNode::create(Rect{0, 20, w, h - 20});
    clip->setName("clip");
    addChild(clip);
    clip_ = clip.get();

    auto image = Scale9Sprite::create("common/ic_menu_btn.png");
    image->setContentSize(params.size);
    image->setPosition(w / 2, h / 2);
    addChild(image);

    buildIcon(params.lock);
    buildLabels(params);

    auto button = makeMenuTapArea(params.size, *title_, !params.lock, params.listener);
    addChild(button, 1);
    nomalBtn_ = button.get();

    // subtilestr_ keeps the text, so unlockMenuButton can put it back. The early return also
    // leaves out the bars and the colour cycle.
    if (params.lock) {
        subtitle_->setString("");
        return;
    }
    if (type_ >= 1 && type_ <= 5) painoBg();
    if (type_ == 5) {
        subtitle_->runAction(RepeatForever::create(Sequence::create(TintTo::create(0.2f, 226, 42, 117),
                                                                    TintTo::create(0.2f, 240, 124, 33),
                                                                    TintTo::create(0.2f, 34, 210, 176))));
    }
}

void MenuButton::buildIcon(bool locked) {
    float w = getContentSize().width, h = menu_height_;
    auto icon = Sprite::create(locked ? "common/ic_tor_v_lock2.png" : success_image_);
    icon->setScale(locked ? kLockScale : 1);
    icon->setPosition(w / 10, 2 * h / 3 - 10);
    icon->setName("lock");
    addChild(icon);
    icon->runAction(TintTo::create(0.05f, kIconTint));
    lock_ = icon.get();
}

void MenuButton::buildLabels(const MenuButtonParams& params) {
    float W = screenWidth(), h = menu_height_;
    // The scaled width counts: a lock 150 wide at 0.4 gives 60, so with W = 720 the title starts
    // at 80 + 30 + 20 = 130. Both labels are placed by the screen's width and fit only a button
    // that wide.
    float iconWidth = lock_->getContentSize().width * lock_->getScale();
    auto title = Label::createWithSystemFont(params.title, 44);
    title->setTextColor(Color4B{kTitleColor.r, kTitleColor.g, kTitleColor.b, 255});
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(W / 9 + iconWidth / 2 + 20, 2 * h / 3 - 10);
    title->setName("title");
    addChild(title);
    title_ = title.get();

    auto subtitle = Label::createWithSystemFont(params.subtitle, 32);
    subtitle->setAnchorPoint({1, 0.5f});
    subtitle->setPosition(W - 40, 2 * h / 3 - 10);
    subtitle->setName("subtitle");
    addChild(subtitle);
    subtitle_ = subtitle.get();
}

void MenuButton::setMenuButtonEnabled(bool enable) { nomalBtn_->setEnabled(enable); }

// The lock sprite itself becomes the category icon, so the pointer from icon() stays valid.
// Clearing locked_ first makes a second call do nothing.
void MenuButton::unlockMenuButton() {
    if (!locked_) return;
    locked_ = false;
    subtitle_->setString(subtilestr_);
    subtitle_->setOpacity(0);
    subtitle_->runAction(FadeIn::create(0.5f));
    lock_->setOpacity(0);
    lock_->setScale(1);
    lock_->setTexture(success_image_);
    lock_->runAction(FadeIn::create(0.3f));
    if (type_ >= 1 && type_ <= 4) painoBg();
}

void MenuButton::painoBg() {
    if (menubg_) return;  // one band per button
    float W = screenWidth(), H = menu_height_ - 20;
    BarBand band = barBandFor(type_);
    auto layer = LayerColor::create(Color4B{0, 0, 0, 0}, W, H);
    layer->setPosition(0, 0);
    layer->setName("menubg");
    // clip_ was added before the image, so bars made by a late unlock still move behind it.
    clip_->addChild(layer);
    menubg_ = layer.get();

    Random& random = app().random();
    reseedFromClock(random);
    // The extra bar fills the remainder: with W = 640 and pitch 28, 22 whole steps give 23 bars,
    // the last from 616 to 642.
    int bars = int(std::floor(W / band.pitch)) + 1;
    for (int i = 0; i < bars; ++i) {
        Color4B c{uint8_t(random.between(band.channelLow, band.channelHigh)),
                  uint8_t(random.between(band.channelLow, band.channelHigh)),
                  uint8_t(random.between(band.channelLow, band.channelHigh)), 255};
        auto bar = LayerColor::create(c, band.pitch - 2, H);
        // Each bar starts just below the layer, rises by its height and sinks back. The two moves
        // cancel out, so the endless repeat doesn't drift; for type 1 each takes 0.25 to 1.25
        // seconds.
        bar->setPosition(i * band.pitch, -H);
        float up = band.baseTime * float(random.between(1, 5));
        float down = band.baseTime * float(random.between(1, 5));
        bar->runAction(RepeatForever::create(Sequence::create(MoveBy::create(up, {0, H}), MoveBy::create(down, {0, -H}),
                                                              DelayTime::create(0.1f))));
        layer->addChild(bar);
    }
}

void MenuButton::showShootParticleEffect(const std::string& title, float x, float, float width) {
    clip_->addChild(MoRenMenuButton::makeParticleRain(title, x, width));
}
