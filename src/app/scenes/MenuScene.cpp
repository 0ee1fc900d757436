/*
 * Builds the menu's layers in the constructor and ties the rest to entering and leaving. The
 * board's handle is published during construction and withdrawn on exit; on Android a delayed
 * timer adds the back-key listener, which exit takes away again. A back press either closes the
 * board's leaderboard panel or leads to the quit question. The timer and key callbacks hold the
 * scene weakly, so one that fires late does nothing.
 */
#include "app/scenes/MenuScene.h"

#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/scenes/MenuGlobals.h"
#include "app/ui/MenuBoard.h"
#include "engine/loop/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/TiledSprite.h"
#include "engine/platform/Device.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/Platform.h"

using namespace eng;

// Being weak, the handle does not keep a board alive after its scene is gone.
eng::Weak<MenuBoard> GLB_KtplayGift;

namespace {
// Shared by onEnter and onExit: the timer can be cancelled only under the name it was started
// with.
const char* const kBackKeyTimer = "listenBackKey";
}  // namespace

MenuScene::MenuScene() {
    setName("MenuScene");
    setOCCallbackFun();
    Size screen = Director::getInstance().getVisibleSize();

    auto cover = LayerColor::create(Color4B{43, 62, 77, 225}, screen.width, screen.height);
    cover->setName("menuBackground");
    addChild(cover);
    auto tiles = TiledSprite::create("background/ic_t_k_tiles_grid.png", screen);
    tiles->setAnchorPoint({0, 0});
    tiles->setPosition(0, 0);
    tiles->setOpacity(150);
    tiles->setName("menuTiles");
    addChild(tiles);

    auto board = MenuBoard::create();
    // Set while the scene is still being built, so a new menu can hold the handle before the old
    // one has exited.
    GLB_KtplayGift = board;
    addChild(board);
    menuBoard = board.get();

    auto particles = ParticleSystem::create("particle/squares.plist");
    particles->setPosition(screen.width / 2, screen.height / 2);
    particles->setAutoRemoveOnFinish(true);
    particles->setName("bgParticle");
    addChild(particles, -1);
    bgParticle = particles.get();
}

void MenuScene::setOCCallbackFun() {
    if (app().device().getPlatform() != "ios") return;
    // The listener captures nothing and finds the board through the global handle, so it does not
    // depend on this scene staying alive.
    app().platform().ios().callStaticMethod(
        "TorvekOC", "pushOnKtPlayHanderId",
        IosArgs{{"listener", [](const nlohmann::json& params) { onKtplayGiftCompletedIOS(params); }}});
}

void MenuScene::onEnter() {
    Scene::onEnter();
    if (app().device().getPlatform() != "android") return;
    Weak<MenuScene> self(this);
    // Until the delay of 0.5 seconds has passed, this scene does not hear the back key.
    scheduleOnce(
        [self](float) {
            if (Ptr<MenuScene> scene = self.lock()) scene->listenToBackKey();
        },
        kBackKeyDelay, kBackKeyTimer);
}

void MenuScene::onExit() {
    // Leaving within the delay must cancel the timer, or it could add a listener to a scene that
    // has already exited. In that case backKeyId_ is still 0 and there is nothing to remove.
    unschedule(kBackKeyTimer);
    if (backKeyId_) {
        Director::getInstance().getEventDispatcher().removeBackKeyListener(backKeyId_);
        backKeyId_ = 0;
    }
    // A newer menu may already have taken the handle.
    if (GLB_KtplayGift.lock().get() == menuBoard) GLB_KtplayGift.reset();
    Scene::onExit();
}

void MenuScene::listenToBackKey() {
    // A second registration would overwrite the id, and the first listener could then no longer be
    // removed by onExit.
    if (backKeyId_) return;
    Weak<MenuScene> self(this);
    backKeyId_ = Director::getInstance().getEventDispatcher().addBackKeyListener(this, [self] {
        if (Ptr<MenuScene> scene = self.lock()) scene->onBackKey();
    });
}

void MenuScene::onBackKey() {
    // The board's leaderboard category panel closes first, when it is open.
    if (menuBoard->selectRankType) {
        menuBoard->selectRankType = false;
        // The press is used up by closing the panel; the quit question needs another one.
        return;
    }
    askToQuit();
}

void MenuScene::onBackKeyAlwaysAsk() { askToQuit(); }

void MenuScene::askToQuit() {
    // Button 1 quits and any other answer leaves the menu as it is. The answer may come late, so
    // the application is looked up again at that moment.
    app().device().showAlert(localizeTable["alert_prompt"], localizeTable["alert_exit_info"],
                             {localizeTable["alert_btn_sure"], localizeTable["alert_btn_cancle"]}, [](int button) {
                                 if (button == 1 && hasApp()) app().exit();
                             });
}

void MenuScene::showParticleDecoration() {
    Size screen = Director::getInstance().getVisibleSize();
    addChild(ParticleSystem::create("particle/fly.plist"), 1);
    auto theme = ParticleSystem::create("particle/IOS7 theme.plist");
    theme->setPosition(screen.width / 2, screen.height / 2);
    addChild(theme);
    // Made from a particle count instead of a plist, so its speed and texture are set by hand.
    auto snow = ParticleSystem::createWithTotalParticles(100);
    snow->setSpeed(150);
    snow->setTexture(Director::getInstance().getTextureCache().addImage("particle/back_5.png"));
    addChild(snow);
}
