/*
 * Builds a bar and a label and takes them through growing, holding and shrinking. A repeating
 * timer calls step() until the bar is full; hold() then stops the timer, and the end of the text's
 * action sequence, not a tick, sets shrinking_ and starts the timer again. Both moving phases
 * share one timer key, so each must unschedule it when done.
 */
#include "app/ui/GrowingBarNotice.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"

using namespace eng;

namespace {
constexpr float kTextFontSize = 34;
const char* const kStepKey = "lockRemindStep";
}  // namespace

Ptr<GrowingBarNotice> GrowingBarNotice::create(const std::string& text, Color4B barColor) {
    return make<GrowingBarNotice>(text, barColor);
}

Ptr<GrowingBarNotice> GrowingBarNotice::create(const std::string& text, const Style& style) {
    return make<GrowingBarNotice>(text, style);
}

// Only the colour is given, so stepping keeps the Style default, CatchUp.
GrowingBarNotice::GrowingBarNotice(const std::string& text, Color4B barColor)
    : GrowingBarNotice(text, Style{barColor}) {}

GrowingBarNotice::GrowingBarNotice(const std::string& text, const Style& style) : stepping_(style.stepping) {
    Size screen = Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setName("lockRemind");
    Vec2 centre{screen.width / 2, screen.height / 2};

    auto bar = LayerColor::create(style.barColor, screen.width, kStartHeight);
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(centre);
    bar->setName("lockRemindBar");
    addChild(bar);
    bar_ = bar.get();

    auto label = Label::createWithSystemFont(text, kTextFontSize);
    label->setTextColor(Color4B{255, 255, 255, 255});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(centre);
    // Barely visible while the bar grows; hold() fades it in.
    label->setOpacity(1);
    label->setName("lockRemindText");
    addChild(label, 1);
    text_ = label.get();
    startSteps();
}

float GrowingBarNotice::barHeight() const { return bar_->getContentSize().height; }

void GrowingBarNotice::setBarHeight(float height) { bar_->changeHeight(height); }

void GrowingBarNotice::startSteps() {
    Weak<GrowingBarNotice> self(this);
    schedule(
        [self](float) {
            if (Ptr<GrowingBarNotice> notice = self.lock()) notice->step();
        },
        kTick, Node::kRepeatForever, 0, kStepKey, stepping_);
}

void GrowingBarNotice::step() {
    if (!shrinking_) {
        // From 10, thirteen steps reach 114; the fourteenth would give 122 and is cut to 120,
        // which starts the hold.
        setBarHeight(std::min(barHeight() + kGrowStep, kFullHeight));
        if (barHeight() >= kFullHeight) hold();
        return;
    }
    // From 120, eleven steps reach 10; the twelfth would give 0 and is cut to 5, which ends the
    // notice.
    setBarHeight(std::max(barHeight() - kShrinkStep, kEndHeight));
    if (barHeight() > kEndHeight) return;
    unschedule(kStepKey);
    // This may drop the last outside reference; the timer callback's locked pointer keeps the
    // notice alive until step() returns.
    removeFromParent();
}

// At full height the bar waits while the text fades in and stays for a moment, then shrinks.
void GrowingBarNotice::hold() {
    unschedule(kStepKey);
    Weak<GrowingBarNotice> self(this);
    text_->runAction(Sequence::create(FadeIn::create(kFadeSeconds), DelayTime::create(kHoldSeconds),
                                      CallFunc::create([self] {
                                          Ptr<GrowingBarNotice> notice = self.lock();
                                          if (!notice) return;
                                          notice->shrinking_ = true;
                                          notice->text_->runAction(FadeOut::create(kFadeSeconds));
                                          notice->startSteps();
                                      })));
}
