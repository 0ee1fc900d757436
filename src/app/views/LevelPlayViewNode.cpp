/*
 * Runs one level game from intro to result. The constructor ties the rules to their drawer and row
 * source, builds the head bar and column buttons, and starts the intro; when that ends the game
 * begins, the first time only after the guide is closed. From then on the frame update steps the
 * rules, which report a death or a full clear back to this node, and the result is recorded and
 * handed to the listener. The flags started_, ended_ and left_ allow one start, one recorded end
 * and one exit.
 */
#include "app/views/LevelPlayViewNode.h"

#include <cmath>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/GameType.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/TextFormat.h"
#include "app/scenes/BoardHost.h"
#include "app/ui/DeathLine.h"
#include "app/views/Block.h"
#include "app/views/Guide.h"
#include "app/views/HeadBar.h"
#include "app/views/LevelProgress.h"
#include "app/views/PauseLayer.h"
#include "app/views/ShootBand.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Device.h"

using namespace eng;

namespace {
constexpr float kHeadBarHeight = 44;
constexpr int kLightZ = 1;
constexpr int kHeadBarZ = 200;
constexpr int kPauseZ = 201;
constexpr int kGuideZ = 1000;
}  // namespace

Ptr<LevelPlayViewNode> LevelPlayViewNode::create(int level, const LevelData& levelData, EndListener gamaEndLisenter) {
    return make<LevelPlayViewNode>(level, levelData, std::move(gamaEndLisenter));
}

LevelPlayViewNode::LevelPlayViewNode(int level, const LevelData& levelData, EndListener gamaEndLisenter)
    : level_(level), levelDic_(levelData), rows_(levelData) {
    setName("LevelPlayViewNode");
    Size screen = Director::getInstance().getVisibleSize();
    screenWidth_ = screen.width;
    screenHeight_ = screen.height;
    setContentSize(screen);
    totalBlockLayerNums_ = stackSize(screenHeight_);

    PlayFieldDrawer::Layout layout = PlayFieldDrawer::layoutFor(screen);
    layout.flightOncePerFrame = true;
    // The listener base is private, so the conversion is allowed only inside this class;
    // make_unique could not convert *this itself.
    play::PlayRulesListener& owner = *this;
    drawer_ = std::make_unique<PlayFieldDrawer>(*this, owner, layout);
    // The drawer has to exist first, because the rules take a pointer to it; follow() then gives
    // the drawer the rules in return.
    rules_ = std::make_unique<play::PlayRules>(rulesConfig(levelDic_, screenHeight_), app().random(), drawer_.get());
    drawer_->follow(*rules_);
    rules_->setRowSource([this] { return rows_.next(); });

    initScene();
    initBottomBtns();
    scheduleUpdate([this](float) { update(); });
    endlessSelectSpeedMode();
    gamaEndLisenter_ = std::move(gamaEndLisenter);
    androidBackBtnClickLisenter();
}

LevelPlayViewNode::~LevelPlayViewNode() = default;

int LevelPlayViewNode::stackSize(float screenHeight) {
    // Rounding up covers a partly visible row, and two more are added: a screen 5.2 rows high
    // gives 6 + 2 = 8.
    return static_cast<int>(std::ceil(screenHeight / CONFIG_ROW_HEIGHT)) + 2;
}

play::PlayRulesConfig LevelPlayViewNode::rulesConfig(const LevelData& level, float screenHeight) {
    play::PlayRulesConfig config;
    config.type = GameType::Levels;
    config.speed = level.speed;
    config.multiple = 1;
    config.effectValue = LevelRows::kTargetLook;
    config.totalRows = stackSize(screenHeight);
    config.rowHeight = CONFIG_ROW_HEIGHT;
    config.screenHeight = screenHeight;
    config.deadLine = kDeadLine;
    config.missGrowsStack = true;
    // The file's rows alone, without filler rows. Misses come on top: 20 file rows and 3 misses
    // make 23 to clear.
    config.rowsToClear = level.blockline();
    return config;
}

void LevelPlayViewNode::initScene() {
    HeadBarParams params;
    params.type = HeadBarParams::kScore;
    params.size = {screenWidth_, kHeadBarHeight};
    // The bar is a child of this node and keeps the listener, so a strong reference here would be
    // a cycle that keeps both alive.
    Weak<LevelPlayViewNode> self(this);
    params.listener = [self] {
        if (Ptr<LevelPlayViewNode> field = self.lock()) field->pauseGame();
    };
    headBar_ = HeadBar::create(params);
    headBar_->setPosition(0, screenHeight_);  // out of sight; the intro slides it down
    addChild(headBar_, kHeadBarZ);
    HeadBar::setLabelTitle(formatText(localizeTable["level_mix_title"], {level_}));
    if (levelDic_.flash) lightningModeAnimation();
    HeadBar::setDoubleScoreBase(levelDic_.blockline());
}

// ---------------------------------------------------------------- column buttons, dividers, death line

void LevelPlayViewNode::initBottomBtns() {
    Weak<LevelPlayViewNode> self(this);
    ShootBand::Parts band = ShootBand::build(*this, getContentSize(), [self](int i) {
        if (Ptr<LevelPlayViewNode> field = self.lock()) field->pressButton(i);
    });
    bottomLayer_ = band.bottomLayer;
    shootDividers_ = band.dividers;
    bottomShotBg_ = band.deathLine;
}

void LevelPlayViewNode::pressButton(int index) {
    app().playSound(GAME_SOUNDS.poppupSliding);
    if (!rules_->dataRow(1)) return;  // intro or guide: no rows yet
    // Buttons count from 0 and columns from 1: button 0 fires into column 1, or into column 4 in a
    // mirrored level.
    const int column = columnOf(index);
    drawer_->shootFlame(column, screenHeight_);
    rules_->press(column);
}

// ---------------------------------------------------------------- intro and start

void LevelPlayViewNode::endlessSelectSpeedMode() {
    headBar_->runAction(MoveTo::create(0.5f, {0, screenHeight_ - headBar_->getContentSize().height}));
    Weak<LevelPlayViewNode> self(this);
    ShootBand::runIntro(shootDividers_, *bottomShotBg_, [self] {
        if (Ptr<LevelPlayViewNode> field = self.lock()) field->introEnded();
    });
}

void LevelPlayViewNode::introEnded() {
    bottomShotBg_->showDeathLineEffect();
    if (GameData.get(gd::guide)) return startSurvivalChallenge();
    // The first game ever: the guide comes first, and only once.
    GameData.set(gd::guide, true);
    // Saved before the guide is built, so a program closed while the guide is up does not show it
    // again.
    app().saveGameState();
    Weak<LevelPlayViewNode> self(this);
    scheduleOnce(
        [self](float) {
            Ptr<LevelPlayViewNode> field = self.lock();
            if (!field) return;
            Guide::Params params;
            params.listener = [self] {
                Ptr<LevelPlayViewNode> f = self.lock();
                // A further touch finds guide_ empty and stops here. Past the reset below, only
                // the local f may be used: dropping the last reference to the guide can destroy
                // this lambda and its captured self.
                if (!f || !f->guide_) return;
                f->guide_->removeFromParent();
                f->guide_.reset();
                f->startSurvivalChallenge();
            };
            field->guide_ = Guide::create(params);
            field->guide_->setPosition(0, 0);
            field->addChild(field->guide_, kGuideZ);
        },
        0.1f, "guide");
}

void LevelPlayViewNode::startSurvivalChallenge() {
    if (started_ || left_) return;
    started_ = true;
    // The stack comes before the movement, and its size matches totalRows in the rules, since both
    // come from stackSize(). It draws on the same rows_ as the row source, so later rows carry on
    // where the stack stopped.
    rules_->buildStack(rows_.initialStack(totalBlockLayerNums_));
    rules_->setMoving(true);
    app().playMusic(GAME_MUSICS.survivalChallenge, true);
}

void LevelPlayViewNode::update() { rules_->step(); }

// Null while the node has no parent or one that is no BoardHost, so callers must test it.
BoardHost* LevelPlayViewNode::host() const { return dynamic_cast<BoardHost*>(getParent()); }

// ---------------------------------------------------------------- lightning

void LevelPlayViewNode::lightningModeAnimation() {
    lightLayer_ = LayerColor::create(Color4B{0, 0, 0, 250}, screenWidth_, screenHeight_);
    lightLayer_->setName("lightLayer");
    lightLayer_->setOpacity(0);
    addChild(lightLayer_, kLightZ);
    // One cycle lasts 4 seconds: 3 clear, 0.5 darkening, 0.2 dark and 0.3 clearing. The layer lies
    // below the head bar and the pause layer, which stay readable.
    lightLayer_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(3), FadeTo::create(0.5f, 250),
                                                                  DelayTime::create(0.2f), FadeTo::create(0.3f, 0))));
}

void LevelPlayViewNode::stopOrPauseLightningModeAnimation() {
    if (!lightLayer_) return;
    lightLayer_->removeFromParent();
    lightLayer_.reset();
}

// ---------------------------------------------------------------- the end

void LevelPlayViewNode::died() {
    bottomShotBg_->hideDeathLineEffect();
    app().audio().stopMusic();
    saveScoreGameState(false);
}

void LevelPlayViewNode::allCleared() {
    app().audio().stopMusic();
    if (levelDic_.flash) stopOrPauseLightningModeAnimation();
    saveScoreGameState(true);
}

void LevelPlayViewNode::saveScoreGameState(bool success) {
    if (ended_ || left_) return;  // one end per game
    // Set before anything is recorded, so a second report, such as a death after the clear, cannot
    // add to the totals or call the listener again.
    ended_ = true;
    app().playSound(success ? GAME_SOUNDS.success_sound : GAME_SOUNDS.glass_dead);
    HeadBar::stopDoubleEffect();

    LevelProgress::Facts facts;
    facts.level = level_;
    facts.success = success;
    facts.currentScore = rules_->currentScore();
    facts.blockline = levelDic_.blockline();
    facts.wrongNum = rules_->missScore();
    facts.title = HeadBar::getLabelTitle();
    GameOverData record = LevelProgress::record(facts, GameData, [] { app().saveGameState(); });
    clearAllSchedule();
    if (gamaEndLisenter_) {
        Ptr<LevelPlayViewNode> keep(this);  // the listener may replace the scene
        EndListener listener = gamaEndLisenter_;
        listener(record);
    }
}

void LevelPlayViewNode::clearAllSchedule() {
    bottomShotBg_->destroyDeathLineEffect();
    // The frame step goes on for about 0.05 seconds after the end, so the rules are still stepped
    // once the result is recorded; a repeated end in those frames stops at the ended_ test.
    scheduleOnce([this](float) { unscheduleUpdate(); }, 0.05f, "clearAllSchedule");
}

// ---------------------------------------------------------------- pause, resume, leave

void LevelPlayViewNode::pauseGame() {
    app().audio().pauseMusic();
    // Only a moving board gets a pause layer. Without this test a second press would overwrite
    // pauseLayer_ while the first layer stayed on the field, out of reach of resumeGame().
    if (!rules_->isMoving()) return;
    rules_->setMoving(false);
    rules_->setPaused(true);
    Weak<LevelPlayViewNode> self(this);
    pauseLayer_ = PauseLayer::create(
        [self] {
            if (Ptr<LevelPlayViewNode> field = self.lock()) field->resumeGame();
        },
        [self] {
            if (Ptr<LevelPlayViewNode> field = self.lock()) field->leaveToMenu();
        });
    pauseLayer_->setPosition(0, 0);
    addChild(pauseLayer_, kPauseZ);
}

void LevelPlayViewNode::resumeGame() {
    app().playSound(GAME_SOUNDS.drumSound);
    app().resumeMusic();
    rules_->setMoving(true);
    rules_->setPaused(false);
    if (pauseLayer_) {
        pauseLayer_->removeFromParent();
        pauseLayer_.reset();
    }
}

// Leaving this way keeps nothing: no totals, no try count, no result.
void LevelPlayViewNode::leaveToMenu() {
    // A second tap must not change the scene twice. Once set, left_ also keeps a late start or end
    // from taking effect, so nothing is recorded after leaving.
    if (left_) return;
    app().playSound(GAME_SOUNDS.drumSound);
    bottomShotBg_->destroyDeathLineEffect();
    unscheduleUpdate();
    left_ = true;
    app().enterMenuScene("game");
}

void LevelPlayViewNode::androidBackBtnClickLisenter() {
    if (app().device().getPlatform() != "android") return;
    Weak<LevelPlayViewNode> self(this);
    scheduleOnce(
        [self](float) {
            Ptr<LevelPlayViewNode> field = self.lock();
            if (!field) return;
            Director::getInstance().getEventDispatcher().addBackKeyListener(field.get(), [self] {
                Ptr<LevelPlayViewNode> f = self.lock();
                // Tested here as well as in pauseGame(), which pauses the music before its own
                // test; a back key during the intro or a pause thus leaves the music alone.
                if (f && f->rules_->isMoving()) f->pauseGame();
            });
        },
        0.5f, "backKey");
}
