/*
 * Builds a transparent strip with the text in its middle and starts the animations during
 * construction. The strip carries the movement and the text its own scaling and fading, so the
 * actions run side by side without touching the same property.
 */
#include "app/views/BoomEffectWord.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"

using namespace eng;

Ptr<BoomEffectWord> BoomEffectWord::create(int count, float x, float y) { return make<BoomEffectWord>(count, x, y); }

BoomEffectWord::BoomEffectWord(int count, float x, float y) {
    setName("boomEffectWord");
    float width = Director::getInstance().getVisibleSize().width;
    auto backdrop = LayerColor::create({0, 0, 0, 0}, width, 100);
    backdrop->setName("boomBackdrop");
    // Puts the middle of the strip, where the text sits, at the given point: for a width of 640
    // and the point (100, 300) the strip starts at (-220, 250).
    backdrop->setPosition(x - width / 2, y - 50);
    addChild(backdrop);
    backdrop_ = backdrop.get();

    auto text = Label::createWithTTF("x" + std::to_string(count), "font/Alpha1.ttf", 30);
    text->setName("boomWord");
    text->setTextColor({255, 116, 93, 255});
    text->setPosition(width / 2, 50);
    text->setScale(0);
    backdrop->addChild(text);
    text_ = text.get();

    text->runAction(EaseBounceOut::create(ScaleTo::create(0.3f, 1)));
    // Uses the same 0.5 second wait and 1 second length as the rise below, so the text is gone
    // when the word is removed.
    text->runAction(Sequence::create(DelayTime::create(0.5f), FadeOut::create(1)));
    // The action is held below this word in the node tree; a strong reference would form a cycle.
    Weak<BoomEffectWord> self(this);
    backdrop->runAction(Sequence::create(DelayTime::create(0.5f),
                                         EaseExponentialOut::create(MoveBy::create(1, {0, kRise})),
                                         CallFunc::create([self] {
                                             if (Ptr<BoomEffectWord> word = self.lock()) word->removeFromParent();
                                         })));
}
