/*
 * Turns the facts of a finished game into changes of the saved game data and into the record that
 * the result screen shows. The public entry picks one branch by game type and calls the save
 * callback once after it; the branches never save by themselves. A branch first adds the points to
 * the lifetime totals, then compares the game with its stored best and fills the fields its type
 * uses. Within a branch the old best has to be read before it is overwritten, because the
 * new-record flag depends on it.
 */
#include "app/views/GameEndRecords.h"

#include <algorithm>
#include <climits>

#include "Config.h"

#include "app/GameDataRecord.h"
#include "app/GameType.h"
#include "app/views/PlaySetup.h"
#include "app/views/SurvivalTable.h"

std::optional<GameOverData> GameEndRecords::record(const GameEndFacts& facts, GameDataRecord& data, const Save& save,
                                                   bool& comboMaxFlag) {
    // When step returns a record, its changes are already in data; an empty result means that no
    // branch ran and there is nothing to save.
    std::optional<GameOverData> out = step(facts, data, comboMaxFlag);
    // One save carries the totals and every record together: a program stopped between two
    // saves would keep the points and lose the best score or the combo.
    if (out) save();
    return out;
}

std::optional<GameOverData> GameEndRecords::step(const GameEndFacts& facts, GameDataRecord& data, bool& comboMaxFlag) {
    switch (facts.type) {
        case GameType::Endless:
        case GameType::Reverse:
        case GameType::Shoot:
        case GameType::Lightning:
        case GameType::Mirror:
        case GameType::Ice: return endless(facts, data, comboMaxFlag);
        case GameType::Survival: return survival(facts, data);
        case GameType::Music: return music(facts, data);
        case GameType::JieZou: return jieZou(facts, data);
        case GameType::SurvivalChallenge:
        case GameType::MixChallenge: return challenge(facts, data);
        case GameType::RankChallenge: return rank(facts, data);
        // A type without a branch leaves data and comboMaxFlag untouched.
        default: return std::nullopt;
    }
}

// The plain set stays in place for any type that none of the four tests below replaces, which
// covers Endless and Reverse. For example, Ice with noRepeat on and reverse off gives
// noRepeatIceScore.
gd::ModeTableField GameEndRecords::endlessTable(int type, bool noRepeat, bool reverse) {
    struct Tables {
        gd::ModeTableField plain, noRepeat, reverse, both;
    };
    Tables t{gd::score, gd::noRepeatScore, gd::reverseTotalScore, gd::reverseNoRepeatScore};
    if (type == GameType::Shoot)
        t = {gd::shootScore, gd::noRepeatShootScore, gd::reverseShootTotalScore, gd::reverseShootNoRepeatScore};
    if (type == GameType::Lightning)
        t = {gd::linghtScore, gd::noRepeatlinghtScore, gd::reverseLinghtScore, gd::reverseLinghtNoRepeatScore};
    if (type == GameType::Mirror)
        t = {gd::mirrorScore, gd::noRepeatMirrorScore, gd::reverseMirrorScore, gd::reverseMirrorNoRepeatScore};
    if (type == GameType::Ice)
        t = {gd::iceScore, gd::noRepeatIceScore, gd::reverseIceScore, gd::reverseIceNoRepeatScore};
    if (reverse) return noRepeat ? t.both : t.reverse;
    return noRepeat ? t.noRepeat : t.plain;
}

// Both totals grow by the points even where the best is measured in seconds, as in the two timed
// challenges.
void GameEndRecords::totals(const GameEndFacts& facts, GameDataRecord& data) {
    data.add(gd::allTotalScore, facts.points);
    data.add(gd::allStarScore, facts.points);
}

// comboMaxFlag is only ever raised here, never cleared, so the caller has to initialise it.
GameOverData GameEndRecords::endless(const GameEndFacts& facts, GameDataRecord& data, bool& comboMaxFlag) {
    totals(facts, data);
    GameOverData out;
    out.type = facts.type;
    out.currentScore = static_cast<double>(facts.points);
    out.isReverseSign = facts.isReverseSign;
    out.title = facts.title;

    // A missing mode becomes 0, which lies outside 1 to 3: no table is read or written, and
    // totalScore stays 0.
    const int mode = facts.curGameMode.value_or(0);
    if (mode >= 1 && mode <= 3) {
        auto table = endlessTable(facts.type, data.get(gd::isNoRepeatSign), data.get(gd::isReverseSign));
        int64_t best = data.modeScore(table, mode);
        // A tie is no new record. With a best of 50, a game of 70 stores 70 and shows it as
        // totalScore; a game of 40 shows 50.
        if (best < facts.points) {
            out.isNewRecord = true;
            data.setModeScore(table, mode, facts.points);
            best = facts.points;
        }
        out.totalScore = static_cast<double>(best);
    }

    out.rankinx = 9;
    if (mode == GAME_ENDLESS_SPEED_MODE.speed_mode_3) {
        // The range test rests on the numeric order of the type codes: a new endless type numbered
        // between Shoot and Ice would drop out of the plain family.
        bool plainFamily = facts.type < GameType::Shoot || facts.type > GameType::Ice;
        if (plainFamily || (facts.type == GameType::Shoot && out.isNewRecord)) out.rankinx = 2;
    }

    // A combo still running at the end counts.
    int maxCombo = std::max(facts.maxCombo, facts.combo);
    // With maxCombo 12 and a running combo of 15 the game counts as 15; a stored 15 is then only
    // equalled and stays.
    if (maxCombo > data.get(gd::comboScore)) {
        data.set(gd::comboScore, maxCombo);
        comboMaxFlag = true;
    }
    return out;
}

GameOverData GameEndRecords::survival(const GameEndFacts& facts, GameDataRecord& data) {
    totals(facts, data);
    GameOverData out;
    out.type = GameType::Survival;
    const int level = SurvivalTable::existing(facts.level);  // the list holds a best per level up to it
    std::vector<int64_t> scores = data.survivalScores();
    int64_t best = facts.points;
    // The best of level n sits at index n - 1, so level has to be at least 1. With two bests
    // stored and level 5 played, the resize gives four entries and the points land at index 4.
    // Such a first game is not marked as a new record.
    if (scores.size() < static_cast<size_t>(level)) {
        // A level's first game: its best goes at its own place, earlier levels padded with 0
        // when the list is short (a level number restored from outside the game).
        scores.resize(static_cast<size_t>(level - 1), 0);
        scores.push_back(facts.points);
        data.setSurvivalScores(scores);
    } else if (scores[static_cast<size_t>(level - 1)] < facts.points) {
        out.isNewRecord = true;
        scores[static_cast<size_t>(level - 1)] = facts.points;
        data.setSurvivalScores(scores);
    } else {
        best = scores[static_cast<size_t>(level - 1)];
    }

    int64_t survivalNum = data.survivalNumber();
    out.isNewSurvivalRecord = false;
    // Only a passed level above the stored number raises it; replaying a lower one can still
    // improve that level's score.
    if (facts.success && survivalNum < level) {
        survivalNum = level;
        out.isNewSurvivalRecord = true;
        data.setSurvivalNumber(level);
    }
    out.currentSurNum = level;
    // A restored count beyond a whole int shows as the largest one, not wrapped round.
    out.survivalNum = static_cast<int>(std::clamp<int64_t>(survivalNum, INT_MIN, INT_MAX));
    out.totalScore = static_cast<double>(best);
    out.currentScore = static_cast<double>(facts.points);
    out.success = facts.success;
    out.headbarTime = facts.timeText;
    out.title = facts.title;
    out.rankinx = 1;
    return out;
}

GameOverData GameEndRecords::challenge(const GameEndFacts& facts, GameDataRecord& data) {
    totals(facts, data);
    const bool survival = facts.type == GameType::SurvivalChallenge;
    const gd::DoubleField field = survival ? gd::bestChallengeScore : gd::bestMixScore;
    GameOverData out;
    out.type = facts.type;
    const double old = data.get(field);
    if (old < facts.timeNum) {
        out.isNewRecord = true;
        data.set(field, facts.timeNum);
    }
    // The best from before this game, even when it was just beaten, unlike the endless games,
    // which show the updated one.
    out.totalScore = old;
    out.currentScore = facts.timeNum;
    out.success = false;
    out.title = facts.title;
    out.rankinx = survival ? 3 : 4;
    return out;
}

// The length test keeps an empty song from matching a game with 0 notes. The two song fields must
// be equal as well, so a perfect replay of another song unlocks nothing.
bool GameEndRecords::unlocksNextSong(double notesHit, int songLength, const GameDataRecord& data) {
    return songLength > 0 && notesHit == double(songLength) && data.get(gd::defaultSong) == data.get(gd::unlockMusic);
}

GameOverData GameEndRecords::music(const GameEndFacts& facts, GameDataRecord& data) {
    totals(facts, data);
    GameOverData out;
    out.type = GameType::Music;
    if (data.get(gd::musicScore) < facts.points) {
        out.isNewRecord = true;
        data.set(gd::musicScore, facts.points);
    }
    // Settled with the game's records, in their save; the result screen only shows it. A game
    // that unlocks nothing clears a pending unlock, as the result screen always did.
    data.set(gd::isUnlockMusic, unlocksNextSong(static_cast<double>(facts.points), facts.songLength, data));
    out.whichMusic = facts.whichMusic;
    // For music this field carries the misses, not the stored best.
    out.totalScore = facts.missScore;
    out.currentScore = static_cast<double>(facts.points);
    out.success = facts.success;
    out.title = facts.title;
    return out;
}

GameOverData GameEndRecords::jieZou(const GameEndFacts& facts, GameDataRecord& data) {
    totals(facts, data);
    GameOverData out;
    out.type = GameType::JieZou;
    if (data.get(gd::jieZouScore) < facts.points) {
        out.isNewRecord = true;
        data.set(gd::jieZouScore, facts.points);
    }
    // Read after the update, so it is never below this game's points.
    out.totalScore = static_cast<double>(data.get(gd::jieZouScore));
    out.currentScore = static_cast<double>(facts.points);
    out.title = facts.title;
    return out;
}

GameOverData GameEndRecords::rank(const GameEndFacts& facts, GameDataRecord& data) {
    totals(facts, data);
    GameOverData out;
    out.type = GameType::RankChallenge;
    // A copy: writing currentScore into it leaves facts unchanged, and a game without a seat goes
    // on with a default one.
    ChallengeSeat seat = facts.seat.value_or(ChallengeSeat{});
    const double toBeat = PlaySetup::seatScoreToBeat(seat);
    seat.set("currentScore", facts.points);
    out.totalScore = toBeat;
    out.currentScore = static_cast<double>(facts.points);
    out.success = false;
    out.isNewRecord = static_cast<double>(facts.points) > toBeat;  // a tie loses
    if (out.isNewRecord) {
        // The win's reward is one of the game's records: it goes into the same save as the
        // points, and the result screen only shows it.
        data.add(gd::aliveCount, kRankLifeReward);
        data.add(gd::energyCount, kRankEnergyReward);
    }
    out.title = facts.title;
    out.rankTables = seat;
    return out;
}
