/*
 * Builds a strip with a question and two buttons, and turns the answer into saved game data and
 * one call to the listener. The constructor shows an ad and lays out the strip; touches go through
 * addButton's handler to pressNo or pressYes, and both finish in hidePlayAgainAlert. type_ picks
 * the wording and what YES does, while answered_ is set on the way out, so presses during the
 * slide change nothing.
 */
#include "app/views/PlayAgainAlert.h"

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {
constexpr Color3B kPressedTitle{245, 213, 69};
}

Ptr<PlayAgainAlert> PlayAgainAlert::create(Listener listener, int type) {
    return make<PlayAgainAlert>(std::move(listener), type);
}

PlayAgainAlert::PlayAgainAlert(Listener listener, int type) : btnSelectedCallBack(std::move(listener)), type_(type) {
    setName("PlayAgainAlert");
    setContentSize(Director::getInstance().getVisibleSize());
    app().showAd(1);
    showPlayAgainAlert();
}

// Reads type_ and the current aliveCount on every call, so callers must update both before asking
// for the text.
std::string PlayAgainAlert::infoText() const {
    if (type_ == 0) return localizeTable["comments_prompt"];
    return formatText(localizeTable["continue_info"], {GameData.get(gd::aliveCount)});
}

void PlayAgainAlert::showPlayAgainAlert() {
    Size screen = getContentSize();
    strip_ = LayerColor::create(Color4B{0, 0, 0, 225}, screen.width, kStripHeight);
    strip_->setName("playAgainStrip");
    strip_->setAnchorPoint({0.5f, 0.5f});
    strip_->setPosition(0, screen.height / 2 - kStripHeight / 2);
    strip_->setScale(0.8f);
    addChild(strip_);
    strip_->runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1)));

    title_ = Label::createWithSystemFont(type_ == 0 ? "Evaluate" : "Continue", 78);
    title_->setName("playAgainTitle");
    title_->setAnchorPoint({0.5f, 1});
    title_->setPosition(screen.width / 2, kStripHeight - 30);
    strip_->addChild(title_);

    auto divider = LayerColor::create(Color4B{255, 255, 255, 51}, screen.width, 1);
    divider->setPosition(0, kStripHeight / 2);
    strip_->addChild(divider);

    info_ = Label::createWithSystemFont(infoText(), 28, Size{screen.width - 40, 0}, TextHAlignment::CENTER);
    info_->setName("playAgainInfo");
    info_->setOpacity(200);
    info_->setAnchorPoint({0.5f, 1});
    info_->setPosition(screen.width / 2, kStripHeight / 2 - 20);
    strip_->addChild(info_);

    addButton(kNoTag, "NO", Color3B{251, 71, 22}, screen.width / 4);
    addButton(kYesTag, "YES", Color3B{255, 255, 255}, screen.width * 3 / 4);

    // Decoration only: the sweep runs along the divider for as long as the prompt waits.
    processLine = LayerColor::create(Color4B{55, 200, 226, 255}, screen.width, 2);
    processLine->setName("processLine");
    // The sweep is 2 high, so starting 1 below the middle puts it over the divider: 499 to 501 on
    // a screen 1000 high.
    float y = screen.height / 2 - 1;
    processLine->setPosition(-screen.width, y);
    addChild(processLine);
    // Each pass starts one screen width off the left, ends half a width past the right edge and
    // jumps back unseen.
    processLine->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(2, {screen.width * 1.5f, y}), Place::create({-screen.width, y}))));
}

void PlayAgainAlert::addButton(int tag, const char* text, Color3B color, float centreX) {
    auto button = Button::create("common/transport.png");
    button->setScale9Enabled(true);
    button->setContentSize({getContentSize().width / 2, 100});
    button->setPosition(centreX, 50);
    button->setTitleText(text);
    button->setTitleFontSize(40);
    button->setTitleColor(color, Button::State::NORMAL);
    button->setTitleColor(kPressedTitle, Button::State::PRESSED);
    button->setTag(tag);
    button->setName(tag == kNoTag ? "playAgainNo" : "playAgainYes");
    // The button belongs to the strip and the strip to the prompt, so a strong pointer here would
    // form a cycle that keeps the prompt alive.
    Weak<PlayAgainAlert> self(this);
    button->addTouchEventListener([self](Widget* sender, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        Ptr<PlayAgainAlert> alert = self.lock();
        if (!alert) return;
        if (sender->getTag() == kNoTag)
            alert->pressNo();
        else
            alert->pressYes();
    });
    strip_->addChild(button);
}

void PlayAgainAlert::pressNo() {
    if (answered_) return;
    answered_ = true;
    app().showAd(0);
    hidePlayAgainAlert(strip_.get(), false);
}

void PlayAgainAlert::pressYes() {
    if (answered_) return;
    if (type_ == 0) {
        app().showEvaluationView();
        type_ = 1;
        isEvaluate_ = true;
        GameData.set(gd::aliveCount, 1);
        app().saveGameState();
        info_->setString(infoText());
        title_->setString("Continue?");
        // answered_ is still false here, so the same two buttons stay live: a second YES spends
        // the granted life, taking the count from 1 to 0.
        return;
    }
    answered_ = true;  // one prompt spends at most one life
    GameData.add(gd::aliveCount, -1);
    app().saveGameState();
    app().showAd(0);
    hidePlayAgainAlert(strip_.get(), true);
}

void PlayAgainAlert::hidePlayAgainAlert(Node* levelbg, bool isUseLife) {
    // The sweep is a child of the layer rather than of the strip, so it would not slide away with
    // it.
    if (processLine) {
        processLine->removeFromParent();
        processLine.reset();
    }
    Weak<PlayAgainAlert> self(this);
    bool isEvaluate = isEvaluate_;
    // The slide ends at y -300, the strip's full height below the screen; the listener runs only
    // after that.
    levelbg->runAction(Sequence::create(
        EaseSineIn::create(MoveTo::create(0.3f, {0, -kStripHeight})), CallFunc::create([self, isUseLife, isEvaluate] {
            // This pointer holds the prompt while the listener runs, which may drop the last other
            // reference.
            Ptr<PlayAgainAlert> alert = self.lock();
            if (alert && alert->btnSelectedCallBack) alert->btnSelectedCallBack(isUseLife, isEvaluate);
        })));
}
