// What the play field itself does for the rules beyond its drawer: the sounds, the head bar's
// combo bar and score, the rank label, the danger glow, the death and the song's end.
#include "app/GameType.h"
#include "app/MyApp.h"
#include "app/function_plus/GameSfx.h"
#include "app/scenes/BoardHost.h"
#include "app/ui/DeathLine.h"
#include "app/views/HeadBar.h"
#include "app/views/PlayViewNode.h"
#include "engine/platform/Audio.h"

using namespace eng;

void PlayViewNode::playSound(const std::string& sound) { app().playSound(sound); }

void PlayViewNode::rowSound(int resolved, bool isClear) {
    app().playSoundWhenDisppearRow(whichMusic_, resolved, isClear);
}

// ---------------------------------------------------------------- head bar and scene

void PlayViewNode::comboBarValue(int combo) { HeadBar::setDoubleScoreBarValue(combo, *headBar_); }

void PlayViewNode::scoreChanged(int score) { HeadBar::setLabelScore(score); }

void PlayViewNode::rankScoreGained(int points) { showCurrentRankScore(points); }

void PlayViewNode::dangerChanged(bool show) {
    if (BoardHost* scene = host()) scene->deadWanning(show);
}

void PlayViewNode::died() {
    // Done before the reverse-play return, so the lightning animation is halted whichever way the
    // shots run.
    if (type_ == GameType::Lightning) stopOrPauseLightningModeAnimation();
    if (isReverseSign_) {  // reverse play touches neither the death line nor a timer
        app().audio().stopMusic();
        showPlayAgainAlert();
        return;
    }
    if (type_ == GameType::Music)
        if (BoardHost* scene = host()) scene->showPainoState(false);
    bottomShotBg_->hideDeathLineEffect();
    app().audio().stopMusic();  // whatever the sound switches say
    if (type_ == GameType::Survival || type_ == GameType::SurvivalChallenge || type_ == GameType::MixChallenge)
        HeadBar::pauseTimeDownCount();
    showPlayAgainAlert();
}

void PlayViewNode::songFinished() {
    saveScoreGameState(true);
    if (BoardHost* scene = host()) scene->showPainoState(false);
    bottomShotBg_->destroyDeathLineEffect();
}
