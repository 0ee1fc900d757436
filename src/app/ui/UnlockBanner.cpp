/*
 * Construction does the whole job: it sizes the bar, sets the anchor, adds the star and the text,
 * then starts the slide and the sound, so a caller has no start method to call. The anchor has to
 * be chosen before the slide begins, because the slide works out its positions from it. The last
 * step of the action sequence removes the banner.
 */
#include "app/ui/UnlockBanner.h"

#include "app/MyApp.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

Ptr<UnlockBanner> UnlockBanner::create(const std::string& text) { return make<UnlockBanner>(text); }

Ptr<UnlockBanner> UnlockBanner::create(const std::string& text, const Style& style) {
    return make<UnlockBanner>(text, style);
}

UnlockBanner::UnlockBanner(const std::string& text) : UnlockBanner(text, Style{}) {}

UnlockBanner::UnlockBanner(const std::string& text, const Style& style) {
    Size screen = Director::getInstance().getVisibleSize();
    setColor(Color3B{0, 0, 0});
    setOpacity(200);
    setContentSize({screen.width, kHeight});
    if (style.placedByCentre) {
        setIgnoreAnchorPointForPosition(false);
        setAnchorPoint({0.5f, 0.5f});
    }
    setName(style.name);
    buildContent(text);
    slide(style.sound);
}

void UnlockBanner::buildContent(const std::string& text) {
    float width = getContentSize().width;
    auto star = Sprite::create("common/ic_tor_v_star.png");
    star->setScale(0.6f);
    star->setPosition(width / 8, kHeight / 2);
    addChild(star);

    auto label = Label::createWithSystemFont(text, 40);
    label->setTextColor(Color4B{255, 255, 255, 255});
    label->setAnchorPoint({0, 0.5f});
    // The left-middle anchor keeps the start of the text fixed beside the star, so a longer text
    // grows to the right only.
    label->setPosition(width / 8 + star->getContentSize().width / 2 + 20, kHeight / 2);
    label->setName("unlockText");
    addChild(label);
}

// Out of sight just above the top edge, then with its whole height inside the screen; the
// positions are of the banner's anchor, its lower-left corner or its centre.
void UnlockBanner::slide(const std::string& sound) {
    float top = Director::getInstance().getVisibleSize().height;
    Vec2 anchor = isIgnoreAnchorPointForPosition() ? Vec2{0, 0} : getAnchorPointInPoints();
    // On a screen 1136 high, a banner placed by its corner moves from y 1136 to 1016. Placed by
    // its centre it has an anchor height of 60 and moves from 1196 to 1076, which covers the same
    // strip.
    Vec2 hidden{anchor.x, top + anchor.y};
    Vec2 shown{anchor.x, top - kHeight + anchor.y};
    setPosition(hidden);
    runAction(Sequence::create(EaseExponentialOut::create(MoveTo::create(kSlideSeconds, shown)),
                               DelayTime::create(kStaySeconds),
                               EaseExponentialOut::create(MoveTo::create(kSlideSeconds, hidden)),
                               RemoveSelf::create()));
    app().playSound(sound);
}
