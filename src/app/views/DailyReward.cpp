/*
 * Pays out the daily points and shows them on a card that drops in, waits and leaves by itself.
 * The constructor does it all in a fixed order: grant sets amount_, buildCard prints it and sets
 * card_, and animate moves that card. About 4.7 s later the listener gets the amount and the popup
 * removes itself.
 */
#include "app/views/DailyReward.h"

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/ui/LockRemind.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Random.h"

using namespace eng;

namespace {

constexpr Color4B kTitleColor{255, 213, 69, 255};
constexpr Color4B kTextColor{1, 1, 1, 255};

// A text with its top centre at (x, top) on the card.
void addText(Node& card, const std::string& text, float size, Color4B color, Size box, float top, uint8_t opacity) {
    auto label = Label::createWithSystemFont(text, size, box, TextHAlignment::CENTER);
    label->setTextColor(color);
    // Anchored at the top, so a text that wraps to more lines grows downwards from its given
    // height.
    label->setAnchorPoint({0.5f, 1});
    label->setPosition(DailyReward::kCardWidth / 2, top);
    label->setOpacity(opacity);
    card.addChild(label);
}

}  // namespace

DailyReward::DailyReward(Listener listener) : listener_(std::move(listener)) {
    setName("dailyReward");
    grant();
    buildCard();
    animate();
}

// Granted and saved before anything is built or moves, so leaving early keeps the points. The
// same save carries the day and the energy refill that the menu's daily check has just set.
void DailyReward::grant() {
    // Kept for the card's text and for the listener, which thus receives points that are already
    // in the total and must not add them again.
    amount_ = amountFor(app().random().between(0, 6));
    GameData.add(gd::allTotalScore, amount_);
    app().saveGameState();
}

void DailyReward::buildCard() {
    Size screen = Director::getInstance().getVisibleSize();
    auto card = LayerColor::create(Color4B{0, 0, 0, 0}, kCardWidth, kCardHeight);
    // A layer ignores its anchor when placed unless told otherwise; with this off, the position
    // below means the card's centre.
    card->setIgnoreAnchorPointForPosition(false);
    card->setAnchorPoint({0.5f, 0.5f});
    // Starts just above the screen: the centre lies half a card over the top edge, so the untilted
    // card would rest on it.
    card->setPosition(screen.width / 2, screen.height + kCardHeight / 2);
    card->setRotation(-20);
    card->setName("card");
    addChild(card);
    card_ = card.get();

    auto background = Scale9Sprite::create("common/comment_panel_bg.png");
    background->setContentSize({kCardWidth, kCardHeight});
    background->setPosition(kCardWidth / 2, kCardHeight / 2);
    card->addChild(background);

    addText(*card, localizeTable["dailyReward_title"], 40, kTitleColor, {}, 335, 255);
    auto rule = DrawNode::create();
    rule->drawLine({0, 260}, {kCardWidth, 260}, Color4F{0.2f, 0.2f, 0.2f, 0.2f});
    card->addChild(rule);

    addText(*card, formatText(localizeTable["dailyReward_content"], {amount_}), 32, kTextColor, {420, 340}, 230, 255);
    addText(*card, localizeTable["dailyReward_tip"], 25, kTextColor, {420, 160}, 80, 180);
}

void DailyReward::animate() {
    Size screen = Director::getInstance().getVisibleSize();
    // The callbacks hold the popup weakly: a strong reference in an action that the popup's own
    // card runs would be a cycle, and a popup removed early makes them do nothing.
    Weak<DailyReward> self(this);
    auto finish = CallFunc::create([self] {
        Ptr<DailyReward> popup = self.lock();
        if (!popup) return;
        // The fade changes nothing on screen; it is the short pause before the answer.
        popup->runAction(Sequence::create(FadeIn::create(0.1f), CallFunc::create([self] {
                                              // The strong reference keeps the popup alive to the
                                              // end of this callback, even if the listener or the
                                              // removal below drops the last other one.
                                              Ptr<DailyReward> p = self.lock();
                                              if (!p) return;
                                              if (p->listener_) p->listener_(p->amount_);
                                              p->removeFromParent();
                                          })));
    });
    // Runs after animate has returned, so the screen size and the finish action are captured by
    // value.
    auto leave = CallFunc::create([self, screen, finish] {
        Ptr<DailyReward> popup = self.lock();
        if (!popup) return;
        // Tilt and move are separate actions and run side by side; the tilt takes 0.6 s of the
        // move's 0.8 s, and finish waits for the move.
        popup->card_->runAction(Sequence::create(RotateTo::create(0.4f, 20), RotateTo::create(0.2f, 0)));
        popup->card_->runAction(Sequence::create(
            EaseExponentialOut::create(MoveTo::create(0.8f, {screen.width / 2, screen.height + 300})), finish));
    });
    card_->runAction(RotateTo::create(0.5f, 0));
    card_->runAction(Sequence::create(
        EaseExponentialOut::create(MoveTo::create(0.8f, {screen.width / 2, screen.height / 2})),
        DelayTime::create(3), leave));
}

// The reminder is a child of this popup, so it disappears with it when the card's sequence ends.
void DailyReward::showLockRemind(int level) { addChild(LockRemind::create(level), LockRemind::kZOrder); }
