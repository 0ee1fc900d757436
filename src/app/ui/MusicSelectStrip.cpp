/*
 * Steps through the tracks one at a time, with the enabled state of the two arrows as the only
 * guard on the index. An arrow's touch ends in move, which plays the sound, shifts the index and
 * updates the arrows, then showTrack redraws the labels. showTrack also decides by the unlock
 * count in GameData whether the step is saved and reported. The constructor builds the arrows and
 * labels before it dims an arrow, since dimming uses the stored pointers.
 */
#include "app/ui/MusicSelectStrip.h"

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

// Marks the name's slide so that it can be stopped without stopping the pulse that runs on the
// same label.
constexpr int kNameMoveTag = 41;
constexpr Color3B kPointsColor{253, 193, 47};
constexpr float kLockLineAboveEdge = 40;
constexpr float kLockLineGap = 40;  // from the strip's centre, to the left

Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }

}  // namespace

Ptr<MusicSelectStrip> MusicSelectStrip::create(BgMusicList list, int currentIndex, ChooseListener listener) {
    return make<MusicSelectStrip>(std::move(list), currentIndex, std::move(listener));
}

MusicSelectStrip::MusicSelectStrip(BgMusicList list, int currentIndex, ChooseListener listener)
    : list_(std::move(list)), currentIndex_(currentIndex), listener_(std::move(listener)) {
    setCascadeOpacityEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    // The extra 50 makes the band reach 25 past each screen edge when the strip is centred.
    setContentSize({Director::getInstance().getVisibleSize().width + 50, kHeight});
    setName("musicSelectView");
    buildBand();
    buildLabels();
    // At either end of the list the arrow leading outwards starts disabled. With a single track
    // both do, and no step is possible.
    dim(*leftArrow_, currentIndex_ <= 1);
    dim(*rightArrow_, currentIndex_ >= list_.size());
}

Vec2 MusicSelectStrip::centre() const { return {getContentSize().width / 2, kHeight / 2}; }

void MusicSelectStrip::buildBand() {
    auto band = Scale9Sprite::create("common/rank_mode_bg.png");
    band->setContentSize(getContentSize());
    band->setPosition(centre());
    addChild(band);

    // From the strip's centre to an arrow's centre: 200 + 75 = 275.
    float offset = kArrowGap + kArrowSize / 2;
    auto left = buildArrow("leftArrowBtn", "common/rank_mode_arrow_blue_left.png", centre().x - offset, -1);
    auto right = buildArrow("rightArrowBtn", "common/rank_mode_arrow_blue_right.png", centre().x + offset, +1);
    leftArrow_ = left.get();
    rightArrow_ = right.get();
}

Ptr<Button> MusicSelectStrip::buildArrow(const char* name, const char* image, float centreX, int step) {
    // The button is a square stretched to the full touch size; the visible arrow is a separate
    // sprite centred on it.
    auto button = Button::create("common/transport.png");
    button->setScale9Enabled(true);
    button->setContentSize({kArrowSize, kArrowSize});
    button->setPosition(centreX, centre().y);
    button->setName(name);
    auto arrow = Sprite::create(image);
    arrow->setPosition(kArrowSize / 2, kArrowSize / 2);
    button->addChild(arrow);
    // The strip owns the button and the button owns this callback, so a strong reference would
    // keep the strip alive for good.
    Weak<MusicSelectStrip> self(this);
    button->addTouchEventListener([self, step](Widget* sender, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN) {
            sender->setOpacity(200);
            return;
        }
        if (type == Widget::TouchEventType::MOVED) return;
        // Must come before the step: move may dim this arrow to 100, and restoring 255 afterwards
        // would undo that. A cancelled touch gets its opacity back too, but does not step.
        sender->setOpacity(255);
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<MusicSelectStrip> strip = self.lock()) strip->move(step);
    });
    addChild(button);
    return button;
}

// Everything starts in the unlocked look, with star and points hidden; showTrack switches between
// the two looks on later steps.
void MusicSelectStrip::buildLabels() {
    auto name = Label::createWithSystemFont(list_.track(currentIndex_).name, 48);
    name->setTextColor(opaque(kUnlockedColor));
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(centre());
    name->setName("musicNameLabel");
    // One pulse lasts 0.8 seconds and runs for as long as the label exists.
    name->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 0.98f), ScaleTo::create(0.2f, 1.0f),
                                                           ScaleTo::create(0.2f, 1.02f), ScaleTo::create(0.2f, 1.0f))));
    addChild(name);
    nameLabel_ = name.get();

    auto count = Label::createWithSystemFont(formatText("%d/%d", {currentIndex_, list_.size()}), 32);
    count->setTextColor(opaque(kLockedColor));
    count->setAnchorPoint({0.5f, 1});
    // Anchored by its top edge at -10, so the number hangs below the band.
    count->setPosition(centre().x, -10);
    count->setName("musicCountLabel");
    addChild(count);
    countLabel_ = count.get();

    auto star = Sprite::create("common/ic_star_score.png");
    star->setScale(0.5f);
    // The star ends and the points begin at the same x, so the pair stays joined there however
    // long the number is.
    star->setAnchorPoint({1, 0.5f});
    star->setPosition(centre().x - kLockLineGap, kLockLineAboveEdge);
    star->setVisible(false);
    star->setName("lockStar");
    addChild(star);
    star_ = star.get();

    auto points = Label::createWithSystemFont("", 32);
    points->setTextColor(opaque(kPointsColor));
    points->setAnchorPoint({0, 0.5f});
    points->setPosition(centre().x - kLockLineGap, kLockLineAboveEdge);
    points->setVisible(false);
    points->setName("lockScoreLabel");
    addChild(points);
    pointsLabel_ = points.get();
}

void MusicSelectStrip::dim(Button& arrow, bool disabled) {
    arrow.setOpacity(disabled ? 100 : 255);
    arrow.setEnabled(!disabled);
}

void MusicSelectStrip::move(int step) {
    Button& used = step < 0 ? *leftArrow_ : *rightArrow_;
    // This test keeps the index in range, also for callers other than the arrows.
    if (!used.isEnabled()) return;
    app().playSound(GAME_SOUNDS.beep29Sound);
    const int n = list_.size();
    Button& other = step < 0 ? *rightArrow_ : *leftArrow_;
    // Any step leads away from the opposite end, so that arrow becomes usable again. In a list of
    // two, stepping right from 1 enables the left arrow and dims the right one.
    if (!other.isEnabled()) dim(other, false);
    currentIndex_ += step;
    if ((step < 0 && currentIndex_ <= 1) || (step > 0 && currentIndex_ >= n)) dim(used, true);
    showTrack();
}

// With an unlock count of 4, track 5 is locked: its name turns grey and rises from y 75 to 101,
// and the saved choice stays as it was. Stepping back to 4 saves and reports 4 again, even if it
// was already the choice.
void MusicSelectStrip::showTrack() {
    const auto& track = list_.track(currentIndex_);
    countLabel_->setString(formatText("%d/%d", {currentIndex_, list_.size()}));
    nameLabel_->setString(track.name);
    // A quick second step would otherwise leave two slides pulling at the label. The new one aims
    // at a fixed point, so it ends correctly from wherever the old one stopped.
    nameLabel_->stopActionByTag(kNameMoveTag);
    bool locked = currentIndex_ > GameData.get(gd::unlockBgMusic);
    Vec2 to = centre();
    if (locked) {
        nameLabel_->setTextColor(opaque(kLockedColor));
        // The leading space is the gap between the star and the number.
        pointsLabel_->setString(formatText(" %d", {track.points}));
        to.y += kLockedNameRise;
    } else {
        nameLabel_->setTextColor(opaque(kUnlockedColor));
        GameData.set(gd::defaultBgMusic, currentIndex_);
        app().saveGameState();
        if (listener_) listener_(currentIndex_);
    }
    star_->setVisible(locked);
    pointsLabel_->setVisible(locked);
    auto slide = MoveTo::create(0.1f, to);
    slide->setTag(kNameMoveTag);
    nameLabel_->runAction(slide);
}
