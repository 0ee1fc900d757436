/*
 * Builds the card and starts its entrance in the constructor, then waits for a button. A tap goes
 * by its tag to answer, which lets the first one through, opens the rating view if it is due and
 * calls leave. The card swings out alone, and when it has gone the window removes itself. Heights
 * on the card are given as distances below its top edge.
 */
#include "app/ui/AppraiseWindow.h"

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

constexpr Color3B kDark{51, 51, 51};
constexpr Color3B kPressedTitle{245, 213, 69};
constexpr float kEnterRotation = -20;
constexpr float kLeaveRotation = 20;

// Placed with its top edge `below` points under the card's top edge, centred across it.
void placeTop(Node& node, float below) {
    node.setAnchorPoint({0.5f, 1});
    // y grows upwards from the card's bottom edge, so 110 below the top of a 450-point card is y =
    // 340.
    node.setPosition(AppraiseWindow::kCardWidth / 2, AppraiseWindow::kCardHeight - below);
}

Ptr<Label> cardText(const std::string& key, float size, uint8_t opacity) {
    // The text wraps at 440 points, which leaves 20 free on each side once it is centred.
    auto label = Label::createWithSystemFont(localizeTable[key], size, Size{AppraiseWindow::kCardWidth - 40, 0},
                                             TextHAlignment::CENTER);
    label->setTextColor(Color4B{kDark.r, kDark.g, kDark.b, 255});
    label->setOpacity(opacity);
    return label;
}

}  // namespace

Ptr<AppraiseWindow> AppraiseWindow::create(double, bool) { return make<AppraiseWindow>(); }

AppraiseWindow::AppraiseWindow() {
    setColor(Color3B{1, 1, 1});
    setOpacity(150);
    // Must come before enter(), which reads this size to place the card.
    setContentSize(Director::getInstance().getVisibleSize());
    swallowTouches();
    buildCard();
    enter();
}

void AppraiseWindow::swallowTouches() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch, with swallowing on, keeps it from what lies behind; otherwise the view
    // under the cover could still be tapped.
    listener->onTouchBegan = [](Touch&) { return true; };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void AppraiseWindow::buildCard() {
    auto card = Scale9Sprite::create("common/comment_panel_bg.png");
    card->setContentSize({kCardWidth, kCardHeight});
    card->setAnchorPoint({0.5f, 0.5f});
    card->setName("appraiseWin");
    addChild(card);
    card_ = card.get();

    auto stars = Sprite::create("common/appraise_star_5.png");
    stars->setScale(0.8f);
    placeTop(*stars, 20);
    card->addChild(stars);

    auto title = cardText("alert_cus_evaluation_title", 40, 255);
    placeTop(*title, 110);
    card->addChild(title);
    auto message = cardText("alert_cus_evaluation_content", 28, 200);
    placeTop(*message, 180);
    card->addChild(message);

    auto lines = DrawNode::create();
    // The lines mark the top and bottom of the later button, which spans 250 to 348 below the
    // card's top. The rate button follows at 350 to 448.
    for (float below : {250.0f, 348.0f})
        lines->drawLine({3, kCardHeight - below}, {kCardWidth - 3, kCardHeight - below}, Color4F{0.1f, 0.1f, 0.1f, 0.2f});
    card->addChild(lines);

    addButton(kLaterTag, "waitAppraiseBtn", "alert_cus_evaluation_btn3", Color3B{137, 137, 137}, 250);
    addButton(kRateTag, "appraiseBtn", "alert_cus_evaluation_btn1", Color3B{246, 169, 0}, 350);
}

void AppraiseWindow::addButton(int tag, const char* name, const char* textKey, Color3B color, float topBelowEdge) {
    auto button = Button::create("common/transport.png");
    button->setScale9Enabled(true);
    button->setContentSize({kCardWidth, 98});
    // 49 is half the button's height, so the later button has its middle at 450 - 250 - 49 = 151.
    button->setPosition(kCardWidth / 2, kCardHeight - topBelowEdge - 49);
    button->setTitleText(localizeTable[textKey]);
    button->setTitleFontSize(36);
    button->setTitleColor(color, Button::State::NORMAL);
    button->setTitleColor(kPressedTitle, Button::State::PRESSED);
    button->setTag(tag);
    button->setName(name);
    // A strong pointer here would close a ring from window to card to button to listener and back,
    // and the window would never be freed.
    Weak<AppraiseWindow> self(this);
    button->addTouchEventListener([self](Widget* sender, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        Ptr<AppraiseWindow> window = self.lock();
        if (!window) return;
        // Has to run before answer(), which sets answered_; that way repeated taps on the rate
        // button are reported once.
        if (sender->getTag() == kRateTag && !window->answered_) app().eventClickUpdate(EVENT_NAME.praise_hint_01);
        window->answer(sender->getTag() - 300);
    });
    card_->addChild(button);
}

void AppraiseWindow::enter() {
    Size screen = getContentSize();
    // The card starts with its middle half a card height above the screen, so before the tilt its
    // lower edge just meets the screen's top.
    card_->setPosition(screen.width / 2, screen.height + kCardHeight / 2);
    card_->setRotation(kEnterRotation);
    // Both actions run side by side: the card is upright after 0.5 seconds and settles at the
    // centre after 0.8.
    card_->runAction(RotateTo::create(0.5f, 0));
    card_->runAction(EaseExponentialOut::create(MoveTo::create(0.8f, {screen.width / 2, screen.height / 2})));
}

void AppraiseWindow::answer(int index) {
    if (answered_) return;  // the card is already on its way out
    answered_ = true;
    // Once the game is marked as rated, the rate button merely closes the card. The mark is set
    // when the view has been asked for, whatever the player then does there.
    if (!GameData.get(gd::isEvaluation) && index == kRateTag - 300) {
        app().showEvaluationView();
        GameData.set(gd::isEvaluation, true);
        app().saveGameState();
    }
    leave();
}

void AppraiseWindow::leave() {
    Size screen = getContentSize();
    // A tap can come during the entrance; its unfinished move would otherwise pull the card back
    // against the exit move.
    card_->stopAllActions();
    card_->runAction(Sequence::create(RotateTo::create(0.4f, kLeaveRotation), RotateTo::create(0.2f, 0)));
    Weak<AppraiseWindow> self(this);
    // The card's middle ends 300 points above the screen; with a half height of 225 its lower edge
    // clears the top by 75.
    card_->runAction(Sequence::create(
        EaseExponentialOut::create(MoveTo::create(0.8f, {screen.width / 2, screen.height + 300})),
        CallFunc::create([self] {
            // Run on the window and not on the card, so that cover and card go together.
            if (Ptr<AppraiseWindow> window = self.lock())
                window->runAction(Sequence::create(FadeTo::create(0.1f, 255), RemoveSelf::create()));
        })));
}
