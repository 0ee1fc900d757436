/*
 * Builds a translucent dark layer over the visible screen with a title and two stacked buttons.
 * The constructor hands each listener to addButton, which stores it in that button's touch handler
 * to run when a touch ends.
 */
#include "app/views/PauseLayer.h"

#include "Config.h"
#include "app/Globals.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {
// Half of this turns a button's edge into its centre: on a screen 1000 high, resume is centred at
// 450 and spans 400 to 500, menu at 560 and spans 510 to 610.
constexpr float kButtonHeight = 100;
}

Ptr<PauseLayer> PauseLayer::create(std::function<void()> listener, std::function<void()> listenerBackMenu) {
    return make<PauseLayer>(std::move(listener), std::move(listenerBackMenu));
}

PauseLayer::PauseLayer(std::function<void()> listener, std::function<void()> listenerBackMenu) {
    setName("pauseLayer");
    Size screen = Director::getInstance().getVisibleSize();
    setColor({1, 1, 1});
    setOpacity(100);
    setContentSize(screen);

    auto title = Label::create(localizeTable["common_pause_title"], CONFIG_COMMON_FONT, 60);
    title->setName("pauseTitle");
    title->setPosition(screen.width / 2, screen.height / 2 + 200);
    addChild(title);

    // Resume hangs just under the centre, the menu button 10 points above it.
    addButton("resumeButton", "common/ic_t_k_play.png", screen.height / 2 - kButtonHeight / 2, std::move(listener));
    addButton("menuButton", "common/ic_t_k_menu.png", screen.height / 2 + 10 + kButtonHeight / 2,
              std::move(listenerBackMenu));
}

void PauseLayer::addButton(const char* name, const char* icon, float centreY, std::function<void()> onClick) {
    Size screen = getContentSize();
    auto button = Button::create(PAUSELAYER_BUTTON_IMAGES.normal, PAUSELAYER_BUTTON_IMAGES.pressed,
                                 PAUSELAYER_BUTTON_IMAGES.disabled);
    button->setScale9Enabled(true);
    button->setContentSize({screen.width / 2, kButtonHeight});
    button->setName(name);
    button->setPosition(screen.width / 2, centreY);
    auto sign = Sprite::create(icon);
    // Child positions are local to the button, which is half the screen wide, so a quarter of the
    // screen is its middle.
    sign->setPosition(screen.width / 4, kButtonHeight / 2);
    button->addChild(sign);
    // The handler keeps its own copy of onClick, since the parameter ends with this call; an empty
    // listener leaves the button without effect.
    button->addTouchEventListener([onClick](Widget*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED && onClick) onClick();
    });
    addChild(button);
}
