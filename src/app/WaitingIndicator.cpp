/*
 * Shows a turning sprite on a layer and later animates it away. The layer owns the sprite and
 * held_ only watches it, so stop() finds nothing to do once the layer has gone.
 */
#include "app/WaitingIndicator.h"

#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

void WaitingIndicator::start(Node& layer) {
    Size display = Director::getInstance().getVisibleSize();
    auto spinner = Sprite::create(kImage);
    spinner->setPosition(display.width / 2, display.height / 2);
    spinner->setScale(0);
    spinner->setOpacity(0);
    layer.addChild(spinner, kZOrder);
    *held_ = Weak<Sprite>(spinner);

    // These actions run side by side: the spinner pops in within 0.1 s while it turns without end,
    // one full turn every 1.5 s.
    spinner->runAction(EaseBackOut::create(ScaleTo::create(0.1f, 1)));
    spinner->runAction(FadeIn::create(0.1f));
    spinner->runAction(RepeatForever::create(RotateBy::create(0.75f, 180)));
}

void WaitingIndicator::stop() {
    Ptr<Sprite> spinner = held();
    if (!spinner) return;
    // Ends the endless turning and an unfinished opening, which would otherwise run against the
    // closing actions.
    spinner->stopAllActions();
    spinner->runAction(EaseBackIn::create(ScaleTo::create(0.1f, 0)));
    spinner->runAction(ScaleTo::create(0.3f, 0));
    Weak<Sprite> self(spinner);
    std::weak_ptr<Weak<Sprite>> holder = held_;
    spinner->runAction(Sequence::create(FadeOut::create(0.1f), CallFunc::create([self, holder] {
        Ptr<Sprite> s = self.lock();
        if (!s) return;
        // A start() during the fade may have put a new spinner in the holder, so it is cleared
        // only if it still holds this one.
        if (auto h = holder.lock(); h && h->lock() == s) h->reset();
        s->removeFromParent();
    })));
}

Ptr<Sprite> WaitingIndicator::held() const { return held_->lock(); }
