/*
 * Plays a challenge's two texts on the opened band through chained actions. The base class calls
 * playTexts() once the band is open; the title's sequence then starts the subtitle, waits and
 * calls leave(), whose own sequence ends in close(). Both labels are children of the banner, so
 * the plain pointers to them hold as long as they stay attached.
 */
#include "app/scenes/ChallengeBanner.h"

#include "Config.h"
#include "engine/actions/Actions.h"

using namespace eng;

Ptr<ChallengeBanner> ChallengeBanner::create(const std::string& title, const std::string& subtitle) {
    return make<ChallengeBanner>(title, subtitle);
}

ChallengeBanner::ChallengeBanner(const std::string& title, const std::string& subtitle) : IntroBanner(kOpen) {
    setName("challengeBanner");
    Size s = screen();
    auto head = Label::create(title, CONFIG_LEVEL_FONT, 78);
    head->setName("bannerTitle");
    head->setTextColor({255, 10, 10, 255});
    head->setPosition(s.width / 2, s.height / 2 + kTitleHigh);
    head->setScale(0.6f);
    head->setOpacity(1);
    addChild(head);
    title_ = head.get();

    auto sub = Label::create(subtitle, CONFIG_COMMON_FONT, 32);
    sub->setName("bannerSubtitle");
    sub->setAnchorPoint({0.5f, 0});
    sub->setPosition(s.width / 2, s.height / 2 - 80);
    sub->setOpacity(1);
    addChild(sub);
    subtitle_ = sub.get();
}

void ChallengeBanner::playTexts() {
    Size s = screen();
    // The callbacks sit in actions of a child label, so a strong handle would let the banner keep
    // itself alive through its own child.
    Weak<ChallengeBanner> self(this);
    title_->runAction(FadeIn::create(0.5f));
    // This sequence runs beside the fade above and sets the timing: the drop ends at 0.3 s, the
    // subtitle is fully in at about 0.8 s, and leave() follows at 1.3 s.
    title_->runAction(Sequence::create(MoveTo::create(0.3f, {s.width / 2, s.height / 2 + kTitleLow}),
                                       CallFunc::create([self] {
                                           if (Ptr<ChallengeBanner> b = self.lock())
                                               b->subtitle_->runAction(FadeIn::create(0.5f));
                                       }),
                                       DelayTime::create(1), CallFunc::create([self] {
                                           if (Ptr<ChallengeBanner> b = self.lock()) b->leave();
                                       })));
}

void ChallengeBanner::leave() {
    Size s = screen();
    Weak<ChallengeBanner> self(this);
    subtitle_->runAction(FadeOut::create(0.5f));
    title_->runAction(FadeOut::create(0.5f));
    Vec2 high{s.width / 2, s.height / 2 + kTitleHigh};
    // The rise lasts as long as the two fades, so the band starts to close only when the texts
    // have gone.
    title_->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, high)),
                                       CallFunc::create([self] {
                                           if (Ptr<ChallengeBanner> b = self.lock()) b->close();
                                       })));
}
