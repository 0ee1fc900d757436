/*
 * Spins a wheel with damped motion to a random angle and turns the sector under the pointer into
 * lives, nothing or another spin. The constructor builds the wheel first, because the buttons and
 * the gift take their places from it. A tap runs onSpinClick and resetSpin, then step on each
 * frame until endSpin grants by the index last seen. The spin count and the target angle are
 * shared by all wheels of the run; velocity and index belong to one wheel.
 */
#include "app/ui/SpinLayer.h"

#include <cmath>

#include "Config.h"
#include "app/ClockSeed.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/SmoothDamp.h"
#include "app/function_plus/TextFormat.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/FadeOutUpTiles.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeGrid.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

// By index under the pointer; the sector at the top at rotation 0 has two, 1 and 8.
constexpr int kPrizes[8] = {3, SpinLayer::kSpinAgain, 1, 2, 5, SpinLayer::kNothing, 2, 3};

// Shared by every wheel of the run; none of it is saved.
int spinsLeft_ = 1;
int targetAngle_ = 0;
int turns_ = 10;

constexpr Color3B kCloseTitle{77, 96, 118};

}  // namespace

Ptr<SpinLayer> SpinLayer::create(std::function<void()> eventBack) { return make<SpinLayer>(std::move(eventBack)); }

// Index 4 gives 2 lives and index 6 kNothing. Anything outside 1 to 8 also counts as kNothing, so
// the table is not read out of bounds.
int SpinLayer::prizeOf(int index) { return index >= 1 && index <= 8 ? kPrizes[index - 1] : kNothing; }

// The index falls as the rotation grows. A sector is w = 51.43 degrees wide, and the added half,
// 25.71, centres the first one on the pointer: rotation 0 gives 8.5 and so 8, 30 gives 7.92 and so
// 7, 350 gives 1.69 and so 1.
int SpinLayer::indexAt(double rotation, int targetAngle) {
    const double w = 360.0 / kSectors;
    double a = std::fmod(rotation, 360.0);
    // fmod keeps the sign of its argument: -30 stays -30 and becomes 330 here.
    if (a < 0) a += 360;
    int index = static_cast<int>(std::floor((360 - a + w / 2) / w + 1));
    // 180 is the one target that falls on a sector boundary.
    if (targetAngle == 180) --index;
    return index;
}

int SpinLayer::spinsLeft() { return spinsLeft_; }
void SpinLayer::resetSpinsLeft() { spinsLeft_ = 1; }
int SpinLayer::targetAngle() const { return targetAngle_; }

SpinLayer::SpinLayer(std::function<void()> eventBack) : eventBack_(std::move(eventBack)) {
    Size screen = Director::getInstance().getVisibleSize();
    setName("SpinLayer");
    setColor(Color3B{63, 69, 78});
    setOpacity(225);
    setContentSize(screen);
    buildWheel();
    buildButtons();
    buildGift();
    if (app().getTipGiftGameState() <= 0) {  // today's gift has been taken
        // openedStamped_ makes showResult use the text for a day already spent, and isGifted_
        // keeps endSpin from granting.
        openedStamped_ = true;
        isGifted_ = true;
        showResult();
    }
}

void SpinLayer::buildWheel() {
    Size screen = getContentSize();
    wheel_ = Sprite::create(localizeTable["spin_image_name"]);
    wheel_->setName("spinWheel");
    wheel_->setPosition(screen.width / 2, screen.height / 2 + 80);
    wheel_->setScale(6);
    wheel_->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.2f)));
    addChild(wheel_);

    Size own = wheel_->getContentSize();
    auto title = Label::createWithSystemFont(localizeTable["spin_title"], 65);
    title->setName("spinTitle");
    title->setTextColor(Color4B{87, 199, 211, 255});
    title->setAnchorPoint({0.5f, 0});
    title->setPosition(screen.width / 2, screen.height);
    title->runAction(MoveTo::create(0.5f, {screen.width / 2, wheel_->getPositionY() + own.height / 2 + 80}));
    addChild(title);
}

void SpinLayer::buildButtons() {
    Size screen = getContentSize();
    Weak<SpinLayer> self(this);
    spinButton_ = Button::create("common/spin.png", "common/spin_press.png", "common/spin_press.png");
    spinButton_->setName("spinButton");
    spinButton_->setTitleText(localizeTable["spin_button_chou"]);
    spinButton_->setTitleFontSize(28);
    spinButton_->setTitleColor(Color3B{78, 96, 117});
    if (Label* label = spinButton_->getTitleLabel()) label->setPositionY(label->getPositionY() - 10);
    spinButton_->setPosition(wheel_->getPosition());
    spinButton_->setScale(6);
    spinButton_->runAction(EaseBackOut::create(ScaleTo::create(0.9f, 1)));
    spinButton_->addTouchEventListener([self](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<SpinLayer> wheel = self.lock()) wheel->onSpinClick();
    });
    addChild(spinButton_);

    closeButton_ = Button::create("common/new_block.png");
    closeButton_->setName("spinClose");
    closeButton_->setScale9Enabled(true);
    closeButton_->setContentSize({screen.width * 0.45f, 70});
    closeButton_->setTitleText(localizeTable["spin_button_close"]);
    closeButton_->setTitleFontSize(35);
    closeButton_->setTitleColor(kCloseTitle);
    closeButton_->setAnchorPoint({0.5f, 1});
    // The top edge starts at y 0, so the button is hidden below the screen. The move by 120 leaves
    // its 70 high body between y 50 and 120.
    closeButton_->setPosition(screen.width / 2, 0);
    closeButton_->runAction(MoveBy::create(0.5f, {0, 120}));
    closeButton_->addTouchEventListener([self](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        // The strong pointer keeps the wheel alive while eventBack_ runs, even if the opener
        // removes it in there.
        Ptr<SpinLayer> wheel = self.lock();
        if (wheel && wheel->eventBack_) wheel->eventBack_();
    });
    addChild(closeButton_);
}

void SpinLayer::buildGift() {
    Size screen = getContentSize();
    float wheelBottom = wheel_->getPositionY() - wheel_->getContentSize().height / 2;
    giftGrid_ = NodeGrid::create();
    giftGrid_->setName("giftGrid");
    addChild(giftGrid_);
    auto gift = Sprite::create("common/ic_gift.png");
    gift->setName("spinGift");
    gift->setScale(0.7f);
    gift->setAnchorPoint({0.5f, 1});
    float giftTop = wheelBottom - 40;
    gift->setPosition(screen.width / 2, giftTop);
    giftGrid_->addChild(gift);

    resultLabel_ = Label::createWithSystemFont("", 40);
    resultLabel_->setName("spinResult");
    resultLabel_->setTextColor(Color4B{255, 255, 255, 255});
    // Scale 0 hides the label until showResult grows it. It is a child of the layer, not of
    // giftGrid_, so the tile effect that clears the gift leaves it alone.
    resultLabel_->setScale(0);
    resultLabel_->setPosition(screen.width / 2, giftTop - gift->getContentSize().height / 2 + 40);
    addChild(resultLabel_, 1);
}

// ---------------------------------------------------------------- the spin

void SpinLayer::onSpinClick() {
    if (spinsLeft_ < 1 || app().getTipGiftGameState() <= 0) return;
    app().playSound(GAME_SOUNDS.drumSound);
    // Taken before the wheel turns; grant gives it back for kSpinAgain. Both buttons go off now:
    // endSpin turns the close button on again, grant the spin button, and that only for another
    // spin.
    --spinsLeft_;
    spinButton_->setEnabled(false);
    closeButton_->setEnabled(false);
    resetSpin();
    spinning_ = true;
    scheduleUpdate([this](float dt) { step(dt); });
}

void SpinLayer::resetSpin() {
    Random& random = app().random();
    random.seed(ClockSeed::seedFor(app().clock().seconds(), 6));
    targetAngle_ = static_cast<int>(random.between(0, 360));
    // An angle of 90 with 12 turns makes the target 90 + 4320 = 4410 degrees.
    turns_ = static_cast<int>(random.between(10, 20));
    velocity_ = 0;
    // The index at rotation 0 is 8, and pointerAt takes the change to 8 silently, so a fresh wheel
    // starts without a pointer kick.
    indexNow_ = 1;
    // Absolute: a second spin may turn the wheel back to reach it.
    targetRotation_ = targetAngle_ + 360.0 * turns_;
}

void SpinLayer::step(float dt) {
    Math::Damped next =
        Math::SmoothDamp(wheel_->getRotation(), targetRotation_, velocity_, kSmoothTime, kMaxSpeed, dt);
    velocity_ = next.velocity;
    wheel_->setRotation(static_cast<float>(next.value));
    pointerAt(indexAt(next.value, targetAngle_));
    // The spin ends when the speed rounds to 0, below 0.5 degrees a second, not when the target is
    // reached. The prize comes from the angle where the wheel stands, so pointerAt has to run
    // first.
    if (std::lround(velocity_) == 0) endSpin();
}

void SpinLayer::settleAt(double rotation, int targetAngle) {
    targetAngle_ = targetAngle;
    wheel_->setRotation(static_cast<float>(rotation));
    pointerAt(indexAt(rotation, targetAngle));
    endSpin();
}

void SpinLayer::pointerAt(int index) {
    if (index == indexNow_) return;
    // Stored before the return for 8, because endSpin grants by indexNow_ and 8 wins a prize too.
    indexNow_ = index;
    if (index == 8) return;  // the middle of the first sector is no boundary
    spinButton_->setRotation(8);
    Weak<Button> button(spinButton_);
    scheduleOnce(
        [button](float) {
            if (Ptr<Button> b = button.lock()) b->setRotation(0);
        },
        0, "pointerBack");
}

void SpinLayer::endSpin() {
    spinning_ = false;
    unscheduleUpdate();
    // Once a wheel has decided its prize it grants nothing more, however often it settles.
    if (!isGifted_) grant(indexNow_);
    closeButton_->setEnabled(true);
}

void SpinLayer::grant(int index) {
    int prize = prizeOf(index);
    if (prize == kSpinAgain) {
        // isGifted_ stays false and the day is not stamped, so the next stop can still grant a
        // prize.
        ++spinsLeft_;
        spinButton_->setEnabled(true);
        return;
    }
    isGifted_ = true;
    if (prize == kNothing) {
        resultLabel_->setString(localizeTable["spin_noluck_cont"]);
    } else {
        GameData.add(gd::aliveCount, prize);
        resultLabel_->setString(formatText(localizeTable["spin_luck_chou"], {std::to_string(prize)}));
    }
    // Stamped with the prize, in the same save: the result shows later, but the day is spent now.
    app().saveTipGiftGameState();
    showResult();
}

void SpinLayer::showResult() {
    Weak<SpinLayer> self(this);
    // The text appears after 0.5 + 1.5 = 2 s, when the gift has dissolved.
    giftGrid_->runAction(Sequence::create(
        DelayTime::create(0.5f), FadeOutUpTiles::create(1.5f, 80, 80), CallFunc::create([self] {
            Ptr<SpinLayer> wheel = self.lock();
            if (!wheel) return;
            if (wheel->openedStamped_) wheel->resultLabel_->setString(localizeTable["spin_no_chou"]);
            wheel->resultLabel_->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1)));
            app().saveTipGiftGameState();
        })));
}
