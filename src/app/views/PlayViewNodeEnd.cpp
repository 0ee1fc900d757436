// The end of a game on the play field: the end sound, the records of its type, the game-over
// record handed once to the end listener, and the timers cancelled 0.05 s later.
#include "Config.h"
#include "app/GameType.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/GameSfx.h"
#include "app/views/ChallengeReport.h"
#include "app/views/GameEndRecords.h"
#include "app/views/HeadBar.h"
#include "app/views/PlayViewNode.h"

using namespace eng;

void PlayViewNode::saveScoreGameState(bool success) {
    if (ended_ || left_) return;  // one end per game
    ended_ = true;
    HeadBar::stopDoubleEffect();
    if (type_ == GameType::Music)
        app().playSound(success ? GAME_SFX.sound_cheer : GAME_SFX.sound_lose);
    else
        app().playSound(GAME_SOUNDS.glass_dead);

    GameEndFacts facts;
    facts.type = type_;
    facts.success = success;
    facts.points = rules_->currentScore();
    facts.missScore = rules_->missScore();
    facts.combo = rules_->combo();
    facts.maxCombo = rules_->maxCombo();
    facts.curGameMode = curGameMode_;
    facts.isReverseSign = isReverseSign_;
    facts.level = level_;
    facts.whichMusic = whichMusic_;
    if (type_ == GameType::Music) facts.songLength = app().getMusicLen(whichMusic_);
    facts.seat = options_.seat;
    facts.title = HeadBar::getLabelTitle();
    if (hasTimerBar()) {
        facts.timeText = HeadBar::getleftTimeStr();
        facts.timeNum = HeadBar::getleftTimeNum();
    }
    std::optional<GameOverData> record =
        GameEndRecords::record(facts, GameData, [] { app().saveGameState(); }, GLB_IsComboMax);
    if (record && type_ == GameType::RankChallenge && record->rankTables)
        ChallengeReport::send(app().platform(), *record->rankTables, facts.points);
    clearAllSchedule();
    if (record && gamaEndLisenter_) {
        Ptr<PlayViewNode> keep(this);  // the listener may replace the scene
        EndListener listener = gamaEndLisenter_;
        listener(*record);
    }
}

void PlayViewNode::clearAllSchedule() {
    scheduleOnce(
        [this](float) {
            if (hasTimerBar()) HeadBar::deleteTimeDown();
            unschedule("speedStep");
            unscheduleUpdate();
        },
        0.05f, "clearAllSchedule");
}
