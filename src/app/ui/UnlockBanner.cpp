#include "app/ui/UnlockBanner.h"

#include "Config.h"
#include "app/MyApp.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

Ptr<UnlockBanner> UnlockBanner::create(const std::string& text) { return make<UnlockBanner>(text); }

UnlockBanner::UnlockBanner(const std::string& text) {
    Size screen = Director::getInstance().getVisibleSize();
    setColor(Color3B{0, 0, 0});
    setOpacity(200);
    setContentSize({screen.width, kHeight});
    setName("unlockBanner");
    buildContent(text);
    slide();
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
    label->setPosition(width / 8 + star->getContentSize().width / 2 + 20, kHeight / 2);
    label->setName("unlockText");
    addChild(label);
}

// The position places the lower-left corner: out of sight just above the top edge, then with
// its whole height inside the screen.
void UnlockBanner::slide() {
    float top = Director::getInstance().getVisibleSize().height;
    setPosition(0, top);
    runAction(Sequence::create(EaseExponentialOut::create(MoveTo::create(kSlideSeconds, {0, top - kHeight})),
                               DelayTime::create(kStaySeconds),
                               EaseExponentialOut::create(MoveTo::create(kSlideSeconds, {0, top})),
                               RemoveSelf::create()));
    app().playSound(GAME_SOUNDS.unlock_sound);
}
