/*
 * Leads one game from its type to a first screen or banner, then to a board and at last to a
 * result view. Choices and closed banners end in buildBoardLater(), which lets one board through;
 * the board later reports through endListener() to showGameOverView(). Screens, board and result
 * are children held by weak handles, and those handles double as state: onBackKey() reads them to
 * learn what is showing. Callbacks given to children hold the scene weakly and do nothing once it
 * is gone.
 */
#include "app/scenes/MainScene.h"

#include "Config.h"
#include "app/GameType.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/FileFunctions.h"
#include "app/function_plus/TextFormat.h"
#include "app/scenes/ChallengeBanner.h"
#include "app/scenes/LevelBanner.h"
#include "app/views/LevelData.h"
#include "app/scenes/MainSceneScreens.h"
#include "app/views/BackgroundView.h"
#include "app/views/SurvivalTable.h"
#include "engine/core/Diagnostics.h"
#include "engine/loop/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

using namespace eng;
using nlohmann::ordered_json;

Ptr<MainScene> MainScene::create(const SceneArgs& args) { return make<MainScene>(args); }

// A missing type counts as Endless for the scene and its background alike. The level stays
// optional because route() treats its absence differently by type: survival starts at 1, the file
// levels show their grid.
MainScene::MainScene(const SceneArgs& args)
    : gameType_(args.type.value_or(GameType::Endless)), survivalLevel_(args.level) {
    setName("MainScene");
    auto bg = BackgroundView::create(args.type.value_or(GameType::Endless));
    addChild(bg, 0);
    bg_ = bg.get();
}

void MainScene::onEnter() {
    Scene::onEnter();
    // The scene may enter more than once, but its first screen and back key are set up on the
    // first entry only.
    if (routed_) return;
    routed_ = true;
    route();
    androidBackBtnClickLisenter();
}

void MainScene::onExit() {
    // The lock yields null when no board was built or the board has already gone.
    if (Ptr<Node> board = gameBoard_.lock()) board->removeFromParent();
    Scene::onExit();
}

void MainScene::route() {
    int type = gameType_;
    if (GameType::isEndlessFamily(type)) {
        showEndlessSelect();
    } else if (type == GameType::Survival) {
        showGameLevel(survivalLevel_.value_or(1));
    } else if (type == GameType::SurvivalChallenge) {
        showGameChallenge(localizeTable["survival_challenge"], localizeTable["survival_challenge_tint"]);
    } else if (type == GameType::MixChallenge) {
        showGameChallenge(localizeTable["survival_sb_mix"], localizeTable["survival_sb_mix_tint"]);
    } else if (type == GameType::Levels) {
        // A missing level and -1 both mean that none is chosen yet.
        if (survivalLevel_.value_or(-1) == -1) showLevelGrid();
        else loadJsonLevel(*survivalLevel_);
    } else if (type == GameType::Music || type == GameType::JieZou) {
        showMusicSelect();
    } else if (type == GameType::RankChallenge) {
        showRankPage();
    } else if (type == GameType::FillBlock) {
        // This board needs neither choice nor banner, so it is added at once, without the delay of
        // buildBoardLater().
        addBoard(makePlayFillBlockNode(GameType::FillBlock, endListener()));
    }
    // Any other code shows the background only.
}

void MainScene::showEndlessSelect() {
    // The screen is a child and keeps this listener, so a strong handle would tie scene and screen
    // into a cycle.
    auto scene = self();
    auto screen = makeEndlessLevelSelect(gameType_, [scene](const PlayOptions& options) {
        if (Ptr<MainScene> s = scene.lock()) s->onEndlessChoice(options);
    });
    addChild(screen, kFirstScreenZ);
    selectGameModeLayer_ = screen;
}

void MainScene::onEndlessChoice(const PlayOptions& options) {
    if (boardOnItsWay_) return;  // only the first hand-back counts
    // Without this handle onBackKey() no longer sees a waiting selector. The screen itself is not
    // removed here.
    selectGameModeLayer_.reset();
    int type = gameType_;
    auto end = endListener();
    // Everything is captured by value, because the caller's options may be gone when the board is
    // built 0.2 s later.
    buildBoardLater([type, options, end] { return makePlayViewNode(type, options, end); });
}

void MainScene::showMusicSelect() {
    auto scene = self();
    auto screen = makeMusicModeSelectList(
        [scene](const PlayOptions& options) {
            if (Ptr<MainScene> s = scene.lock()) s->onMusicChoice(options);
        },
        survivalLevel_);
    screen->setPosition(0, 0);
    addChild(screen, kFirstScreenZ);
    musicModelSelect_ = screen;
}

void MainScene::onMusicChoice(const PlayOptions& options) {
    if (boardOnItsWay_) return;
    musicModelSelect_.reset();
    auto end = endListener();
    // The menu's music entry plays on a music board too.
    buildBoardLater([options, end] { return makePlayViewNode(GameType::Music, options, end); });
}

void MainScene::showLevelGrid() {
    auto scene = self();
    auto screen = makeLevelSelectLayer([scene](int level) {
        if (Ptr<MainScene> s = scene.lock()) s->onLevelChoice(level);
    });
    screen->setPosition(0, 0);
    addChild(screen, kFirstScreenZ);
    levelselectlayer_ = screen;
}

void MainScene::onLevelChoice(int level) {
    Ptr<Node> grid = levelselectlayer_.lock();
    // A second choice finds no grid and is dropped.
    if (!grid) return;
    grid->removeFromParent();
    // The handle must be cleared before loading: a refused file makes loadJsonLevel() store a new
    // grid in it.
    levelselectlayer_.reset();
    loadJsonLevel(level);
}

void MainScene::showRankPage() {
    auto scene = self();
    auto screen = makeRankPageView([scene](const ChallengeSeat& seat) {
        if (Ptr<MainScene> s = scene.lock()) s->onSeatChoice(seat);
    });
    screen->setPosition(0, 0);
    addChild(screen, kFirstScreenZ);
    rankPageview_ = screen;
}

void MainScene::onSeatChoice(const ChallengeSeat& seat) {
    Ptr<Node> board = rankPageview_.lock();
    // A seat counts only while the seat page is up and no board has been requested.
    if (!board || boardOnItsWay_) return;
    PlayOptions options;
    options.seat = seat;
    auto end = endListener();
    buildBoardLater([options, end] { return makePlayViewNode(GameType::RankChallenge, options, end); });
    // The page goes at once, ahead of the delayed board; the seat has already been copied into the
    // options.
    board->removeFromParent();
    rankPageview_.reset();
}

void MainScene::showGameLevel(int level) {
    LevelBanner::Params params;
    params.level = level;
    // The hold time of this level fills the placeholder of the localized text.
    params.instruction = formatText(localizeTable["mode_survival_instructions"], {SurvivalTable::holdSeconds(level)});
    auto banner = LevelBanner::create(params);
    auto scene = self();
    auto end = endListener();
    // This runs after the banner has left the scene, so the wait for the board starts from an
    // empty foreground.
    banner->setOnClosed([scene, level, end] {
        Ptr<MainScene> s = scene.lock();
        if (!s) return;
        PlayOptions options;
        options.level = level;
        s->buildBoardLater([options, end] { return makePlayViewNode(GameType::Survival, options, end); });
    });
    addChild(banner, kFirstScreenZ);
}

void MainScene::showGameChallenge(const std::string& title, const std::string& subtitle) {
    auto banner = ChallengeBanner::create(title, subtitle);
    auto scene = self();
    // Survival and mix challenges share this path; the type carried along tells the board which
    // one to play.
    int type = gameType_;
    auto end = endListener();
    banner->setOnClosed([scene, type, end] {
        Ptr<MainScene> s = scene.lock();
        if (!s) return;
        s->buildBoardLater([type, end] { return makePlayViewNode(type, PlayOptions{}, end); });
    });
    addChild(banner, kFirstScreenZ);
}

std::variant<ordered_json, std::string> MainScene::readLevelFile(const FileUtils& files, int level) {
    // Level 12 reads "levels/level12.json".
    auto record = loadDataFromJsonToTable(files, formatText("levels/level%d.json", {level}));
    // Without its record there is no banner text and no board to build.
    if (!record || !record->is_object()) return std::string("has no readable level file");
    // The same ordered copy is checked and returned, so the board receives exactly the data that
    // passed.
    ordered_json ordered = Json::toOrdered(*record);
    auto checked = LevelData::parse(ordered);
    // A file the field cannot play is refused before its banner.
    if (const std::string* fault = std::get_if<std::string>(&checked)) return "refused: " + *fault;
    // The parsed form served only as a check; callers get the JSON itself.
    return ordered;
}

void MainScene::loadJsonLevel(int level) {
    auto record = readLevelFile(app().files(), level);
    if (const std::string* fault = std::get_if<std::string>(&record)) {
        // Back to the grid.
        Diagnostics::print("MainScene: level " + std::to_string(level) + " " + *fault);
        // The record of an earlier level must not remain readable after a failed load.
        levelDic_ = nullptr;
        showLevelGrid();
        return;
    }
    levelDic_ = std::move(std::get<ordered_json>(record));
    showLevelGameLevel(level, levelDic_);
}

std::string MainScene::levelInstruction(const ordered_json& tables) {
    std::string text = localizeTable["level_show_show"] + localizeTable["menu_sub_btn_nomal"];
    // Only a real boolean true counts. A missing key, null, 1 or "true" reads as false instead of
    // throwing.
    auto flag = [&tables](const char* key) {
        return tables.is_object() && tables.contains(key) && tables[key].is_boolean() && tables[key].get<bool>();
    };
    // With ice and mirror set, the text ends in the normal, ice and mirror names joined by
    // slashes; the order is fixed here, not by the record.
    if (flag("ice")) text += "/" + localizeTable["menu_sub_btn_ice"];
    if (flag("flash")) text += "/" + localizeTable["menu_sub_btn_linght"];
    if (flag("mirror")) text += "/" + localizeTable["menu_sub_btn_mirror"];
    return text;
}

void MainScene::showLevelGameLevel(int level, const ordered_json& tables) {
    LevelBanner::Params params;
    params.level = level;
    params.instruction = levelInstruction(tables);
    params.openHeight = LevelBanner::kLevelOpen;
    params.instructionSize = 48;
    params.instructionBelowCentre = 90;
    auto banner = LevelBanner::create(params);
    auto scene = self();
    auto end = endListener();
    // The capture copies the record, so the board does not depend on levelDic_ staying unchanged
    // while the banner plays.
    banner->setOnClosed([scene, level, tables, end] {
        Ptr<MainScene> s = scene.lock();
        if (!s) return;
        s->buildBoardLater([level, tables, end] { return makeLevelPlayViewNode(level, tables, end); });
    });
    addChild(banner, kFirstScreenZ);
}

void MainScene::buildBoardLater(std::function<Ptr<Node>()> makeBoard) {
    if (boardOnItsWay_) return;
    // The flag is set before the timer fires, so requests during the delay are refused too. It is
    // never cleared, which limits the scene to one board by this path.
    boardOnItsWay_ = true;
    scheduleOnce(
        [this, makeBoard](float) {
            // The extra reference keeps the scene alive while the board is made and attached.
            Ptr<MainScene> keep(this);
            addBoard(makeBoard());
        },
        kBoardDelay, "buildBoard");
}

void MainScene::addBoard(const Ptr<Node>& board) {
    // This repeats the flag for the board that route() adds directly.
    boardOnItsWay_ = true;
    addChild(board, kBoardZ);
    gameBoard_ = board;
}

std::function<void(const GameOverData&)> MainScene::endListener() {
    auto scene = self();
    return [scene](const GameOverData& data) {
        if (Ptr<MainScene> s = scene.lock()) s->showGameOverView(data);
    };
}

void MainScene::showGameOverView(const GameOverData& data) {
    // The scene's own code decides, whatever the board reports.
    auto view = gameType_ == GameType::RankChallenge ? makeRankGameOverView(data) : makeGameOverView(data);
    // The board stays in place below the result, which has the higher z order.
    addChild(view, kResultZ);
    gameOverLayer_ = view;
}

void MainScene::updateGamePKLinePrecent(const nlohmann::json&) {}

void MainScene::deadWanning(bool show) {
    if (show) bg_->willDeadWarning();
    else bg_->stopDeadWarning();
}

void MainScene::showPainoState(bool show, double baseTime) {
    if (show) bg_->painoBg(baseTime);
    else bg_->stopPainoBgAnimation();
}

void MainScene::androidBackBtnClickLisenter() {
    // On other platforms no listener is added, so backKeyId_ stays 0 and backKeyArmed() stays
    // false.
    if (app().device().getPlatform() != "android") return;
    scheduleOnce(
        [this](float) {
            auto scene = self();
            // The id is stored only when the delay is over, so backKeyArmed() is false for the
            // first half second.
            backKeyId_ = Director::getInstance().getEventDispatcher().addBackKeyListener(this, [scene] {
                if (Ptr<MainScene> s = scene.lock()) s->onBackKey();
            });
        },
        kBackKeyDelay, "armBackKey");
}

void MainScene::onBackKey() {
    // The level grid, the seat page, a banner and a running board match neither branch, so the key
    // does nothing there.
    if (selectGameModeLayer_.lock() || musicModelSelect_.lock()) {
        app().enterMenuScene("game");
        app().stopMusic(false);
    } else if (gameOverLayer_.lock()) {
        app().showAd(0);
        app().playSound(GAME_SOUNDS.drumSound);
        app().enterMenuScene("game");
    }
}
