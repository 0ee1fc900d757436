/*
 * Turns one finished game's GameOverData into plain panel values. make() fills in defaults, lets
 * one helper per group of modes overwrite what its mode shows, then sets the record marks. The two
 * scores change meaning with the mode: points and best score in the endless kinds, notes hit and
 * errors in a music game, level number and percentage in a level game. Optional fields left unset
 * leave a line hidden or a default in force.
 */
#include "app/views/ResultPanel.h"

#include <algorithm>
#include <cmath>

#include "Config.h"
#include "app/GameDataFields.h"
#include "app/GameType.h"
#include "app/Globals.h"
#include "app/function_plus/TextFormat.h"
#include "app/views/GameEndRecords.h"
#include "app/views/GameOverData.h"
#include "app/views/SurvivalTable.h"

namespace {

constexpr eng::Color3B kRed{233, 24, 63};
constexpr eng::Color3B kMusicRed{255, 24, 63};
constexpr eng::Color3B kMusicGood{255, 213, 69};
// Compared with points in an endless game and with notes hit in a music game; the rating card
// comes from exactly this value on.
constexpr int kRatingScore = 150;

// Scores travel as doubles. Rounding to the nearest turns 41.9999 into 42, where a plain cast
// would show 41.
int64_t whole(double value) { return std::llround(value); }

std::string text(const char* key, FormatArg value) { return formatText(localizeTable[key], {value}); }

// Decides two things in make(): which types endless() fills in and which may carry the record
// mark. A type added here gets both.
bool isEndlessShown(int type) {
    return type == GameType::Endless || type == GameType::Shoot || type == GameType::Lightning ||
           type == GameType::Mirror || type == GameType::Ice;
}

void endless(ResultPanel& p, const GameOverData& d) {
    p.titleKey = "common_gameover_title";
    p.countTo = whole(d.currentScore);
    p.line1 = ResultPanel::Line{text("common_best_title", whole(d.totalScore)), {}};
    p.line2 = {text("endless_max_combo", GameData.get(gd::comboScore)), {}};
    p.ratingCard = d.currentScore >= kRatingScore;
}

// A lost level leaves line1 and countTo unset, so the big number is the fixed headbar time and no
// best score appears.
void survival(ResultPanel& p, const GameOverData& d, bool held) {
    const int64_t passed = d.survivalNum.value_or(0);
    p.line2 = {text("mode_survival_record_day", passed), {}};
    if (held) {
        p.titleKey = "common_complete_title";
        p.countTo = whole(d.currentScore);
        p.line1 = ResultPanel::Line{text("common_best_title", whole(d.totalScore)), {}};
        p.successSound = true;
        // A missing number counts as 0. The value 2 gives 2 + 1 = 3 and is the first to bring the
        // card, on a held level only.
        p.ratingCard = d.currentSurNum.value_or(0) + 1 >= 3;
    } else {
        p.titleKey = "common_dead_title";
        p.bigText = d.headbarTime.value_or("");
        p.bigColor = kRed;
        p.tryAgainLabels = true;
    }
    p.share = {GameType::Survival, double(passed)};
    // The first level not yet passed, whichever level was played.
    p.replay = {GameType::Survival, SurvivalTable::nextLevel(GameData.survivalNumber())};
}

void music(ResultPanel& p, const GameOverData& d, bool ended, int songLength, int unlockNext) {
    p.titleKey = ended ? "music_success" : "music_fail";
    // The same percentage feeds the count-up and the shared value, so the two cannot differ.
    const int percent = ResultPanel::musicPercent(d.currentScore, songLength);
    p.countTo = percent;
    p.percent = true;
    p.bigText = "0%";
    p.bigColor = kMusicRed;
    p.line1 = ResultPanel::Line{text("music_good", whole(d.currentScore)), kMusicGood};
    p.line2 = {text("music_error", whole(d.totalScore)), kMusicRed};
    p.ratingCard = d.currentScore >= kRatingScore;
    p.share = {GameType::Music, double(percent)};
    p.replay = {GameType::Music, unlockNext};
}

// Share and replay stay as make() set them: the time itself, and the same type without a level.
void challenge(ResultPanel& p, const GameOverData& d, int type) {
    p.titleKey = "common_challenge_title";
    p.bigText = formatText("%.2fs", {d.currentScore});
    const double best = GameData.get(type == GameType::MixChallenge ? gd::bestMixScore : gd::bestChallengeScore);
    p.line2 = {text("mode_challenge_record_day", best), {}};
}

void levels(ResultPanel& p, const GameOverData& d, bool won) {
    const int level = int(whole(d.currentScore));
    if (!won) p.titleKey = "level_gameover_fail";
    else p.titleKey = level == CONFIG_LEVEL_NUM ? "level_gameover_thank" : "level_gameover_success";
    p.bigText = formatText("%d%%", {whole(d.totalScore)});
    p.line1 = ResultPanel::Line{formatText("Level %d", {level}), {}};
    p.line2 = {text("level_gameover_try", int64_t(d.survivalNum.value_or(0))), kRed};
    p.successSound = won;
    p.share = {GameType::Levels, double(level)};
    // A win leads to the next level and a loss repeats this one. The cap keeps a win on the last
    // level there instead of one past it.
    p.replay = {GameType::Levels, std::min(won ? level + 1 : level, CONFIG_LEVEL_NUM)};
    p.menuGame = ResultPanel::Route{GameType::Levels, -1};
}

}  // namespace

// Rounds down: 199 of 200 notes give 99, all 200 give 100.
int ResultPanel::musicPercent(double notesHit, int songLength) {
    if (songLength <= 0) return 0;  // a song number with no song
    return int(std::floor(notesHit / double(songLength) * 100.0));
}

// Tested from the highest step down, so 85 fails the first test and takes the second colour. Below
// 60 there is no colour of its own.
std::optional<eng::Color3B> ResultPanel::percentColor(int value) {
    if (value >= 90) return eng::Color3B{148, 0, 211};
    if (value >= 80) return eng::Color3B{186, 85, 211};
    if (value >= 60) return eng::Color3B{211, 160, 211};
    return std::nullopt;
}

bool ResultPanel::unlocksNextSong(double notesHit, int songLength) {
    return GameEndRecords::unlocksNextSong(notesHit, songLength, GameData);
}

ResultPanel ResultPanel::make(const GameOverData& d, int type, int songLength, int unlockNext) {
    ResultPanel p;
    // A result without a success value counts as not won, which also turns the adverts on.
    const bool won = d.success.value_or(false);
    p.showAdverts = !won;
    p.titleKey = "common_complete_title";
    // These defaults must stand before the helpers run: survival, music and level games overwrite
    // both.
    p.share = {type, d.currentScore};
    p.replay = {type, std::nullopt};
    if (isEndlessShown(type)) endless(p, d);
    else if (type == GameType::Survival) survival(p, d, won);
    else if (type == GameType::Music) music(p, d, won, songLength, unlockNext);
    else if (type == GameType::SurvivalChallenge || type == GameType::MixChallenge) challenge(p, d, type);
    else if (type == GameType::Levels) levels(p, d, won);

    // A lost survival level gets no mark even when the record flag is set, and neither does a
    // level game.
    const bool marksRecord = isEndlessShown(type) || type == GameType::Music ||
                             type == GameType::SurvivalChallenge || type == GameType::MixChallenge ||
                             (type == GameType::Survival && won);
    p.newRecordMark = d.isNewRecord && marksRecord;
    p.newSurvivalMark = d.isNewSurvivalRecord.value_or(false);
    return p;
}
