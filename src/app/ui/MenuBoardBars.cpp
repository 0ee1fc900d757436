// The menu board's status bar (total score and lives), its bottom row of five controls, the
// community badge, and the small operations that belong with them.
#include <string>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/ui/MenuBoard.h"
#include "app/ui/ShopLayer.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeResult.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UserDefaults.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

using namespace eng;

namespace {

const std::string kAndroidClass = "HostActivity";
const std::string kIosClass = "TorvekOC";
// JNI notation for a method that takes one int and returns nothing. Both Android queries below
// that pass a callback use it.
const std::string kCallbackSignature = "(I)V";
constexpr float kIconScale = 0.6f;
constexpr float kBottomScale = 0.8f;
// The controls are anchored at their bottom edge, so this is the gap beneath them, and it stays
// the same while they grow from nothing.
constexpr float kBottomLift = 40;

Size screen() { return Director::getInstance().getVisibleSize(); }
const std::string& platformName() { return app().device().getPlatform(); }
AndroidBridge& android() { return app().platform().android(); }
IosBridge& ios() { return app().platform().ios(); }

// The label comes back without a place or an anchor. The caller sets the anchor, which decides the
// side toward which the number grows when it gains digits.
Ptr<Label> counter(int64_t value) {
    auto label = Label::createWithSystemFont(std::to_string(value), 36);
    label->setTextColor(Color4B{255, 255, 255, 255});
    return label;
}

// The turns are +20, -20, -20 and +20, which add up to zero after 0.8 s, so endless repetition
// does not let the icon drift from its resting angle.
Ptr<FiniteTimeAction> wobble() {
    return Sequence::create(RotateBy::create(0.2f, 20), RotateBy::create(0.2f, -20), RotateBy::create(0.2f, -20),
                            RotateBy::create(0.2f, 20));
}

}  // namespace

void MenuBoard::onEnter() {
    Node::onEnter();
    // The game has no menu track: entering the menu has stopped the music and nothing starts.
}

void MenuBoard::initOtherBtns() {
    buildStatusBar();
    buildBottomRow();
}

void MenuBoard::buildStatusBar() {
    Size s = screen();
    auto star = Sprite::create("common/ic_star_score.png");
    star->setScale(kIconScale);
    // Anchored at its top left corner, the star keeps its 20-point margins whatever its scale.
    star->setAnchorPoint({0, 1});
    star->setPosition(20, s.height - 20);
    star->setName("starIcon");
    addChild(star, kStatusBarZ);
    Size starSize = star->getContentSize();
    // The middle of the star as drawn, shared by the whole row. An image 60 high, for example,
    // would put it 38 below the top: 20 of margin plus half of 36.
    float rowY = s.height - 20 - starSize.height * kIconScale / 2;

    auto score = counter(GameData.get(gd::allTotalScore));
    // Anchored on the left, the score grows away from the star as it gains digits.
    score->setAnchorPoint({0, 0.5f});
    score->setPosition(20 + starSize.width * kIconScale + 10, rowY);
    score->setName("scoreLabel");
    addChild(score, kStatusBarZ);
    scoreLabel = score.get();

    auto lives = counter(GameData.get(gd::aliveCount));
    // Anchored on the right, the count keeps its 25-point margin and grows leftward.
    lives->setAnchorPoint({1, 0.5f});
    lives->setPosition(s.width - 25, rowY);
    lives->setName("lifeLabel");
    addChild(lives, kStatusBarZ);
    lifeLabel = lives.get();

    // Placed by the counter's width now; a wider count later grows toward it.
    auto life = Sprite::create("common/ic_life_score_d.png");
    life->setScale(kIconScale);
    life->setAnchorPoint({1, 0.5f});
    // The 35 is the counter's margin of 25 plus a gap of 10. A counter 40 wide starts 65 from the
    // right edge, and the icon ends at 75.
    life->setPosition(s.width - lives->getContentSize().width - 35, rowY);
    life->setName("lifeIcon");
    addChild(life, kStatusBarZ);
}

Ptr<Button> MenuBoard::bottomButton(const ButtonImages& images, const char* name) {
    auto button = Button::create(images.normal, images.pressed, images.disabled);
    button->setName(name);
    return button;
}

// One image serves all three button states, so a press or a disabled state has no picture of its
// own. The icon is a separate child, which lets it wobble or be tinted without touching the
// circle.
Ptr<Button> MenuBoard::circleButton(const char* name, const char* icon, float scale, float iconY) {
    auto button = Button::create(kCircleImage, kCircleImage, kCircleImage);
    button->setName(name);
    auto sprite = Sprite::create(icon);
    sprite->setScale(scale);
    // Centred across the circle, at the given height.
    sprite->setPosition(button->getContentSize().width / 2, iconY);
    // The row builder finds the icon again through this derived name, so the suffix must match
    // there.
    sprite->setName(std::string(name) + "Icon");
    button->addChild(sprite, 1);
    return button;
}

void MenuBoard::buildBottomRow() {
    float cx = screen().width / 2;
    Weak<MenuBoard> self(this);
    // Turns a member function into a touch listener. A touch reports several phases, and reacting
    // to ENDED alone gives one action per completed tap.
    auto on = [self](void (MenuBoard::*action)()) {
        return [self, action](Widget*, Widget::TouchEventType type) {
            if (type != Widget::TouchEventType::ENDED) return;
            if (Ptr<MenuBoard> board = self.lock()) (board.get()->*action)();
        };
    };

    auto shop = circleButton("giftBtn", "common/ic_shop.png", 0.75f, 55);
    // The lookup has to come before the rename on the next line, since the icon still bears the
    // name circleButton() gave it.
    giftSprite = static_cast<Sprite*>(shop->getChildByName("giftBtnIcon"));
    giftSprite->setName("giftSprite");
    shop->addTouchEventListener(on(&MenuBoard::onShop));
    giftBtn = shop.get();

    auto sound = CheckBox::createToggle(CHECKBOX_SOUND_BUTTON_IMAGES.off, CHECKBOX_SOUND_BUTTON_IMAGES.on);
    // The saved state is applied before the listener is attached, so setting up the box cannot
    // reach onSoundSwitch() and save or play anything.
    sound->setSelected(GameData.get(gd::soundState) == "on");
    sound->setName("soundCheckBox");
    sound->addEventListener([self](CheckBox*, CheckBox::EventType type) {
        if (Ptr<MenuBoard> board = self.lock()) board->onSoundSwitch(type == CheckBox::EventType::SELECTED);
    });
    soundCheckBox = sound.get();

    auto rank = bottomButton(PUSH_BOTTOM_RANK_BUTTON_IMAGES, "rankListBottomBtn");
    rank->addTouchEventListener(on(&MenuBoard::onRankList));
    rankListBottomBtn = rank.get();

    auto rate = bottomButton(PUSH_BOTTOM_EVALUTE_BUTTON_IMAGES, "evaluateBottomBtn");
    rate->addTouchEventListener(on(&MenuBoard::onEvaluate));
    evaluateBottomBtn = rate.get();

    auto community = circleButton("ktplayBtn", "common/ic_tor_v_pad_game.png", 0.7f, 45);
    community->addTouchEventListener(on(&MenuBoard::onKtplay));
    ktplayBtn = community.get();

    Node* row[] = {shop.get(), sound.get(), rank.get(), rate.get(), community.get()};
    for (int i = 0; i < 5; ++i) {
        Node* control = row[i];
        control->setAnchorPoint({0.5f, 0});
        // The index is centred on the third control, so the five stand at -240, -120, 0, 120 and
        // 240 from the middle.
        control->setPosition(cx + 120 * float(i - 2), kBottomLift);
        // Each control starts at nothing and springs up to 0.8 after a short wait, so 0.8 is its
        // resting scale, not 1.
        control->setScale(0);
        addChild(Ptr<Node>(control));
        control->runAction(Sequence::create(DelayTime::create(0.2f),
                                            EaseElasticOut::create(ScaleTo::create(1.2f, kBottomScale))));
    }

    // The wobble runs on the icon, so it does not disturb the scale action on the button. One
    // round takes 1.3 s, including the pause.
    community->getChildByName("ktplayBtnIcon")
        ->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), wobble())));
    // The shop icon wobbles just when the gift state is above zero. greyOutShop() later ends this
    // endless action.
    if (app().getTipGiftGameState() > 0)
        giftSprite->runAction(RepeatForever::create(Sequence::create(wobble(), DelayTime::create(0.5f))));
}

void MenuBoard::onSoundSwitch(bool selected) {
    std::string state = selected ? "on" : "off";
    // One switch governs both sound and music, so the two stored states are written together and
    // saved once.
    GameData.set(gd::soundState, state);
    GameData.set(gd::musicState, state);
    app().saveGameState();
    if (selected) app().resumeMusic();
    else app().pauseMusic();
    // Heard only when the switch has just been turned on.
    app().playSound(GAME_SOUNDS.beep29Sound);
}

void MenuBoard::onRankList() {
    app().eventClickUpdate(EVENT_NAME.mode_hint_03);
    const std::string& platform = platformName();
    // The click is counted on every platform, but a leaderboard opens on these three alone;
    // elsewhere the tap ends here.
    if (platform == "ios" || platform == "mac") ios().callStaticMethod(kIosClass, "showLeaderList");
    else if (platform == "android") android().callStaticMethod(kAndroidClass, "ShowKTPlayLeaderBoard");
}

void MenuBoard::onEvaluate() {
    app().showEvaluationView();
    // One life for rating, on the first tap of a calendar day.
    int64_t today = app().clock().dayStamp();
    // The rating view has already been shown, so this return withholds the life and nothing else.
    // A stored day of 100 gives nothing on day 100 and a life on day 101. A clock set back makes
    // the difference negative, which gives nothing either.
    if (today - GameData.get(gd::aliveDailyTime) < 1) return;
    // The day's stamp and its life in one save, so a stop between cannot take the life away.
    GameData.set(gd::aliveDailyTime, today);
    GameData.add(gd::aliveCount, 1);
    app().saveGameState();
    // The label is refreshed from the stored count, so it shows the true number even if it had
    // fallen behind.
    lifeLabel->setString(std::to_string(GameData.get(gd::aliveCount)));
}

void MenuBoard::onKtplay() {
    app().showKtPlayView();
    if (drawNode) {
        // The parent's reference is what keeps the dot alive, so the pointer is cleared along with
        // the removal. A null pointer also lets showCommunityBadge() draw a new dot later.
        drawNode->removeFromParent();
        drawNode = nullptr;
    }
}

void MenuBoard::onShop() {
    Weak<MenuBoard> self(this);
    // One call per life bought: the counter shows one more and pulses.
    auto shop = ShopLayer::create(ShopLayer::kLivesPage, [self](int) {
        // The shop can report a purchase at a later moment, so the board is looked up again on
        // each call instead of being captured strongly.
        Ptr<MenuBoard> board = self.lock();
        if (!board) return;
        Label& lives = *board->lifeLabel;
        // This changes the shown number only. Adding one per call lets a purchase of several lives
        // count up step by step.
        addOneTo(lives);
        lives.runAction(Sequence::create(ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.15f, 0.95f),
                                         ScaleTo::create(0.1f, 1)));
    });
    shop->setPosition(0, 0);
    addChild(shop, kShopZ);
    GLB_ShopView = shop;
}

void MenuBoard::getKTPlayState() {
    Weak<MenuBoard> self(this);
    const std::string& platform = platformName();
    // The answer can arrive after the player has left the menu, so both callbacks check the board
    // first. On other platforms no question is asked and no badge appears.
    if (platform == "android") {
        android().callStaticMethod(kAndroidClass, "hasNewActivity",
                                   {[self](const std::string& answer) {
                                       Ptr<MenuBoard> board = self.lock();
                                       if (board && answer == "true") board->showCommunityBadge();
                                   }},
                                   kCallbackSignature);
    } else if (platform == "ios") {
        ios().callStaticMethod(kIosClass, "getKTPlayActivity", IosArgs{{"listener", [self](const nlohmann::json& value) {
                                                                            Ptr<MenuBoard> board = self.lock();
                                                                            // The answer here is a JSON value and must be the
                                                                            // boolean true; the text "true", which the Android
                                                                            // branch expects, would not match.
                                                                            if (board && value == true)
                                                                                board->showCommunityBadge();
                                                                        }}});
    }
}

void MenuBoard::showCommunityBadge() {
    if (drawNode) return;  // one dot is enough
    auto dot = DrawNode::create();
    dot->drawDot({45, 80}, 10, Color4F{1, 0, 0, 1});
    dot->setName("drawNode");
    // As a child of the button, the dot scales with it, and its order of 2 places it above the
    // icon at 1.
    ktplayBtn->addChild(dot, 2);
    drawNode = dot.get();
}

void MenuBoard::checkHasVideoCanLook() {
    // A setting that was never stored counts as allowed, so the shop is greyed out here only after
    // an explicit false.
    bool allowed = app().platform().userDefaults().getBool("isCanShowAd", true);
    Weak<MenuBoard> self(this);
    if (platformName() == "android") {
        android().callStaticMethod(kAndroidClass, "canWatchUnity",
                                   {[self](const std::string& answer) {
                                       Ptr<MenuBoard> board = self.lock();
                                       if (board && answer == "false") board->greyOutShop();
                                   }},
                                   kCallbackSignature);
    } else {
        NativeResult answer = ios().callStaticMethod(kIosClass, "isHasVideoAd");
        // This answer comes back at once, unlike Android's callback. A failed call leaves the shop
        // as it is, because only a clear "false" greys it out.
        if (answer.ok && answer.value == "false") greyOutShop();
    }
    if (!allowed) greyOutShop();
}

void MenuBoard::greyOutShop() {
    // Stopping comes first: a wobble still running would turn the icon again after the reset
    // below, and stopping later would cancel the tint as well.
    giftSprite->stopAllActions();
    giftSprite->runAction(TintTo::create(0.01f, 100, 100, 100));
    // The wobble may have been cut off in mid-turn, up to 20 degrees away from upright.
    giftSprite->setRotation(0);
    giftBtn->setEnabled(false);
}

void MenuBoard::showBackTitleEffect(float x, float y) {
    auto sparkles = ParticleSystem::create("particle/title_white.plist");
    sparkles->setPosition(x, y);
    addChild(sparkles);
}

void MenuBoard::ActionRotate(Node& node) {
    // The first turn is absolute and the second relative, so the node ends upright (20 - 20) and
    // at scale 1 whatever angle it started from. The whole takes 0.8 s.
    node.runAction(Sequence::create(ScaleTo::create(0.3f, 1.2f), RotateTo::create(0.1f, 20), RotateBy::create(0.1f, -20),
                                    ScaleTo::create(0.3f, 1.0f)));
}

void MenuBoard::btnActionSequence(Node& node, std::optional<float> x, std::optional<float> y) {
    // When both values are given, x wins and y is ignored. The move and the sequence run side by
    // side, and the 0.5 s delay makes the node spring to full scale just as it arrives.
    if (x) {
        node.runAction(EaseExponentialOut::create(MoveTo::create(0.5f, {*x, node.getPositionY()})));
        node.runAction(Sequence::create(DelayTime::create(0.5f), EaseElasticOut::create(ScaleTo::create(0.8f, 1))));
    } else if (y) {
        // Unlike x, which is a position, y is an offset from the middle of the screen: 100 on a
        // screen 1280 high means 740.
        float to = screen().height / 2 + *y;
        node.runAction(EaseExponentialOut::create(MoveTo::create(0.8f, {node.getPositionX(), to})));
    }
    // The fade accompanies either move, and with neither value given it is the whole effect.
    node.runAction(FadeIn::create(1));
}
