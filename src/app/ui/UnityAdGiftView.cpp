/*
 * Drops a gift onto the screen and pays out lives and points, for a watched video or, once per
 * player, for a login. Both ways meet in grant, which saves the gift, and then in burst and
 * flyOut, which show it and end with the listener's call. Native answers come back through a
 * callback with a weak pointer or through GLB_UnityGiftView, so one that arrives after the box is
 * gone does nothing. A tapped button is off while its answer is awaited and comes back on failure.
 */
#include "app/ui/UnityAdGiftView.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/views/ParticleBurst.h"
#include "engine/actions/Actions.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/loop/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"

using namespace eng;

// Weak, so it does not keep a box alive. The constructor does not fill it, close clears it, and
// the static functions below reach the box through it alone.
eng::Weak<UnityAdGiftView> GLB_UnityGiftView;

namespace {

const std::string kAndroidClass = "HostActivity";
const std::string kIosClass = "TorvekOC";
// A JNI signature: one int in, nothing back. It goes with the two calls that hand over a callback.
const std::string kCallbackSignature = "(I)V";
constexpr Color4B kWhite{255, 255, 255, 255};

bool onAndroid() { return app().platform().device().getPlatform() == "android"; }

// An icon whose right edge is at x, with its label starting 30 right of the icon's middle.
Ptr<Sprite> resultIcon(const char* image, float x, float y, const std::string& text, Ptr<Label>& label) {
    auto icon = Sprite::create(image);
    icon->setAnchorPoint({1, 0.5f});
    icon->setPosition(x, y);
    // The label is the icon's child and follows its opacity, so fading the icon alone hides or
    // shows both.
    icon->setCascadeOpacityEnabled(true);
    icon->setOpacity(0);
    label = Label::createWithSystemFont(text, 32);
    label->setTextColor(kWhite);
    label->setAnchorPoint({0, 0.5f});
    Size own = icon->getContentSize();
    label->setPosition(own.width / 2 + 30, own.height / 2);
    icon->addChild(label);
    return icon;
}

}  // namespace

Ptr<UnityAdGiftView> UnityAdGiftView::create(Listener listener) { return make<UnityAdGiftView>(std::move(listener)); }

UnityAdGiftView::UnityAdGiftView(Listener listener) : listener_(std::move(listener)) {
    Size screen = Director::getInstance().getVisibleSize();
    setName("UnityAdGiftView");
    setColor(Color3B{1, 1, 1});
    setOpacity(150);
    setContentSize(screen);
    // Lets the fades in fallIn and close take the gift and the texts along with the layer.
    setCascadeOpacityEnabled(true);

    const float cx = screen.width / 2, cy = screen.height / 2;
    // The icons start at opacity 0, and grant sets both numbers before flyOut fades them in, so
    // the "22" stays hidden.
    lifeIcon_ = resultIcon("common/ic_life_score_d.png", cx - 30, cy, "22", lifeLabel_);
    lifeIcon_->setName("giftLifeIcon");
    addChild(lifeIcon_);
    scoreIcon_ = resultIcon("common/ic_star_score.png", cx - 30, cy - 40, "", scoreLabel_);
    scoreIcon_->setName("giftScoreIcon");
    addChild(scoreIcon_);

    giftlabel_ = Label::createWithSystemFont(localizeTable["unity_tint"], 32, Size{screen.width - 40, 0},
                                             TextHAlignment::CENTER);
    giftlabel_->setName("giftHint");
    giftlabel_->setTextColor(kWhite);
    // Waits 50 below the screen; noVideo slides it up by 100 or 200, to y 50 or 150.
    giftlabel_->setPosition(cx, -50);
    addChild(giftlabel_);

    if (!GameData.get(gd::isKTPlayLoginGift)) askLogin();
    fallIn();
}

// ---------------------------------------------------------------- entry

void UnityAdGiftView::askLogin() {
    Weak<UnityAdGiftView> self(this);
    // The iOS answer is handled at once, the Android one when the native part replies, so the box
    // is held weakly. Only "false" offers the login, and the test of ktplayBtn_ keeps a repeated
    // reply from adding a second button.
    auto answered = [self](const std::string& answer) {
        Ptr<UnityAdGiftView> box = self.lock();
        if (box && answer == "false" && !box->ktplayBtn_) box->addLoginButton();
    };
    if (onAndroid()) {
        app().platform().android().callStaticMethod(kAndroidClass, "isLoggedIn", {answered}, kCallbackSignature);
        return;
    }
    NativeResult answer = app().platform().ios().callStaticMethod(kIosClass, "isKTPlayLogin");
    // Without the type test, get<std::string> would throw on an answer that is not a string.
    if (answer.ok && answer.value.is_string()) answered(answer.value.get<std::string>());
}

void UnityAdGiftView::addLoginButton() {
    Size screen = getContentSize();
    ktplayBtn_ = Button::create(KTPLAY_BUTTON_IMAGES.normal, KTPLAY_BUTTON_IMAGES.pressed, KTPLAY_BUTTON_IMAGES.disabled);
    ktplayBtn_->setName("ktplayBtn");
    ktplayBtn_->setScale9Enabled(true);
    ktplayBtn_->setContentSize({320, 160});
    ktplayBtn_->setPosition(screen.width / 2, screen.height / 2 - 250);
    ktplayBtn_->setTitleText(localizeTable["ktplay_login_awawd"]);
    ktplayBtn_->setTitleFontSize(36);
    ktplayBtn_->setTitleColor(Color3B{122, 122, 122}, Button::State::PRESSED);
    if (Label* title = ktplayBtn_->getTitleLabel()) {
        title->setWidth(300);
        title->setHorizontalAlignment(TextHAlignment::CENTER);
    }
    Weak<UnityAdGiftView> self(this);
    ktplayBtn_->addTouchEventListener([self](Widget*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN) app().playSound(GAME_SOUNDS.drumSound);
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<UnityAdGiftView> box = self.lock()) box->onLoginClick();
    });
    addChild(ktplayBtn_);
}

void UnityAdGiftView::fallIn() {
    Size screen = getContentSize();
    nomalBtn_ = Button::create("common/ic_gift.png");
    nomalBtn_->setName("nomalBtn");
    nomalBtn_->setPosition(screen.width / 2, screen.height + 175);
    Weak<UnityAdGiftView> self(this);
    nomalBtn_->addTouchEventListener([self](Widget*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN) app().playSound(GAME_SOUNDS.drumSound);
        if (type != Widget::TouchEventType::ENDED) return;
        if (Ptr<UnityAdGiftView> box = self.lock()) box->onGiftClick();
    });
    addChild(nomalBtn_);

    setOpacity(0);
    runAction(FadeTo::create(0.2f, 255));
    nomalBtn_->runAction(Sequence::create(
        EaseExponentialIn::create(MoveTo::create(0.3f, {screen.width / 2, screen.height / 2})),
        CallFunc::create([self] {
            Ptr<UnityAdGiftView> box = self.lock();
            if (!box) return;
            app().playSound(GAME_SOUNDS.gift_drop);
            box->wobble(1);
            box->setCanTouch(true);
        })));
}

// Five steps of 0.03 s make one wobble of 0.15 s. It ends at scale 1, so repeats do not build up.
// After the login reward there is no gift, and the call does nothing.
void UnityAdGiftView::wobble(int times) {
    if (!nomalBtn_) return;
    auto once = Sequence::create(ScaleTo::create(0.03f, 1, 1.05f), ScaleTo::create(0.03f, 0.95f, 1.05f),
                                 ScaleTo::create(0.03f, 1, 0.95f), ScaleTo::create(0.03f, 1.05f, 1),
                                 ScaleTo::create(0.03f, 1, 1));
    nomalBtn_->runAction(Repeat::create(once, static_cast<unsigned>(times)));
}

// ---------------------------------------------------------------- closing

// The first call installs the touch handler and allows closing; later calls set the permission.
void UnityAdGiftView::setCanTouch(bool on) {
    if (canTouch_) {
        canTouch_ = on;
        return;
    }
    canTouch_ = true;
    auto touches = EventListenerTouchOneByOne::create();
    // Each touch is claimed and swallowed even while closing is forbidden, so it does not reach
    // nodes under the box; the permission is tested at the release.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch&) { return true; };
    Weak<UnityAdGiftView> self(this);
    touches->onTouchEnded = [self](Touch&) {
        Ptr<UnityAdGiftView> box = self.lock();
        if (box && box->canTouch()) box->close();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
}

void UnityAdGiftView::close() {
    // Off first, so a second tap during the 0.3 s fade does not start another close.
    canTouch_ = false;
    app().resumeMusic();
    Weak<UnityAdGiftView> self(this);
    runAction(Sequence::create(EaseExponentialOut::create(FadeTo::create(0.3f, 0)), CallFunc::create([self] {
                                   Ptr<UnityAdGiftView> box = self.lock();
                                   if (!box) return;
                                   // Cleared only if it still names this box, so a newer one
                                   // stored there stays reachable. The local pointer holds the box
                                   // through its own removal.
                                   if (GLB_UnityGiftView.lock() == box) GLB_UnityGiftView.reset();
                                   box->removeFromParent();
                               })));
}

// ---------------------------------------------------------------- the video gift

void UnityAdGiftView::onGiftClick() {
    if (!nomalBtn_) return;
    // Off before the request, so a second tap cannot start a second video. noVideo and
    // videoEnded(false) turn it on again.
    nomalBtn_->setEnabled(false);
    setCanTouch(false);
    wobble(1);
    requestVideo();
}

void UnityAdGiftView::requestVideo() {
    Weak<UnityAdGiftView> self(this);
    // Android takes two steps: canWatchUnity asks, and any answer but "false" starts the video,
    // whose end then arrives in onVideoCompleted. On iOS one call starts it and listener2 gets the
    // end.
    if (onAndroid()) {
        app().platform().android().callStaticMethod(
            kAndroidClass, "canWatchUnity",
            {[self](const std::string& answer) {
                Ptr<UnityAdGiftView> box = self.lock();
                if (!box) return;
                if (answer == "false") {
                    box->noVideo(100);
                    return;
                }
                app().platform().android().callStaticMethod(kAndroidClass, "ShowUnityAds");
            }},
            kCallbackSignature);
        return;
    }
    // listener2 tells whether the video was skipped: only the boolean true counts as skipped.
    NativeResult answer = app().platform().ios().callStaticMethod(
        kIosClass, "showGameUnityAd", IosArgs{{"listener2", [self](const nlohmann::json& skipped) {
                                                   if (Ptr<UnityAdGiftView> box = self.lock())
                                                       box->videoEnded(skipped != true);
                                               }}});
    if (answer.ok && answer.value == "false") noVideo(200);
}

// The hint slides up, closing is allowed again, and after 3 s the hint goes and the gift is on.
void UnityAdGiftView::noVideo(float slide) {
    Weak<UnityAdGiftView> self(this);
    // With slide 100 the hint goes from y -50 to 50 and back, so the next one starts from the same
    // place. Closing returns after 0.5 s, the gift after 0.5 + 3 + 0.3 = 3.8 s.
    giftlabel_->runAction(Sequence::create(
        EaseExponentialOut::create(MoveBy::create(0.5f, {0, slide})), CallFunc::create([self] {
            if (Ptr<UnityAdGiftView> box = self.lock()) box->setCanTouch(true);
        }),
        DelayTime::create(3), MoveBy::create(0.3f, {0, -slide}), CallFunc::create([self] {
            Ptr<UnityAdGiftView> box = self.lock();
            if (box && box->nomalBtn_) box->nomalBtn_->setEnabled(true);
        })));
}

void UnityAdGiftView::onVideoCompleted(const nlohmann::json& success) {
    // Only the string "true" opens the gift; the JSON boolean true does not equal it. The iOS
    // listener reports the opposite, whether the video was skipped.
    if (Ptr<UnityAdGiftView> box = GLB_UnityGiftView.lock()) box->videoEnded(success == "true");
}

void UnityAdGiftView::videoEnded(bool opens) {
    if (opens) {
        openVideoGift();
        return;
    }
    setCanTouch(true);
    if (nomalBtn_) nomalBtn_->setEnabled(true);
}

void UnityAdGiftView::openVideoGift() {
    // Five wobbles of 0.15 s last 0.75 s, the same as the delay before the gift fades below;
    // change both together.
    wobble(5);
    Random& random = app().random();
    int draw = static_cast<int>(random.between(1, 10));
    // Draw 2 gives 2 lives, draw 3 gives 3, and any other, such as 7, gives 1.
    int life = draw == 2 ? 2 : draw == 3 ? 3 : 1;
    int score = static_cast<int>(random.between(150, 250));
    // The first watched video replaces both draws with 3 lives and 300 points. The flag is cleared
    // here, so the next video keeps its draws.
    if (GameData.get(gd::isFirstWatchUnityAd)) {
        GameData.set(gd::isFirstWatchUnityAd, false);
        life = 3;
        score = 300;
    }
    grant(life, score);
    Weak<UnityAdGiftView> self(this);
    nomalBtn_->runAction(Sequence::create(DelayTime::create(0.75f), EaseExponentialOut::create(FadeTo::create(0.2f, 0)),
                                          CallFunc::create([self] {
                                              if (Ptr<UnityAdGiftView> box = self.lock()) box->burst();
                                          })));
}

// ---------------------------------------------------------------- the login gift

void UnityAdGiftView::onLoginClick() {
    if (!ktplayBtn_) return;
    ktplayBtn_->setEnabled(false);
    if (nomalBtn_) nomalBtn_->setEnabled(false);
    setCanTouch(false);
    if (onAndroid()) {
        app().platform().android().callStaticMethod(kAndroidClass, "ShowKTPlayLoginCompleted");
        return;
    }
    // The listener captures no box; onKTPlayLogin finds the open one through the global pointer
    // when the answer comes.
    app().platform().ios().callStaticMethod(
        kIosClass, "ktplayLogin",
        IosArgs{{"listener", [](const nlohmann::json& success) { UnityAdGiftView::onKTPlayLogin(success); }}});
}

void UnityAdGiftView::onKTPlayLogin(const nlohmann::json& success) {
    // Takes the boolean true as well as the string "true", unlike onVideoCompleted. Anything else
    // is a failed login.
    if (Ptr<UnityAdGiftView> box = GLB_UnityGiftView.lock()) box->loginEnded(success == true || success == "true");
}

void UnityAdGiftView::loginEnded(bool success) {
    if (!success) {
        setCanTouch(true);
        if (nomalBtn_) nomalBtn_->setEnabled(true);
        if (ktplayBtn_) ktplayBtn_->setEnabled(true);
        return;
    }
    // Once per player: a second answer, or a gift already taken in another box, grants nothing.
    if (GameData.get(gd::isKTPlayLoginGift)) return;
    grantLoginGift();
}

void UnityAdGiftView::grantLoginGift() {
    // Set before the grant, so a second answer stops at the test in loginEnded.
    GameData.set(gd::isKTPlayLoginGift, true);
    grant(kLoginLives, kLoginPoints);
    if (nomalBtn_) nomalBtn_->removeFromParent();
    if (ktplayBtn_) ktplayBtn_->removeFromParent();
    // Null tells wobble, onGiftClick and loginEnded that the button is gone. The removal comes
    // first because it needs the pointers.
    nomalBtn_ = nullptr;
    ktplayBtn_ = nullptr;
    burst();
}

// ---------------------------------------------------------------- the grant and the fly-out

// Granted and saved before anything moves, so leaving early keeps the gift.
void UnityAdGiftView::grant(int life, int score) {
    // Kept for flyOut, which hands them to the listener after the animation. The labels are set
    // here too, since flyOut measures the width of the life number.
    life_ = life;
    score_ = score;
    lifeLabel_->setString(std::to_string(life));
    scoreLabel_->setString(std::to_string(score));
    GameData.add(gd::aliveCount, life);
    GameData.add(gd::allTotalScore, score);
    app().saveGameState();
}

void UnityAdGiftView::burst() {
    Size screen = getContentSize();
    app().playSound(GAME_SOUNDS.unlock_sound);
    addParticleBurst(*this, 0, "particle/bombGiftParticle.plist", {screen.width / 2 - 15, screen.height / 2}, 0);
    flyOut();
}

void UnityAdGiftView::flyOut() {
    Size screen = getContentSize();
    const float top = screen.height - 50;
    Vec2 scoreStart = scoreIcon_->getPosition(), lifeStart = lifeIcon_->getPosition();
    Weak<UnityAdGiftView> self(this);
    auto fly = CallFunc::create([self, scoreStart, lifeStart, top, screen] {
        Ptr<UnityAdGiftView> box = self.lock();
        if (!box) return;
        box->scoreIcon_->runAction(Sequence::create(
            BezierTo::create(0.3f, scoreStart, scoreStart + Vec2{130, 150}, {60, top}), ScaleTo::create(0.1f, 0)));
        // The number stands to the right of the icon, so the icon stops short by its width: on a
        // screen 720 wide, with a label of 20, it lands at 720 - 60 - 20 = 640.
        float lifeX = screen.width - 60 - box->lifeLabel_->getContentSize().width;
        box->lifeIcon_->runAction(Sequence::create(
            BezierTo::create(0.5f, lifeStart, lifeStart + Vec2{100, 100}, {lifeX, top}), CallFunc::create([self] {
                Ptr<UnityAdGiftView> b = self.lock();
                if (!b) return;
                b->lifeIcon_->runAction(ScaleTo::create(0.1f, 0));
                // Called when the life icon lands, 0.5 s into the flight; the star icon has shrunk
                // away after 0.3 + 0.1 = 0.4 s. This is the last step, and the box does not remove
                // itself here.
                if (b->listener_) b->listener_(b->life_, b->score_);
            })));
    });
    // The lives fade in for 0.2 s, then the points for 0.3 s, and both stand still for 0.5 s. The
    // flight thus begins 1 s after the burst and the listener is called at 1.5 s.
    lifeIcon_->runAction(Sequence::create(FadeTo::create(0.2f, 255), CallFunc::create([self] {
                                              if (Ptr<UnityAdGiftView> box = self.lock())
                                                  box->scoreIcon_->runAction(FadeTo::create(0.3f, 255));
                                          }),
                                          DelayTime::create(0.3f + 0.5f), fly));
}
