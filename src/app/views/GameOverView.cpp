/*
 * Builds the result screen once, in its constructor, from the game-over record. The upload is
 * chosen and started first; then a panel description is made from the record, and the building
 * steps turn it into labels, marks and buttons. Those parts hang under one root node, which is the
 * screen itself or the dark layer, so the root has to be settled before the first part is added.
 * Callbacks that can outlive the screen hold it weakly and do nothing once it is gone.
 */
#include "app/views/GameOverView.h"

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/GameType.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/views/UploadLoginCard.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

constexpr Color3B kGreen{0, 255, 0};
constexpr Color3B kRed{255, 0, 0};
constexpr float kCountStep = 0.005f;
constexpr float kShareDelay = 0.05f;
constexpr float kRatingDelay = 0.5f;
// Distance below the bottom edge of the screen where the buttons wait before they fly in.
constexpr float kButtonStartBelow = 50;

Vec2 centre() {
    Size s = Director::getInstance().getVisibleSize();
    return {s.width / 2, s.height / 2};
}

}  // namespace

Ptr<GameOverView> GameOverView::create(const GameOverData& data) { return make<GameOverView>(data); }

GameOverView::GameOverView(const GameOverData& data, const Look& look) : look_(look) {
    setName("GameOverView");
    panelRoot_ = this;
    // Reverse games share the endless panel. The upload below is chosen from the unchanged record,
    // so it still sees the original type.
    type_ = data.type == GameType::Reverse ? GameType::Endless : data.type;
    title_ = data.title;
    if (data.currentSurNum) nextLevel_ = *data.currentSurNum + 1;
    whichMusic_ = data.whichMusic;
    success_ = data.success.value_or(false);

    upload_ = ScoreUpload::choose(data);
    // Lets the fade-in at the end of the panel's construction act on the children too, not just on
    // this layer.
    if (look_.cascadeOpacity) setCascadeOpacityEnabled(true);
    ktplayIsLoggedIn();
    gameOverMenuLayer2(data);
}

// ---- record and uploads

void GameOverView::ktplayIsLoggedIn() {
    // The login answer may come after the player has left this screen; the weak reference then
    // locks to null and no card is opened.
    Weak<GameOverView> self(this);
    upload_.sendWhenLoggedIn([self] {
        if (Ptr<GameOverView> view = self.lock()) view->showUpdateScoreNoLogin();
    });
}

void GameOverView::showUpdateScoreNoLogin() {
    if (appraiseWin_) return;  // the native answer comes once; one card at most
    Weak<GameOverView> self(this);
    auto card = UploadLoginCard::create(upload_.promptText(), [self](bool ok) {
        if (Ptr<GameOverView> view = self.lock()) view->closeRewardWin(ok);
    });
    // A plain pointer is enough because addChild makes this screen the card's owner; it has to be
    // cleared when the card is removed.
    appraiseWin_ = card.get();
    addChild(card, 10);
}

void GameOverView::closeRewardWin(bool isOK) {
    Weak<GameOverView> self(this);
    // The card is removed by an action 0.1 seconds later, not inside its own callback, so it is
    // not destroyed while that callback is still running.
    runAction(Sequence::create(FadeIn::create(0.1f), CallFunc::create([self, isOK] {
                                   Ptr<GameOverView> view = self.lock();
                                   if (!view) return;
                                   if (isOK) view->updateWhenNoLogin();
                                   if (view->appraiseWin_) view->appraiseWin_->removeFromParent();
                                   // Without this the pointer would dangle, and the test in
                                   // showUpdateScoreNoLogin would go on blocking a new card.
                                   view->appraiseWin_ = nullptr;
                               })));
}

void GameOverView::updateWhenNoLogin() { upload_.offerLogin(); }

// ---- the panel

void GameOverView::gameOverMenuLayer2(const GameOverData& data) {
    // Has to come before ResultPanel::make, which takes the unlocknext_ set here.
    settleMusicUnlock(data);
    const int songLength = whichMusic_ ? app().getMusicLen(*whichMusic_) : 0;
    panel_ = ResultPanel::make(data, type_, songLength, unlocknext_);
    if (panel_.showAdverts) app().showAd(1);

    // This choice comes before the parts are added, because addDarkLayer changes the node they are
    // added to.
    if (look_.darkLayer) addDarkLayer();
    else addBackground();
    addTitle();
    addBigNumber();
    Vec2 c = centre();
    if (panel_.newRecordMark) addNewMark("newRecordMark", c.x + 100, c.y + 200, false);
    if (panel_.line1) addLine("line1", *panel_.line1, c.y + 80);
    addLine("line2", panel_.line2, c.y + 20);
    if (panel_.newSurvivalMark) addNewMark("newSurvivalMark", c.x + 130, c.y + 30, true);
    if (panel_.ratingCard) scheduleOnce([](float) { app().showUserToEvaluationAlertCustom(); }, kRatingDelay, "rating");
    if (panel_.successSound) app().playSound(GAME_SOUNDS.success_sound);
    // The buttons must exist before flyIn moves them, just as the big number must exist before
    // startCountUp changes its text.
    addButtons();
    addVersionLabel();
    startCountUp();
    flyIn();

    if (!look_.fadeIn) return;
    // Starts fully transparent so that the first frame does not flash the finished panel before
    // the fade begins.
    setOpacity(0);
    runAction(FadeIn::create(0.15f));
}

// The pending unlock itself was set and saved with the game's records at the end of the game.
void GameOverView::settleMusicUnlock(const GameOverData& data) {
    // Without a song number unlocknext_ keeps its 0. Nothing is written to the saved data here.
    if (!whichMusic_) return;
    const bool unlocks = ResultPanel::unlocksNextSong(data.currentScore, app().getMusicLen(*whichMusic_));
    unlocknext_ = unlocks ? 1 : 0;
}

void GameOverView::addBackground() {
    auto background = Sprite::create("common/torvek_blur_bg.png");
    background->setPosition(centre());
    background->setName("background");
    addChild(background, -1);
}

void GameOverView::addDarkLayer() {
    Size s = Director::getInstance().getVisibleSize();
    // The hole: half the screen wide and 40 high at the top centre, where the game shows through.
    auto clip = ClippingRectangleNode::create(Rect{s.width / 4, s.height - 40, s.width / 2, 40});
    // Inverted, the rectangle is the part left out instead of the only part drawn.
    clip->setInverted(true);
    clip->setName("panelClip");
    auto dark = LayerColor::create(Color4B{1, 1, 1, 200}, s.width, s.height);
    dark->setName("panelLayer");
    clip->addChild(dark);
    // From here on the panel's parts become children of the dark layer, so they are clipped with
    // it and nothing of them shows inside the hole. The clip node keeps the layer alive.
    panelRoot_ = dark.get();
    addChild(clip, -1);
}

void GameOverView::addTitle() {
    auto title = Label::createWithSystemFont(localizeTable[panel_.titleKey], 60);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(centre().x, centre().y + 300);
    title->setName("title");
    panelRoot_->addChild(title);
}

void GameOverView::addBigNumber() {
    auto number = Label::createWithSystemFont(panel_.bigText, 80);
    Color3B color = panel_.bigColor.value_or(kGreen);
    number->setTextColor(Color4B{color.r, color.g, color.b, 255});
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(centre().x, centre().y + 160);
    number->setName("bigNumber");
    // The number springs from half size to one and a half times its size within a second, while
    // the count-up changes its text.
    number->setScale(0.5f);
    number->runAction(EaseElasticOut::create(ScaleTo::create(1.0f, 1.5f)));
    bigNumber_ = number.get();
    panelRoot_->addChild(number);
}

void GameOverView::addNewMark(const char* name, float leftX, float centreY, bool popIn) {
    auto mark = Label::createWithTTF("new!", "font/Alpha1.ttf", 30);
    mark->setTextColor(Color4B{kRed.r, kRed.g, kRed.b, 255});
    // Anchored at its left edge, so the mark grows to the right from leftX and does not cover the
    // text beside it.
    mark->setAnchorPoint({0, 0.5f});
    mark->setPosition(leftX, centreY);
    mark->setName(name);
    if (popIn) {
        mark->setScale(0);
        mark->runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1)));
    }
    panelRoot_->addChild(mark);
}

void GameOverView::addLine(const char* name, const ResultPanel::Line& line, float topY) {
    auto label = Label::createWithSystemFont(line.text, 36);
    Color3B color = line.color.value_or(Color3B::white());
    label->setTextColor(Color4B{color.r, color.g, color.b, 255});
    // Anchored at its top edge, so a text of several lines grows downwards. The first line's top
    // is 60 above the second's, which is the room it has.
    label->setAnchorPoint({0.5f, 1});
    label->setPosition(centre().x, topY);
    label->setName(name);
    label->setScale(0);
    label->runAction(ScaleTo::create(0.5f, 1));
    panelRoot_->addChild(label);
}

void GameOverView::addButtons() {
    shareButton_ = addButton("shareButton", "common/share.png", "common/ic_t_k_game.png");
    replayButton_ = addButton("replayButton", "common/play.png", "common/ic_t_k_play.png");
    menuButton_ = addButton("menuButton", "common/menu.png", "common/ic_t_k_menu.png");
    if (panel_.tryAgainLabels) {
        replayButton_->setTitleText(localizeTable["common_try_again"]);
        menuButton_->setTitleText(localizeTable["common_menu_title"]);
        replayButton_->setTitleFontSize(30);
        menuButton_->setTitleFontSize(30);
    }
}

// With a button image in the look, all buttons share that stretched background and differ by icon;
// otherwise each has its own full image.
Button* GameOverView::addButton(const char* name, const std::string& image, const char* icon) {
    Ptr<Button> button;
    if (look_.buttonNormal) {
        button = Button::create(look_.buttonNormal, look_.buttonPressed, look_.buttonPressed);
        button->setScale9Enabled(true);
        button->setContentSize({360, 100});
        auto mark = Sprite::create(icon);
        // The middle of the 360 by 100 button.
        mark->setPosition(180, 50);
        mark->setName(std::string(name) + "Icon");
        button->addChild(mark, 1);
    } else {
        button = Button::create(image, image);
    }
    button->setPosition(centre().x, -kButtonStartBelow);
    button->setName(name);
    Weak<GameOverView> self(this);
    // A plain pointer, used only for comparison. A counted one captured in the button's own
    // listener would make the button keep itself alive.
    Button* raw = button.get();
    button->addTouchEventListener([self, raw](Widget*, Widget::TouchEventType type) {
        // Acts on release only; a touch that is cancelled does nothing.
        if (type != Widget::TouchEventType::ENDED) return;
        // The locked pointer also keeps the screen alive until the handler returns, which matters
        // because replay and menu switch scenes.
        Ptr<GameOverView> view = self.lock();
        if (!view) return;
        if (raw == view->shareButton_) view->onShare();
        else if (raw == view->replayButton_) view->onReplay();
        else if (raw == view->menuButton_) view->onMenu();
    });
    panelRoot_->addChild(button);
    return raw;
}

void GameOverView::flyIn() {
    Vec2 c = centre();
    struct Flight {
        Button* button;
        float delay, duration, y;
    };
    // Later starts have shorter flights, so the buttons land from the bottom up: menu after 0.6
    // seconds, replay after 0.7 and share after 0.8. They stop 100 apart, the height of a scaled
    // button.
    const Flight flights[] = {
        {shareButton_, 0, 0.8f, c.y - 120}, {replayButton_, 0.1f, 0.6f, c.y - 220}, {menuButton_, 0.2f, 0.4f, c.y - 320}};
    for (const Flight& f : flights) {
        auto move = EaseExponentialOut::create(MoveTo::create(f.duration, {c.x, f.y}));
        if (f.delay > 0) f.button->runAction(Sequence::create(DelayTime::create(f.delay), move));
        else f.button->runAction(move);
    }
}

void GameOverView::addVersionLabel() {
    // The version is read as the screen is built (it may not be known yet); its label stays empty.
    versionText_ = app().returnReleaseVersion().value_or("");
    const std::string& platform = app().device().getPlatform();
    // With an unknown version this gives just "v" on the two mobile platforms and an empty text
    // elsewhere.
    if (platform == "android" || platform == "ios") versionText_ = "v" + versionText_;
    auto label = Label::createWithSystemFont(look_.versionShown ? versionText_ : "", look_.versionShown ? 24 : 20);
    label->setName("versionLabel");
    if (look_.versionShown) {
        label->setAnchorPoint({0.5f, 0});
        label->setPosition(centre().x, 20);
        label->setScale(0);
        label->runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1)));
    }
    panelRoot_->addChild(label);
}

void GameOverView::startCountUp() {
    // Without a target the label keeps the panel's bigText.
    if (!panel_.countTo) return;
    counter_ = 0;
    // The interval is shorter than a frame at 60 frames per second, and the mode allows one step
    // per frame, so counting to 300 takes about five seconds there.
    schedule([this](float) { countUpStep(); }, kCountStep, Node::kRepeatForever, 0, "countUp", TimerMode::OncePerFrame);
}

void GameOverView::countUpStep() {
    // The test comes before the display, so the target itself is shown: a target of 3 shows 0, 1,
    // 2 and 3, and the fifth call stops the timer. A negative target stops at once and leaves
    // bigText.
    if (counter_ > *panel_.countTo) {
        unschedule("countUp");
        return;
    }
    if (panel_.percent) {
        // Where percentColor gives no colour, the number keeps the one it has.
        if (auto color = ResultPanel::percentColor(int(counter_))) bigNumber_->setTextColor(Color4B{color->r, color->g, color->b, 255});
        bigNumber_->setString(std::to_string(counter_) + "%");
    } else {
        bigNumber_->setString(std::to_string(counter_));
    }
    ++counter_;
}

// ---- the buttons

void GameOverView::onShare() {
    // Copies go into the delayed call, so it does not depend on the screen's fields.
    const ResultPanel::Share share = panel_.share;
    const std::string title = title_;
    scheduleOnce([share, title](float) { app().captureScreenToShare3_2(share.mode, share.value, title); }, kShareDelay,
                 "share");
}

void GameOverView::onReplay() {
    // The advert comes before a replay only when the game was not won; the way to the menu shows
    // it in either case.
    if (!success_) app().showAd(0);
    app().playSound(GAME_SOUNDS.drumSound);
    app().enterTorvekScene2(panel_.replay.type, panel_.replay.level);
}

void GameOverView::onMenu() {
    app().showAd(0);
    app().audio().stopMusic(false);
    app().playSound(GAME_SOUNDS.drumSound);
    // Some panels name a game to open from the menu button; the others lead to the menu scene.
    if (panel_.menuGame) app().enterTorvekScene2(panel_.menuGame->type, panel_.menuGame->level);
    else app().enterMenuScene("game");
}
