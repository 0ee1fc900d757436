/*
 * Lays a dim, touch-catching layer over the whole screen and brings its help pictures in one after
 * another. The constructor does all the work in a fixed order: size, touch listener, pictures,
 * button, then the entrance, which moves the nodes the builders have stored. Both ways out, the
 * button and a touch elsewhere, end in the same listener_; the guide never removes itself.
 */
#include "app/views/Guide.h"

#include "app/Globals.h"
#include "app/MyApp.h"
#include "engine/actions/Actions.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {
constexpr float kSideMargin = 20;
}

Ptr<Guide> Guide::create(Params params) { return make<Guide>(std::move(params)); }

Guide::Guide(Params params) : listener_(std::move(params.listener)) {
    setName("guide");
    setColor({1, 0, 0});
    setOpacity(50);
    // Set before the builders run, since they read the screen size back from this layer.
    setContentSize(Director::getInstance().getVisibleSize());
    swallowTouches();
    buildInner(pictureLanguage(app().device().getLanguage()), params.gameType);
    buildStartButton();
    enter();
}

// Only these two languages ship pictures; the device's own code never becomes part of a path.
std::string Guide::pictureLanguage(const std::string& deviceLanguage) { return deviceLanguage == "cn" ? "cn" : "en"; }

std::string Guide::statisticsPicture(const std::optional<std::string>& gameType, const std::string& language) {
    // An absent game type does not equal "endless" and so takes the seconds picture. "endless"
    // with "cn" gives background/score_statistics_cn.png.
    return (gameType == "endless" ? "background/score_statistics_" : "background/second_statistics_") + language +
           ".png";
}

void Guide::buildInner(const std::string& language, const std::optional<std::string>& gameType) {
    Size screen = getContentSize();
    // On a screen 960 high this leaves 960 - 213 - 55 = 692. The pictures below are placed in this
    // inner layer's coordinates.
    float innerHeight = screen.height - kInnerBottom - kInnerTopGap;
    auto inner = LayerColor::create({0, 0, 0, 10}, screen.width, innerHeight);
    inner->setName("guideInner");
    inner->setPosition(0, kInnerBottom);
    addChild(inner);
    inner_ = inner.get();

    auto howTo = Sprite::create("background/hotoplay_" + language + ".png");
    howTo->setName("guideHowToPlay");
    howTo->setPosition(screen.width / 2, innerHeight / 2);
    inner->addChild(howTo);

    auto statistics = Sprite::create(statisticsPicture(gameType, language));
    statistics->setName("guideStatistics");
    statistics->setAnchorPoint({1, 1});
    statistics->setPosition(screen.width - kSideMargin, innerHeight);
    statistics->setScale(0);
    inner->addChild(statistics);
    statistics_ = statistics.get();

    auto death = Sprite::create("background/death_line_" + language + ".png");
    death->setName("guideDeathLine");
    death->setAnchorPoint({0, 1});
    // Starts with its top edge 140 above the inner layer, which is 85 above the screen (140 less
    // the 55 gap); enter() lowers it into place.
    death->setPosition(kSideMargin, innerHeight + 140);
    inner->addChild(death);
    deathLine_ = death.get();

    auto shoot = Sprite::create("background/tip_shoot_" + language + ".png");
    shoot->setName("guideShoot");
    shoot->setAnchorPoint({0, 0});
    // Taking off kInnerBottom cancels the inner layer's own offset, so the picture starts 80 below
    // the screen edge.
    shoot->setPosition(kSideMargin, -kInnerBottom - 80);
    inner->addChild(shoot);
    shoot_ = shoot.get();
}

void Guide::buildStartButton() {
    Size screen = getContentSize();
    auto button = Button::create(PUSH_ENTER_BUTTON_IMAGES.normal, PUSH_ENTER_BUTTON_IMAGES.pressed,
                                 PUSH_ENTER_BUTTON_IMAGES.disabled);
    button->setScale9Enabled(true);
    button->setContentSize({300, 100});
    button->setName("guideStartButton");
    button->setTitleText(localizeTable["guide_start_btn"]);
    button->setTitleFontSize(40);
    // The button is 100 high, so its top edge lies 20 below the middle: on a screen 960 high the
    // centre is at 410 and the top at 460.
    button->setPosition(screen.width / 2, screen.height / 2 - 20 - 50);
    Weak<Guide> self(this);
    button->addTouchEventListener([self](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<Guide> guide = self.lock(); guide && guide->listener_) guide->listener_();
    });
    addChild(button);
    startButton_ = button.get();
}

// Every touch stops here; one that begins outside the start button closes the guide (the button
// claims its own touches before this layer sees them).
void Guide::swallowTouches() {
    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    Weak<Guide> self(this);
    touches->onTouchBegan = [self](Touch&) {
        // The strong pointer keeps the guide, and with it listener_, alive while the listener
        // runs, even if the listener removes the guide.
        Ptr<Guide> guide = self.lock();
        if (guide && guide->listener_) guide->listener_();
        // Claiming the touch is what lets the swallowing take effect; false would pass it on.
        return true;
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
}

// The delays chain the three entrances: the shooting band lands at 0.8 seconds, the death line
// runs from 0.8 to 1.4, and the statistics grow from 1.4 to 2.0.
void Guide::enter() {
    float innerHeight = inner_->getContentSize().height;
    shoot_->runAction(EaseBounceOut::create(MoveTo::create(0.8f, {kSideMargin, 0})));
    deathLine_->runAction(Sequence::create(DelayTime::create(0.8f),
                                           EaseBounceOut::create(MoveTo::create(0.6f, {kSideMargin, innerHeight}))));
    statistics_->runAction(
        Sequence::create(DelayTime::create(1.4f), EaseElasticOut::create(ScaleTo::create(0.6f, 1))));
}
