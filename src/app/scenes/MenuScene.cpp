/*
 * Builds the menu out of a tiled background, a board and particles, and slides between the board
 * and a rank list that waits one screen width to the right. The board's ENTER_RANK_VIEW event
 * opens the list; the list's ENTER_MENU_VIEW event or the back key closes it. isRankView tells
 * which view is wanted, while rankList keeps a weak handle on the list until its exit slide has
 * ended. Callbacks hold the scene weakly, so one that fires after the scene is gone does nothing.
 */
#include "app/scenes/MenuScene.h"

#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/scenes/MenuGlobals.h"
#include "app/ui/MenuBoard.h"
#include "app/ui/RankList.h"
#include "app/views/TiledBase.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/Platform.h"

using namespace eng;

eng::Weak<MenuBoard> GLB_KtplayGift;

namespace {
const char* const kBackKeyTimer = "listenBackKey";
}  // namespace

MenuScene::MenuScene() {
    setName("MenuScene");
    setOCCallbackFun();
    isRankView = false;
    Size screen = Director::getInstance().getVisibleSize();

    addChild(TiledBase::create(screen, "menuBackground", "menuTiles"));

    auto board = MenuBoard::create();
    // Set at construction, not in onEnter, so a new menu can take the handle before the old one
    // has run its onExit.
    GLB_KtplayGift = board;
    addChild(board);
    menuBoard = board.get();
    Weak<MenuScene> self(this);
    board->addEventListener("ENTER_RANK_VIEW", [self](const Event& event) {
        Ptr<MenuScene> scene = self.lock();
        // The object check must come first, because value() throws on any other kind of JSON. A
        // missing index reads as null and is ignored like a non-integer one.
        if (scene && event.data.is_object() && event.data.value("index", nlohmann::json()).is_number_integer())
            scene->enterRankListView(event.data["index"].get<int>());
    });

    auto particles = ParticleSystem::create("particle/squares.plist");
    particles->setPosition(screen.width / 2, screen.height / 2);
    particles->setAutoRemoveOnFinish(true);
    particles->setName("bgParticle");
    addChild(particles, -1);
    bgParticle = particles.get();
}

void MenuScene::setOCCallbackFun() {
    if (app().device().getPlatform() != "ios") return;
    // The listener captures nothing of the scene, so it stays valid however long the iOS side
    // keeps it.
    app().platform().ios().callStaticMethod(
        "TorvekOC", "pushOnKtPlayHanderId",
        IosArgs{{"listener", [](const nlohmann::json& params) { onKtplayGiftCompletedIOS(params); }}});
}

void MenuScene::onEnter() {
    Scene::onEnter();
    if (app().device().getPlatform() != "android") return;
    Weak<MenuScene> self(this);
    scheduleOnce(
        [self](float) {
            if (Ptr<MenuScene> scene = self.lock()) scene->listenToBackKey();
        },
        kBackKeyDelay, kBackKeyTimer);
}

void MenuScene::onExit() {
    // Leaving within the first 0.5 s must cancel the timer too, or a listener could be added after
    // this clean-up.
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
    // An id of 0 means no listener. A second registration would overwrite the id, and the first
    // listener could no longer be removed.
    if (backKeyId_) return;
    Weak<MenuScene> self(this);
    backKeyId_ = Director::getInstance().getEventDispatcher().addBackKeyListener(this, [self] {
        if (Ptr<MenuScene> scene = self.lock()) scene->onBackKey();
    });
}

void MenuScene::onBackKey() {
    // The leaderboard goes first, then the board's category panel, when they are open.
    if (isRankView) {
        // enterMenuView clears isRankView, so the slide back runs once even if the list's own
        // event has already asked for it.
        if (Ptr<RankList> list = rankList.lock()) list->exitRankBoard();
        enterMenuView();
        return;
    }
    if (menuBoard->isSelectRankType()) {
        menuBoard->hideRankType2(false);
        return;
    }
    askToQuit();
}

RankList* MenuScene::rankListView() const { return rankList.lock().get(); }

void MenuScene::enterRankListView(int index) {
    // The handle stays set until the old list has slid out and been removed, so a request made
    // during that slide is dropped.
    if (rankList.lock()) return;
    isRankView = true;
    const float width = Director::getInstance().getVisibleSize().width;
    auto list = RankList::create();
    list->setPosition(width, 0);
    addChild(list, 10);
    rankList = list;
    list->setRankTag(index);
    Weak<MenuScene> self(this);
    list->addEventListener("ENTER_MENU_VIEW", [self](const Event&) {
        if (Ptr<MenuScene> scene = self.lock()) scene->enterMenuView();
    });
    // Both views move by the same relative distance. With a width of 640 the list goes from x =
    // 640 to 0 while the board ends 640 left of where it stood.
    menuBoard->runAction(EaseElasticOut::create(MoveBy::create(kRankSlide, {-width, 0})));
    Weak<RankList> weakList(list);
    // The rank data is requested only after the slide has ended, and only if the list still
    // exists.
    list->runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(kRankSlide, {-width, 0})),
                                     CallFunc::create([weakList] {
                                         if (Ptr<RankList> shown = weakList.lock()) shown->getNetWorkRankListData();
                                     })));
}

void MenuScene::enterMenuView() {
    Ptr<RankList> list = rankList.lock();
    if (!list || !isRankView) return;
    // Cleared before the slide starts, so a second call during it returns above and the board is
    // not moved twice.
    isRankView = false;
    const float width = Director::getInstance().getVisibleSize().width;
    menuBoard->runAction(EaseElasticOut::create(MoveBy::create(kRankSlide, {width, 0})));
    Weak<MenuScene> self(this);
    // Weak, because a strong pointer in an action run by the list would make the list keep itself
    // alive.
    Weak<RankList> weakList(list);
    list->runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(kRankSlide, {width, 0})),
                                     CallFunc::create([self, weakList] {
                                         Ptr<RankList> gone = weakList.lock();
                                         if (gone) gone->removeFromParent();
                                         Ptr<MenuScene> scene = self.lock();
                                         // The handle is cleared only while it still refers to
                                         // this list, which leaves a newer one untouched.
                                         if (scene && scene->rankList.lock() == gone) scene->rankList.reset();
                                     })));
}

void MenuScene::onBackKeyAlwaysAsk() { askToQuit(); }

void MenuScene::askToQuit() {
    app().device().showAlert(localizeTable["alert_prompt"], localizeTable["alert_exit_info"],
                             {localizeTable["alert_btn_sure"], localizeTable["alert_btn_cancle"]}, [](int button) {
                                 // Only button 1 quits. The answer comes later, so hasApp() is
                                 // asked before the app is used.
                                 if (button == 1 && hasApp()) app().exit();
                             });
}

void MenuScene::showParticleDecoration() {
    Size screen = Director::getInstance().getVisibleSize();
    addChild(ParticleSystem::create("particle/fly.plist"), 1);
    auto theme = ParticleSystem::create("particle/IOS7 theme.plist");
    theme->setPosition(screen.width / 2, screen.height / 2);
    addChild(theme);
    auto snow = ParticleSystem::createWithTotalParticles(100);
    snow->setSpeed(150);
    snow->setTexture(Director::getInstance().getTextureCache().addImage("particle/back_5.png"));
    addChild(snow);
}
