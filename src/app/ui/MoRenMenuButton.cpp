/*
 * Assembles a small framed button whose title, subtitle, lock and particle rain change together on
 * locking and unlocking. The constructor starts the rain inside a clipping node, sets the title's
 * offset, builds the labels by it and lays the tap area over them. setLock records how far it
 * moves the title and setUnlock takes back exactly that, so repeated rounds leave the title where
 * it began. lock_ doubles as the locked flag.
 */
#include "app/ui/MoRenMenuButton.h"

#include "Config.h"
#include "app/MyApp.h"
#include "app/ui/MenuTapArea.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {
constexpr Color3B kLockTint{100, 0, 0};
}  // namespace

MoRenMenuButton::MoRenMenuButton(MoRenMenuButtonParams params)
    : framesize_(params.size), listener_(std::move(params.listener)) {
    float w = framesize_.width, h = framesize_.height;
    setContentSize(framesize_);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);

    auto image = Scale9Sprite::create("common/menu_block_bg.png");
    image->setContentSize(framesize_);
    image->setPosition(w / 2, h / 2);
    image->setCascadeOpacityEnabled(true);
    addChild(image);

    auto clip = ClippingRectangleNode::create(Rect{0, 0, w - 15, h - 15});
    clip->setName("clip");
    addChild(clip);
    clip_ = clip.get();
    showShootParticleEffect(params.title, w / 2, 0, w - 10);

    // Must be set before buildLabels: with a subtitle the title moves up by 10 to make room,
    // without one it stays centred.
    diff_ = params.subtitle.empty() ? 0 : 10;
    buildLabels(params);
    buildTapArea();
}

Ptr<ParticleSystem> MoRenMenuButton::makeParticleRain(const std::string& title, float x, float width) {
    // The displayed text picks the effect, so a title has to equal one of these two strings
    // exactly to get the music drops.
    bool music = title == "钢琴模式" || title == "Music Mode";
    auto rain = ParticleSystem::create(music ? "particle/musicdrops.plist" : "particle/raindrops.plist");
    rain->setAngle(90);
    rain->setGravity({0, 100});
    rain->setStartSize(2);
    // The default button, 140 wide, passes x = 70 and width = 130: that gives 10 particles, spread
    // by 61 to either side of 70.
    rain->setTotalParticles(width <= 150 ? 10 : 50);
    rain->setPosition(x, 10);
    rain->setPosVar({width / 2 - 4, 0});
    rain->setAutoRemoveOnFinish(true);
    rain->setName("shootParticle");
    return rain;
}

void MoRenMenuButton::showShootParticleEffect(const std::string& title, float x, float, float width) {
    shootParticle_ = makeParticleRain(title, x, width);
    clip_->addChild(shootParticle_);
}

void MoRenMenuButton::buildLabels(const MoRenMenuButtonParams& params) {
    float w = framesize_.width, h = framesize_.height;
    auto title = Label::createWithSystemFont(params.title, 36);
    title->setTextColor(Color4B{kTitleColor.r, kTitleColor.g, kTitleColor.b, 255});
    title->setPosition(w / 2, h / 2 + diff_);
    // A long title (the English texts) is shrunk to fit across the button.
    float room = w - 12;
    if (title->getContentSize().width > room) title->setScale(room / title->getContentSize().width);
    title->setName("currentTitle");
    addChild(title);
    currentTitle_ = title.get();

    auto subtitle = Label::createWithSystemFont(params.subtitle, 28);
    Color3B c = params.color_subtitle;
    subtitle->setTextColor(Color4B{c.r, c.g, c.b, 255});
    subtitle->setAnchorPoint({0.5f, 0});
    subtitle->setPosition(w / 2, 10);
    subtitle->setName("currentScoreTitle");
    addChild(subtitle);
    currentScoreTitle_ = subtitle.get();
}

void MoRenMenuButton::buildTapArea() {
    // The title lights up on every press, locked or not.
    auto button = makeMenuTapArea(framesize_, *currentTitle_, true, listener_);
    addChild(button, 1);
    nomalBtn_ = button.get();
}

void MoRenMenuButton::setLock(float scale) {
    if (lock_) return;  // one lock at a time; the title is already raised
    float w = framesize_.width, h = framesize_.height;
    auto lock = Sprite::create("common/ic_tor_v_lock2.png");
    lock->setScale(scale);
    lock->setPosition(w / 2, h / 2 - 25);
    lock->setName("lock");
    addChild(lock, 10);
    lock->runAction(TintTo::create(0.05f, kLockTint));
    lock_ = lock.get();

    // Puts the title's centre half its unscaled height above the button's middle, whatever diff_
    // is: a height of 40 with diff_ 10 gives a raise of 10, with diff_ 0 a raise of 20, and both
    // end 20 above the middle.
    lockRaise_ = currentTitle_->getContentSize().height / 2 - diff_;
    currentTitle_->setPositionY(currentTitle_->getPositionY() + lockRaise_);
    currentScoreTitle_->setOpacity(0);
    shootParticle_->stopSystem();
}

void MoRenMenuButton::setUnlock() {
    if (!lock_) return;
    lock_->removeFromParent();
    lock_ = nullptr;
    currentScoreTitle_->setOpacity(255);
    currentTitle_->setPositionY(currentTitle_->getPositionY() - lockRaise_);
    lockRaise_ = 0;
    // A stopped rain that has run dry takes itself out of clip_, while shootParticle_ keeps it
    // alive, so it is put back before the restart. After a quick unlock it is still in place and
    // must not be added twice.
    if (!shootParticle_->getParent()) clip_->addChild(shootParticle_);
    shootParticle_->resetSystem();
}

// Writes to the subtitle label; the title and its offset stay as the constructor set them.
void MoRenMenuButton::setMoRenMenuTitle(const std::string& title) { currentScoreTitle_->setString(title); }

std::string MoRenMenuButton::getMoRenMenuTitle() const { return currentScoreTitle_->getString(); }

void MoRenMenuButton::setNomalBtnEnabled(bool enabled) { nomalBtn_->setEnabled(enabled); }
