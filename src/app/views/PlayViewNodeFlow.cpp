// The life of one game on the play field: the start sequence and the guide, the start of each
// game type, lightning, the offer at death and the continue, the pause and the back key.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/GameType.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/FileFunctions.h"
#include "app/scenes/BoardHost.h"
#include "app/ui/DeathLine.h"
#include "app/views/Guide.h"
#include "app/views/HeadBar.h"
#include "app/views/PauseLayer.h"
#include "app/views/PlayAgainAlert.h"
#include "app/views/PlaySetup.h"
#include "app/views/ShootBand.h"
#include "app/views/PlayViewNode.h"
#include "engine/actions/Actions.h"
#include "engine/loop/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"

using namespace eng;

namespace {
// Draw orders among the field's own children: the pause layer sits below the guide and the
// continue's cover.
constexpr int kPauseZ = 201;
constexpr int kGuideZ = 1000;
constexpr int kCoverZ = 1000;
// Counts among the scene's children rather than the field's whenever a scene is running, because
// the prompt is then added there.
constexpr int kPromptZ = 2000;
constexpr float kSlideBack = 1.5f;
}  // namespace

// Guards the head bar's countdown calls in the pause, the resume, the leave and the end of the
// game, so a type without a timer never touches it.
bool PlayViewNode::hasTimerBar() const {
    return type_ == GameType::Survival || type_ == GameType::FillBlock || type_ == GameType::SurvivalChallenge ||
           type_ == GameType::MixChallenge;
}

// ---------------------------------------------------------------- the start

void PlayViewNode::endlessSelectSpeedMode(const PlayOptions& options) {
    // Stays empty for a type that none of the branches below names, and the guide is then created
    // without a kind.
    std::optional<std::string> guideKind;
    if (GameType::isEndlessFamily(type_)) {
        curGameMode_ = options.curGameMode;
        rules_->setNoRepeat(options.isNoRepeatType);
        isReverseSign_ = options.isReverseSign;
        // Three places hold the reverse sign: this node for the death and the continue, the rules,
        // and the drawer. They must be set together, or the rows would be moved one way and drawn
        // or slid back another.
        rules_->setReverse(isReverseSign_);
        drawer_->setReverse(isReverseSign_);
        HeadBar::setLabelTitle(options.headBarTitle);
        selectModel_ = options.selectModel;
        guideKind = "endless";
    } else if (type_ == GameType::Music) {
        HeadBar::setLabelTitle(options.headBarTitle);
        selectModel_ = options.selectModel;
        // A song takes no choice from the options here; it always plays without repeats.
        rules_->setNoRepeat(true);
        guideKind = "endless";
    } else if (type_ == GameType::JieZou) {
        HeadBar::setLabelTitle(options.headBarTitle);
        guideKind = "endless";
    }

    headBar_->runAction(MoveTo::create(0.5f, {0, screenHeight_ - headBar_->getContentSize().height}));
    guideKind_ = guideKind;
    Weak<PlayViewNode> self(this);
    // The intro's end drives everything that follows: startSequenceEnded, then the guide if it is
    // due, then startGameType. The weak reference lets the intro finish harmlessly after the field
    // is gone.
    ShootBand::runIntro(shootDividers_, *bottomShotBg_, [self] {
        if (Ptr<PlayViewNode> field = self.lock()) field->startSequenceEnded();
    });
}

void PlayViewNode::startSequenceEnded() {
    bottomShotBg_->showDeathLineEffect();
    if (GameData.get(gd::guide)) return startGameType();
    // The first game ever: the guide comes first, and only once.
    GameData.set(gd::guide, true);
    // Saved before the guide is on screen, so a player who quits while reading it does not get it
    // again.
    app().saveGameState();
    Weak<PlayViewNode> self(this);
    scheduleOnce(
        [self](float) {
            Ptr<PlayViewNode> field = self.lock();
            if (!field) return;
            Guide::Params params;
            params.gameType = field->guideKind_;
            params.listener = [self] {
                Ptr<PlayViewNode> f = self.lock();
                // Clearing guide_ below makes a second call of this listener stop here, so the
                // guide is removed once and the game started once.
                if (!f || !f->guide_) return;
                f->guide_->removeFromParent();
                f->guide_.reset();
                f->startGameType();
            };
            field->guide_ = Guide::create(params);
            field->guide_->setPosition(0, 0);
            field->addChild(field->guide_, kGuideZ);
        },
        0.1f, "guide");
}

// Reached straight from the start sequence or from the guide's listener. started_ makes any later
// call do nothing, since a second run would build the stack and start the timers again.
void PlayViewNode::startGameType() {
    if (started_) return;
    started_ = true;
    if (GameType::isEndlessFamily(type_)) {
        if (selectModel_ == 0) app().eventClickUpdate(EVENT_NAME.mode_hint_01_01);
        if (selectModel_ == 2) app().eventClickUpdate(EVENT_NAME.mode_hint_01_02);
        if (selectModel_ == 4) app().eventClickUpdate(EVENT_NAME.mode_hint_01_03);
    }
    // The stack is built before the rules are set moving, so there are rows to move. Until then
    // isMoving() is what keeps pauseGame from opening the pause layer.
    rules_->buildStack(app().clock().seconds());
    rules_->setMoving(true);
    if (GameType::isEndlessFamily(type_)) {
        app().playSound(GAME_SOUNDS.drumSound);
        app().rewindMusic();
        // The chosen mode is an addition to the starting speed; the timer on the next line then
        // raises the speed further as the game goes on.
        rules_->addSpeed(selectModel_);
        startSpeedStep(PlaySetup::kEndlessSpeedStep);
    } else if (type_ == GameType::Survival) {
        app().playMusic(GAME_MUSICS.torvekBgMusic3, true);
        HeadBar::startTimeDownCount();
    } else if (type_ == GameType::SurvivalChallenge || type_ == GameType::MixChallenge) {
        app().playMusic(GAME_MUSICS.survivalChallenge, true);
        HeadBar::startTimeDownCount();
    } else if (type_ == GameType::RankChallenge) {
        app().playMusic(GAME_MUSICS.torvekBgMusic3, true);
        startSpeedStep(PlaySetup::kRankSpeedStep);
    } else if (type_ == GameType::Music) {
        if (BoardHost* scene = host()) scene->showPainoState(true, selectModel_);
        // No speedStep timer is started for a song, so this one addition is all the speed change
        // made here.
        rules_->addSpeed(selectModel_);
    } else if (type_ == GameType::JieZou) {
        startJieZouGame();
    }
}

// The rhythm board: its speed follows a table of values per second. Its music key names no
// track, so it plays none.
void PlayViewNode::startJieZouGame() {
    app().playSound(GAME_SOUNDS.drumSound);
    // This first call also loads the table and moves timeIndex_ from 0 to 1. The game therefore
    // starts on entry 0, and the first tick a second later reads entry 1.
    rules_->setSpeed(CONFIG_BASE_SPEED + getSpeedFromTableWithSec(0));
    schedule(
        [this](float) {
            // The index advances only inside the call, so a paused board keeps its place in the
            // table and goes on from the same entry after the resume.
            if (rules_->isMoving()) rules_->setSpeed(CONFIG_BASE_SPEED + getSpeedFromTableWithSec(timeIndex_));
        },
        1.0f, "speedStep");
}

// Returns the table's value for a second, starting over at the end: with three entries, second 3
// reads entry 0 and second 4 reads entry 1. Each call also moves timeIndex_ on by one, so an extra
// call would skip an entry for the timer.
double PlayViewNode::getSpeedFromTableWithSec(int second) {
    if (!tableConfig_) {
        // Filled with an empty list before the file is read, so a failed load is not tried again
        // every second and the board stays at the base speed.
        tableConfig_.emplace();
        timeIndex_ = 0;
        if (auto table = loadDataFromJsonToTable(kSpeedTableFile)) tableConfig_ = speedTableFrom(*table);
    }
    ++timeIndex_;
    if (tableConfig_->empty()) return 0;  // no table: the base speed
    return (*tableConfig_)[static_cast<size_t>(second) % tableConfig_->size()];
}

// A bad value keeps its place as 0 instead of being dropped, so later entries still fall on their
// own seconds: [[1, "x", 5000]] gives 1, 0, 0. Negative steps down to -1000 pass.
std::vector<double> PlayViewNode::speedTableFrom(const nlohmann::json& document) {
    std::vector<double> speeds;
    if (!document.is_array() || document.empty() || !document[0].is_array()) return speeds;
    for (const auto& v : document[0]) {
        // A file value beyond any real step (or one the parser read as infinite) would throw
        // the stack off the screen.
        const double d = v.is_number() ? v.get<double>() : 0;
        speeds.push_back(std::isfinite(d) && std::fabs(d) <= kMaxSpeedStep ? d : 0);
    }
    return speeds;
}

// Shares its key with the rhythm board's timer, so one unschedule("speedStep") stops whichever of
// the two the game type started.
void PlayViewNode::startSpeedStep(double step) {
    schedule([this, step](float) { rules_->speedTick(step); }, 1.0f, "speedStep");
}

// ---------------------------------------------------------------- lightning

void PlayViewNode::lightningModeAnimation(int) {
    // A layer left from an earlier call is taken off first, so two flashes never run on top of
    // each other.
    if (lightLayer_) lightLayer_->removeFromParent();
    lightLayer_ = LayerColor::create(Color4B{0, 0, 0, 250}, screenWidth_, screenHeight_);
    lightLayer_->setName("lightLayer");
    lightLayer_->setOpacity(0);
    addChild(lightLayer_, 1);
    // One round lasts 4 seconds: 3 clear, 0.5 darkening, 0.2 held dark and 0.3 clearing. The
    // opacity of 0 set above makes the first round start clear.
    lightLayer_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(3), FadeTo::create(0.5f, 250),
                                                                  DelayTime::create(0.2f), FadeTo::create(0.3f, 0))));
}

// Called at death. The continue builds a new layer, so the flashing starts again from its clear
// phase.
void PlayViewNode::stopOrPauseLightningModeAnimation() {
    if (!lightLayer_) return;
    lightLayer_->removeFromParent();
    lightLayer_.reset();
}

// ---------------------------------------------------------------- death and the continue

void PlayViewNode::showPlayAgainAlert() {
    // Without a continue for this type, or without a life left, the game ends at once and no
    // prompt is shown.
    if (!PlaySetup::offersContinue(type_) || GameData.get(gd::aliveCount) < 1) return endAsLost();
    Weak<PlayViewNode> self(this);
    // The prompt's type is its form, and any count of one or more is the continue form: a huge
    // count must not narrow to 0, the rate form, whose YES sets the lives to 1.
    const int form = static_cast<int>(std::clamp<int64_t>(GameData.get(gd::aliveCount), 1, INT_MAX));
    prompt_ = PlayAgainAlert::create(
        [self](bool isUseLife, bool) {
            if (Ptr<PlayViewNode> field = self.lock()) field->playAgainAnswered(isUseLife);
        },
        form);
    prompt_->setPosition(0, 0);
    // On the running scene the prompt lies over the field's siblings too, but it is then not the
    // field's child. That is why its listener holds the field weakly and playAgainAnswered removes
    // it by hand.
    if (Scene* scene = Director::getInstance().getRunningScene())
        scene->addChild(prompt_, kPromptZ);
    else
        addChild(prompt_, kPromptZ);
}

void PlayViewNode::playAgainAnswered(bool isUseLife) {
    userLife_ = isUseLife;
    rules_->setUserLife(isUseLife);
    if (prompt_) {
        prompt_->removeFromParent();
        prompt_.reset();
    }
    // The prompt is already gone here, so neither the end screen nor the slide back starts beneath
    // it.
    if (!isUseLife) return endAsLost();
    bottomShotBg_->showDeathLineEffect();
    backToContinueGame(type_);
}

// The common end for a death with no offer and for a refused one. It sets the life flags itself
// because the first path never passes through playAgainAnswered.
void PlayViewNode::endAsLost() {
    userLife_ = false;
    rules_->setUserLife(false);
    saveScoreGameState(false);
    bottomShotBg_->destroyDeathLineEffect();
}

// Slides the stack back to the far end of the field in 1.5 seconds under a pale cover. The rules
// are set moving, and the timer restarted, only in the callback at the end of the slide.
void PlayViewNode::backToContinueGame(int type) {
    if (type == GameType::Lightning) lightningModeAnimation(1);
    auto cover = LayerColor::create(Color4B{255, 255, 255, 100}, screenWidth_, screenHeight_);
    cover->setName("continueCover");
    addChild(cover, kCoverZ);
    // The slide is carried by a stand-in node whose height the frame step copies to the front
    // row, so a row cleared during the slide cannot cut it short.
    if (slideProxy_) slideProxy_->removeFromParent();
    // Just under the top edge, or just under the bottom edge when the stack rises.
    const float slideTarget = isReverseSign_ ? -CONFIG_ROW_HEIGHT : screenHeight_ - CONFIG_ROW_HEIGHT;
    slideProxy_ = Node::create();
    // Starts at the front row's present height, so the rows do not jump when the slide begins.
    slideProxy_->setPosition(0, rules_->frontY());
    addChild(slideProxy_);
    Weak<PlayViewNode> self(this);
    Weak<Node> coverRef(cover.get());
    slideProxy_->runAction(Sequence::create(
        EaseExponentialOut::create(MoveTo::create(kSlideBack, {0, slideTarget})),
        CallFunc::create([self, coverRef] {
            Ptr<PlayViewNode> field = self.lock();
            if (!field) return;
            field->rules_->setFrontY(field->slideProxy_->getPositionY());
            field->slideProxy_->removeFromParent();
            field->slideProxy_.reset();
            if (field->type_ != GameType::JieZou) app().rewindMusic();  // the rhythm board has no track
            if (Ptr<Node> c = coverRef.lock()) c->removeFromParent();
            field->rules_->setMoving(true);
            bool countUp = field->type_ == GameType::SurvivalChallenge || field->type_ == GameType::MixChallenge;
            // Undoes the timer pause made in died(). Reverse play returns from there before that
            // pause, so it has nothing to restart.
            if (countUp && !field->isReverseSign_) HeadBar::startTimeDownCount();
        })));
}

// ---------------------------------------------------------------- pause, resume, leave

void PlayViewNode::pauseGame() {
    app().audio().pauseMusic();
    // Stops a second press as well: the first one has already set moving to false, so there is
    // never more than one pause layer.
    if (!rules_->isMoving()) return;
    rules_->setMoving(false);
    rules_->setPaused(true);
    if (hasTimerBar()) HeadBar::pauseTimeDownCount();
    Weak<PlayViewNode> self(this);
    pauseLayer_ = PauseLayer::create(
        [self] {
            if (Ptr<PlayViewNode> field = self.lock()) field->resumeGame();
        },
        [self] {
            if (Ptr<PlayViewNode> field = self.lock()) field->leaveToMenu();
        });
    pauseLayer_->setPosition(0, 0);
    addChild(pauseLayer_, kPauseZ);
}

// Mirrors pauseGame step by step. The same head bar call that starts the countdown at the
// beginning of a game also continues it here.
void PlayViewNode::resumeGame() {
    app().playSound(GAME_SOUNDS.drumSound);
    app().resumeMusic();
    rules_->setMoving(true);
    rules_->setPaused(false);
    if (hasTimerBar()) HeadBar::startTimeDownCount();
    if (pauseLayer_) {
        pauseLayer_->removeFromParent();
        // isPaused() reads this pointer, so it has to be emptied as well as taken off the field.
        pauseLayer_.reset();
    }
}

// Leaving this way keeps nothing: no totals, no records, no result.
void PlayViewNode::leaveToMenu() {
    app().playSound(GAME_SOUNDS.drumSound);
    if (hasTimerBar()) HeadBar::deleteTimeDown();
    bottomShotBg_->destroyDeathLineEffect();
    unschedule("speedStep");
    unscheduleUpdate();
    // Makes saveScoreGameState return at once, so an end that arrives after this point writes no
    // record and calls no listener.
    left_ = true;
    app().enterMenuScene("game");
}

void PlayViewNode::androidBackBtnClickLisenter() {
    if (app().device().getPlatform() != "android") return;
    Weak<PlayViewNode> self(this);
    scheduleOnce(
        [self](float) {
            Ptr<PlayViewNode> field = self.lock();
            if (!field) return;
            Director::getInstance().getEventDispatcher().addBackKeyListener(field.get(), [self] {
                Ptr<PlayViewNode> f = self.lock();
                // The key only opens the pause. It does nothing while the game is already paused
                // or before the rows move.
                if (f && f->rules_->isMoving()) f->pauseGame();
            });
        },
        0.5f, "backKey");
}
