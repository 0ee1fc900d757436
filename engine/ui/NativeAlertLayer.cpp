/*
 * Shows alerts as cards on the stage's overlay, each inside a full-screen cover. presentAlert
 * builds the card and its buttons, then records the cover weakly under the alert's id, and
 * dismissAlert uses that id to remove it. A tap only passes the button's number to the answer
 * function; the card stays up until dismissAlert is called or the layer is destroyed.
 */
#include "engine/ui/NativeAlertLayer.h"

#include <algorithm>
#include <string>

#include "engine/base/Stage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Widget.h"

namespace eng {
namespace {
constexpr float kCardWidth = 520;
constexpr float kButtonHeight = 80;
constexpr float kPadding = 28;
}  // namespace

// Covers belong to the overlay's tree and could outlive this object, so those still alive are
// detached here.
NativeAlertLayer::~NativeAlertLayer() {
    for (auto& [id, node] : shown_)
        if (auto n = node.lock()) n->removeFromParent();
}

void NativeAlertLayer::presentAlert(const NativeAlert& alert) {
    Stage* stage = Stage::find();
    if (!stage) return;
    Size screen = stage->visibleSize();

    // The cover claims every touch, so nothing behind the alert can be tapped.
    auto cover = make<Widget>();
    cover->setName("nativeAlert");
    cover->setAnchorPoint({0, 0});
    cover->setContentSize(screen);
    cover->addChild(LayerColor::create({0, 0, 0, 150}, screen.width, screen.height));
    Ptr<Node> card = buildCard(alert);
    card->setPosition({screen.width / 2, screen.height / 2});
    cover->addChild(card);
    // The order 10000 puts alerts above the activity indicator, which is added at 9000.
    stage->overlay().addChild(cover, 10000);
    shown_[alert.id] = Weak<Node>(cover.get());
}

void NativeAlertLayer::dismissAlert(uint64_t id) {
    auto it = shown_.find(id);
    // An unknown or already dismissed id is ignored.
    if (it == shown_.end()) return;
    if (auto n = it->second.lock()) n->removeFromParent();
    shown_.erase(it);
}

// Labels are made first because the card's height depends on their wrapped text. With a title 40
// high and a message 60 high, the card is 3 * 28 + 100 + 80 = 264 high.
Ptr<Node> NativeAlertLayer::buildCard(const NativeAlert& alert) {
    float textWidth = kCardWidth - 2 * kPadding;
    auto title = Label::createWithSystemFont(alert.title, 34, {textWidth, 0}, TextHAlignment::CENTER);
    title->setName("alertTitle");
    title->setTextColor({30, 30, 30, 255});
    auto message = Label::createWithSystemFont(alert.message, 26, {textWidth, 0}, TextHAlignment::CENTER);
    message->setName("alertMessage");
    message->setTextColor({70, 70, 70, 255});

    float textHeight = title->getContentSize().height + message->getContentSize().height;
    float height = kPadding * 3 + textHeight + kButtonHeight;
    auto card = LayerColor::create({245, 245, 245, 255}, kCardWidth, height);
    card->setName("alertCard");
    // Placed by its centre: a layer's position would otherwise put its lower-left corner there.
    card->setIgnoreAnchorPointForPosition(false);
    card->setAnchorPoint({0.5f, 0.5f});

    // y runs down from the top edge, and each label hangs from it by its top centre. In a card 264
    // high the title starts at 236, and with a title 40 high the message starts at 236 - 48 = 188.
    float y = height - kPadding;
    title->setAnchorPoint({0.5f, 1});
    title->setPosition({kCardWidth / 2, y});
    card->addChild(title);
    y -= title->getContentSize().height + 8;
    message->setAnchorPoint({0.5f, 1});
    message->setPosition({kCardWidth / 2, y});
    card->addChild(message);

    // At least 1, so an alert without buttons does not divide by zero.
    size_t count = std::max<size_t>(1, alert.buttons.size());
    float width = kCardWidth / static_cast<float>(count);
    for (size_t i = 0; i < alert.buttons.size(); ++i) {
        Ptr<Node> button = buildButton(alert.buttons[i], static_cast<int>(i) + 1, width);
        // Buttons share the width equally and are placed by slot centre: two get 260 each, at x =
        // 130 and x = 390.
        button->setPosition({width * (static_cast<float>(i) + 0.5f), kButtonHeight / 2});
        card->addChild(button);
    }
    return card;
}

Ptr<Node> NativeAlertLayer::buildButton(const std::string& text, int number, float width) {
    auto button = make<Widget>();
    button->setName("alertButton" + std::to_string(number));
    button->setContentSize({width, kButtonHeight});
    // The face is 2 points smaller than the button and offset by 1, which leaves a thin gap
    // between neighbours.
    auto face = LayerColor::create({55, 200, 226, 255}, width - 2, kButtonHeight - 2);
    face->setPosition({1, 1});
    button->addChild(face);
    auto label = Label::createWithSystemFont(text, 28, {width - 8, 0}, TextHAlignment::CENTER);
    label->setTextColor({255, 255, 255, 255});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({width / 2, kButtonHeight / 2});
    button->addChild(label);
    // The handler captures a copy of the function instead of this, so it does not depend on the
    // layer's lifetime.
    Answer answer = answer_;
    button->addTouchEventListener([answer, number](Widget*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED && answer) answer(number);
    });
    return button;
}

}  // namespace eng
