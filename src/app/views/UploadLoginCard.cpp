/*
 * Builds a card with a text and two buttons above the screen and moves it by actions. The first
 * onEnter() brings it down and level; a button's tag becomes the yes or no that answer() takes,
 * which sends the card back up and calls the listener as the last step. One flag guards each
 * movement, so neither runs twice.
 */
#include "app/views/UploadLoginCard.h"

#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

constexpr float kTilt = 20;           // degrees; it comes in turned anticlockwise, leaves clockwise
constexpr float kButtonRow = 100;     // height of the button row at the card's bottom
// Measured to the card's centre: 160 is half its height, so an untilted card would just touch the
// screen's top edge.
constexpr float kStartAboveTop = 160;
// The card ends level, its lower edge 300 - 160 = 140 above the screen's top.
constexpr float kEndAboveTop = 300;

}  // namespace

Ptr<UploadLoginCard> UploadLoginCard::create(const std::string& text, Listener listener) {
    return make<UploadLoginCard>(text, std::move(listener));
}

UploadLoginCard::UploadLoginCard(const std::string& text, Listener listener) : listener_(std::move(listener)) {
    setImage("common/comment_panel_bg.png");
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0.5f, 0.5f});
    setName("appraiseWin");
    setCascadeOpacityEnabled(true);  // its text and buttons follow the screen's fade
    Size screen = Director::getInstance().getVisibleSize();
    setPosition(screen.width / 2, screen.height + kStartAboveTop);
    setRotation(-kTilt);
    addText(text);
    addLines();
    // The centres at 120 and 360 are the middles of the card's two halves.
    addButton(kNoTag, "NO", Color3B{1, 1, 1}, Color3B{100, 100, 100}, kWidth / 4);
    addButton(kOkTag, "OK", Color3B{246, 169, 0}, Color3B{245, 213, 69}, kWidth * 3 / 4);
}

void UploadLoginCard::onEnter() {
    Scale9Sprite::onEnter();
    // Entering the stage again must not restart the descent, for instance over an exit already
    // under way.
    if (entered_) return;
    entered_ = true;
    Size screen = Director::getInstance().getVisibleSize();
    // Both actions run side by side: the card is level after 0.5 s and arrives after 0.8 s.
    runAction(RotateTo::create(0.5f, 0));
    runAction(EaseExponentialOut::create(MoveTo::create(0.8f, {screen.width / 2, screen.height / 2})));
}

void UploadLoginCard::addText(const std::string& text) {
    auto label = Label::createWithSystemFont(text, 36, Size{420, 0}, TextHAlignment::CENTER);
    label->setTextColor(Color4B{50, 50, 50, 255});
    // Anchored at its bottom edge, 40 above the button row, so further lines grow upwards and not
    // into the buttons.
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(kWidth / 2, kHeight / 2 - 20);
    label->setName("uploadText");
    addChild(label);
}

void UploadLoginCard::addLines() {
    auto lines = DrawNode::create();
    const Color4F line{0, 0, 0, 0.2f};
    lines->drawLine({0, kButtonRow}, {kWidth, kButtonRow}, line);
    lines->drawLine({kWidth / 2, 0}, {kWidth / 2, kButtonRow}, line);
    addChild(lines);
}

void UploadLoginCard::addButton(int tag, const char* title, Color3B color, Color3B pressed, float centreX) {
    auto button = Button::create("common/transport.png");
    button->setScale9Enabled(true);
    // Half the card's width, so the two buttons fill the row without overlapping.
    button->setContentSize({240, 60});
    button->setPosition(centreX, kButtonRow / 2);
    button->setTitleText(title);
    button->setTitleFontSize(36);
    button->setTitleColor(color, Button::State::NORMAL);
    button->setTitleColor(pressed, Button::State::PRESSED);
    button->setTag(tag);
    button->setName(tag == kOkTag ? "okButton" : "noButton");
    // Weak, because the card owns the button and a strong pointer here would keep the card alive.
    Weak<UploadLoginCard> self(this);
    button->addTouchEventListener([self](Widget* sender, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<UploadLoginCard> card = self.lock()) card->answer(sender->getTag() == kOkTag);
    });
    addChild(button);
}

void UploadLoginCard::answer(bool ok) {
    if (answered_) return;
    answered_ = true;
    // A tap during the descent stops it, so the exit starts from the place and tilt the card has
    // reached.
    stopAllActions();
    Size screen = Director::getInstance().getVisibleSize();
    runAction(Sequence::create(RotateTo::create(0.4f, kTilt), RotateTo::create(0.2f, 0)));
    Weak<UploadLoginCard> self(this);
    // The listener comes after the move, when the card is out of sight. The strong pointer inside
    // the call keeps the card alive even if the listener removes it.
    runAction(Sequence::create(
        EaseExponentialOut::create(MoveTo::create(0.8f, {screen.width / 2, screen.height + kEndAboveTop})),
        CallFunc::create([self, ok] {
            Ptr<UploadLoginCard> card = self.lock();
            if (card && card->listener_) card->listener_(ok);
        })));
}
