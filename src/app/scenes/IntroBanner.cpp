/*
 * Drives the band as a small state machine on a repeating timer: opening, texts, closing, closed.
 * While the texts play the steps do nothing, so the derived banner must call close() to go on.
 */
#include "app/scenes/IntroBanner.h"

#include <algorithm>

#include "Config.h"
#include "app/MyApp.h"
#include "engine/loop/Director.h"

using namespace eng;

IntroBanner::IntroBanner(float openHeight) : openHeight_(openHeight) {
    setContentSize(Director::getInstance().getVisibleSize());
    auto band = LayerColor::create({55, 200, 226, 100}, screen().width, kStartHeight);
    band->setName("bannerBand");
    addChild(band);
    band_ = band.get();
    setBandHeight(kStartHeight);
    schedule([this](float) { step(); }, 0.01f, kRepeatForever, 0, "bannerStep", TimerMode::OncePerFrame);
}

float IntroBanner::bandHeight() const { return band_->getContentSize().height; }

// The band grows and shrinks about the screen's centre line.
void IntroBanner::setBandHeight(float h) {
    band_->setContentSize({screen().width, h});
    band_->setPosition(0, screen().height / 2 - h / 2);
}

void IntroBanner::step() {
    if (phase_ == Phase::Opening) {
        // The height is capped at the target: from 10 to 220 takes 27 steps, the last one adding
        // only 2.
        setBandHeight(std::min(bandHeight() + kGrowStep, openHeight_));
        if (bandHeight() < openHeight_) return;
        // The phase changes first because close() is ignored in any phase but Texts.
        phase_ = Phase::Texts;
        app().playSound(GAME_SOUNDS.poppupSliding);
        playTexts();
    } else if (phase_ == Phase::Closing) {
        setBandHeight(std::max(bandHeight() - kShrinkStep, kClosedHeight));
        if (bandHeight() <= kClosedHeight) finish();
    }
}

void IntroBanner::close() {
    if (phase_ == Phase::Texts) phase_ = Phase::Closing;
}

void IntroBanner::finish() {
    phase_ = Phase::Closed;
    unschedule("bannerStep");
    app().playSound(GAME_SOUNDS.add_new_row_sound);
    // Leaving the parent may release the last reference, so this one keeps the banner alive until
    // the callback has run.
    Ptr<IntroBanner> keep(this);
    auto onClosed = std::move(onClosed_);
    removeFromParent();
    if (onClosed) onClosed();
}
