/*
 * Stretches a transparent button to the given size and gives it one touch handler that recolours
 * the title and, on a completed tap alone, calls the listener.
 */
#include "app/ui/MenuTapArea.h"

#include "Config.h"
#include "app/MyApp.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {
// Has to equal kTitleColor of both menu button widgets, or the title would change shade after its
// first tap.
constexpr Color4B kDarkTitle{11, 11, 11, 255};
constexpr Color4B kLitTitle{255, 255, 255, 255};
}  // namespace

Ptr<Button> makeMenuTapArea(Size size, Label& title, bool lightTitleOnPress, std::function<void()> listener) {
    auto button = Button::create("common/transport.png", "common/transport.png", "common/transport.png");
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setPosition(size.width / 2, size.height / 2);
    button->setName("nomalBtn");
    // A weak reference, because the handler may outlive the label; each event locks it and skips
    // the recolouring once the label is gone.
    Weak<Label> label(&title);
    button->addTouchEventListener([label, lightTitleOnPress, listener](Widget*, Widget::TouchEventType type) {
        Ptr<Label> t = label.lock();
        switch (type) {
            case Widget::TouchEventType::BEGAN:
                app().playSound(GAME_SOUNDS.drumSound);
                if (t && lightTitleOnPress) t->setTextColor(kLitTitle);
                break;
            case Widget::TouchEventType::ENDED:
                if (t) t->setTextColor(kDarkTitle);
                if (listener) listener();
                break;
            case Widget::TouchEventType::CANCELED:
                if (t) t->setTextColor(kDarkTitle);
                break;
            case Widget::TouchEventType::MOVED:
                break;
        }
    });
    return button;
}
