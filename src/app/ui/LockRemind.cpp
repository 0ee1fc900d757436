#include "app/ui/LockRemind.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/function_plus/TextFormat.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"

using namespace eng;

namespace {
const char* const kTickKey = "lockRemindTick";
}  // namespace

int64_t LockRemind::thresholdFor(int level) {
    static constexpr int64_t kThresholds[] = {500, 1500, 3000, 5000, 10000, 20000};
    return level >= 1 && level <= 6 ? kThresholds[level - 1] : 0;
}

LockRemind::LockRemind(int level) {
    setName("lockRemind");
    Size screen = Director::getInstance().getVisibleSize();
    auto bar = LayerColor::create(Color4B{0, 0, 0, 200}, screen.width, kStartHeight);
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(screen.width / 2, screen.height / 2);
    bar->setName("lockRemindBar");
    addChild(bar);
    bar_ = bar.get();

    auto text = Label::createWithSystemFont(formatText(localizeTable["menu_lock_hint"], {thresholdFor(level)}), 34,
                                            {}, TextHAlignment::LEFT, TextVAlignment::CENTER);
    text->setPosition(screen.width / 2, screen.height / 2);
    text->setOpacity(1);
    text->setName("lockRemindText");
    addChild(text, 1);
    text_ = text.get();
    startTicks();
}

void LockRemind::startTicks() {
    Weak<LockRemind> self(this);
    bar_->schedule(
        [self](float) {
            if (Ptr<LockRemind> remind = self.lock()) remind->tick();
        },
        0.01f, Node::kRepeatForever, 0, kTickKey, TimerMode::OncePerFrame);
}

void LockRemind::tick() {
    float height = bar_->getContentSize().height;
    if (!shrinking_) {
        height = std::min(kFullHeight, height + kGrowStep);
        bar_->changeHeight(height);
        if (height >= kFullHeight) hold();
        return;
    }
    height = std::max(kEndHeight, height - kShrinkStep);
    bar_->changeHeight(height);
    if (height <= kEndHeight) {
        bar_->stopAllActions();
        removeFromParent();
    }
}

// At full height the bar waits while the text fades in and stays for a moment, then shrinks.
void LockRemind::hold() {
    bar_->unschedule(kTickKey);
    Weak<LockRemind> self(this);
    text_->runAction(Sequence::create(FadeIn::create(0.5f), FadeIn::create(0.5f), CallFunc::create([self] {
                                          Ptr<LockRemind> remind = self.lock();
                                          if (!remind) return;
                                          remind->shrinking_ = true;
                                          remind->text_->runAction(FadeOut::create(0.5f));
                                          remind->startTicks();
                                      })));
}
