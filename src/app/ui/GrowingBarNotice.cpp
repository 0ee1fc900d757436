#include "app/ui/GrowingBarNotice.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"

using namespace eng;

namespace {
constexpr Color4B kBarColor{55, 200, 226, 200};
constexpr float kTextFontSize = 34;
}  // namespace

Ptr<GrowingBarNotice> GrowingBarNotice::create(const std::string& text) { return make<GrowingBarNotice>(text); }

GrowingBarNotice::GrowingBarNotice(const std::string& text) {
    Size screen = Director::getInstance().getVisibleSize();
    setContentSize(screen);
    setName("lockRemind");
    Vec2 centre{screen.width / 2, screen.height / 2};

    auto bar = LayerColor::create(kBarColor, screen.width, kStartHeight);
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(centre);
    addChild(bar);
    bar_ = bar.get();

    auto label = Label::createWithSystemFont(text, kTextFontSize);
    label->setTextColor(Color4B{255, 255, 255, 255});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(centre);
    label->setOpacity(1);
    label->setName("lockRemindText");
    addChild(label);
    text_ = label.get();

    Weak<GrowingBarNotice> self(this);
    schedule(
        [self](float) {
            if (Ptr<GrowingBarNotice> notice = self.lock()) notice->grow();
        },
        kTick, "grow");
}

float GrowingBarNotice::barHeight() const { return bar_->getContentSize().height; }

void GrowingBarNotice::setBarHeight(float height) { bar_->setContentSize({bar_->getContentSize().width, height}); }

void GrowingBarNotice::grow() {
    setBarHeight(std::min(barHeight() + kGrowStep, kFullHeight));
    if (barHeight() < kFullHeight) return;
    unschedule("grow");
    Weak<GrowingBarNotice> self(this);
    text_->runAction(Sequence::create(FadeIn::create(0.5f), DelayTime::create(0.5f), CallFunc::create([self] {
                                          Ptr<GrowingBarNotice> notice = self.lock();
                                          if (!notice) return;
                                          notice->text_->runAction(FadeOut::create(0.5f));
                                          notice->schedule(
                                              [self](float) {
                                                  if (Ptr<GrowingBarNotice> n = self.lock()) n->shrink();
                                              },
                                              kTick, "shrink");
                                      })));
}

void GrowingBarNotice::shrink() {
    setBarHeight(std::max(barHeight() - kShrinkStep, kEndHeight));
    if (barHeight() > kEndHeight) return;
    unschedule("shrink");
    removeFromParent();
}
