// The end of a game: the totals, the best table of each endless type and its leaderboard code,
// the combo record, the survival bests and the highest level, the challenge times, the music
// record and the rank challenge's win with its reward and tie; every change saved in one save
// before the record is handed.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "app/GameDataDefaults.h"
#include "app/GameDataRecord.h"
#include "app/GameType.h"
#include "app/views/GameEndRecords.h"
#include "app/views/SurvivalTable.h"

namespace {

// Everything GameEndRecords::record() works on, with a save that only counts its calls. That
// callback holds the address of this object, so a copied Fixture would count into the one it was
// copied from.
struct Fixture {
    GameDataRecord data;
    int saves = 0;
    bool comboFlag = false;
    GameEndRecords::Save save = [this] { ++saves; };

    Fixture() {
        // A default of null is skipped, which leaves its field unset in the record instead of
        // storing a null.
        for (const auto& d : GameDataDefaults::all())
            if (!d.value.is_null()) data.setRaw(d.name, d.value);
    }
    // Runs the record step for a type that must give a result. If it gives none, the expectation
    // fails and the test goes on with an empty GameOverData instead of reading an empty optional.
    GameOverData end(const GameEndFacts& f) {
        auto out = GameEndRecords::record(f, data, save, comboFlag);
        EXPECT_TRUE(out.has_value());
        return out.value_or(GameOverData{});
    }
};

// Sets just what the endless tests vary; combos, time and seat keep the defaults of GameEndFacts,
// and a test adds them where it needs them.
GameEndFacts endless(int type, int mode, int points) {
    GameEndFacts f;
    f.type = type;
    f.curGameMode = mode;
    f.points = points;
    f.title = "T";
    return f;
}

}  // namespace

// The type picks the family of tables and the two saved options pick the table within it. The
// expected names are written out because they follow no single pattern, so they can't be put
// together from the type and the options.
TEST(GameEndRecordsEndless, TheTableFollowsTheTypeAndTheSavedOptions) {
    struct Case { int type; bool noRepeat, reverse; const char* table; };
    const std::vector<Case> cases = {
        {GameType::Endless, false, false, "score"}, {GameType::Endless, true, false, "noRepeatScore"},
        {GameType::Endless, false, true, "reverseTotalScore"}, {GameType::Reverse, true, true, "reverseNoRepeatScore"},
        {GameType::Shoot, false, false, "shootScore"}, {GameType::Shoot, true, true, "reverseShootNoRepeatScore"},
        {GameType::Lightning, true, false, "noRepeatlinghtScore"}, {GameType::Lightning, false, true, "reverseLinghtScore"},
        {GameType::Mirror, false, false, "mirrorScore"}, {GameType::Mirror, true, true, "reverseMirrorNoRepeatScore"},
        {GameType::Ice, true, false, "noRepeatIceScore"}, {GameType::Ice, false, true, "reverseIceScore"},
    };
    // A new record for each case keeps the totals at exactly 40 and stops an earlier case's best
    // from hiding a new one.
    for (const Case& c : cases) {
        Fixture fx;
        fx.data.set(gd::isNoRepeatSign, c.noRepeat);
        fx.data.set(gd::isReverseSign, c.reverse);
        GameOverData out = fx.end(endless(c.type, 2, 40));
        EXPECT_STREQ(GameEndRecords::endlessTable(c.type, c.noRepeat, c.reverse).name, c.table);
        EXPECT_EQ(fx.data.modeScore(GameEndRecords::endlessTable(c.type, c.noRepeat, c.reverse), 2), 40) << c.table;
        EXPECT_TRUE(out.isNewRecord);
        EXPECT_EQ(fx.data.get(gd::allTotalScore), 40);
        EXPECT_EQ(fx.data.get(gd::allStarScore), 40);
    }
}

// In mode 3 the types Endless and Reverse get code 2 whether or not the best was beaten, and Shoot
// gets it only with a new best. The other combinations listed give 9.
TEST(GameEndRecordsEndless, LeaderboardCodeUnderTheThreeSpeedModes) {
    struct Case { int type; int mode; bool newBest; int rankinx; };
    const std::vector<Case> cases = {
        {GameType::Endless, 3, false, 2}, {GameType::Endless, 3, true, 2}, {GameType::Reverse, 3, false, 2},
        {GameType::Shoot, 3, true, 2}, {GameType::Shoot, 3, false, 9},
        {GameType::Lightning, 3, true, 9}, {GameType::Mirror, 3, true, 9}, {GameType::Ice, 3, true, 9},
        {GameType::Endless, 1, true, 9}, {GameType::Endless, 2, true, 9}, {GameType::Shoot, 2, true, 9},
    };
    for (const Case& c : cases) {
        Fixture fx;
        // The best of 50 goes into the table for both options off. That is the table the game is
        // measured against only while the default record has both options off.
        fx.data.setModeScore(GameEndRecords::endlessTable(c.type, false, false), c.mode, 50);
        GameOverData out = fx.end(endless(c.type, c.mode, c.newBest ? 51 : 50));
        EXPECT_EQ(out.isNewRecord, c.newBest);
        // For an endless game the total is the best after the game: 51 when 51 beats 50, otherwise
        // the 50 that stood.
        EXPECT_DOUBLE_EQ(out.totalScore, c.newBest ? 51 : 50);
        EXPECT_EQ(out.rankinx, c.rankinx) << c.type << " mode " << c.mode;
        EXPECT_EQ(out.isReverseSign, false);
        // An endless game is neither won nor lost, so success stays empty, which differs from
        // false.
        EXPECT_FALSE(out.success.has_value());
    }
}

// A record needs strictly more than the saved best: 0 against an untouched table is no record, nor
// is 30 against 30, and the total then shows the standing best.
TEST(GameEndRecordsEndless, AnEqualScoreIsNoRecordAndZeroOnZeroNeither) {
    Fixture fx;
    GameOverData zero = fx.end(endless(GameType::Endless, 1, 0));
    EXPECT_FALSE(zero.isNewRecord);
    fx.data.setModeScore(gd::score, 1, 30);
    GameOverData equal = fx.end(endless(GameType::Endless, 1, 30));
    EXPECT_FALSE(equal.isNewRecord);
    EXPECT_DOUBLE_EQ(equal.totalScore, 30);
}

// The larger of maxCombo and the still running combo is what counts. Here that is 13 from 9 and
// 13, which beats the saved 12, so the record is stored and the flag goes up.
TEST(GameEndRecordsEndless, TheRunningComboCountsAndRaisesTheUploadFlag) {
    Fixture fx;
    fx.data.set(gd::comboScore, 12);
    GameEndFacts f = endless(GameType::Endless, 1, 20);
    f.maxCombo = 9;
    f.combo = 13;  // no miss since it began
    fx.end(f);
    EXPECT_EQ(fx.data.get(gd::comboScore), 13);
    EXPECT_TRUE(fx.comboFlag);
    Fixture same;
    same.data.set(gd::comboScore, 13);
    // Both combos are now 13 against a saved 13; equality must leave the flag down, or an
    // unchanged record would be uploaded again.
    f.maxCombo = 13;
    same.end(f);
    EXPECT_FALSE(same.comboFlag);
}

TEST(GameEndRecordsOther, EveryTypeSavesAllItsRecordsInOneSave) {
    // Each case changes the totals and every record its type keeps.
    GameEndFacts endlessGame = endless(GameType::Endless, 1, 20);
    endlessGame.maxCombo = 5;
    GameEndFacts survivalWin;
    survivalWin.type = GameType::Survival;
    survivalWin.level = 1;
    survivalWin.success = true;
    survivalWin.points = 9;
    GameEndFacts challenge;
    challenge.type = GameType::SurvivalChallenge;
    challenge.points = 4;
    challenge.timeNum = 12.5;
    GameEndFacts song;
    song.type = GameType::Music;
    song.points = 7;
    GameEndFacts rankWin;
    rankWin.type = GameType::RankChallenge;
    rankWin.points = 30;
    ChallengeSeat seat;
    seat.set("score", 10);
    // The win needs a seat to beat, here 30 points against 10, so that the reward is part of the
    // same single save.
    rankWin.seat = seat;
    for (const GameEndFacts& f : {endlessGame, survivalWin, challenge, song, rankWin}) {
        Fixture fx;
        fx.end(f);
        // A record step that saved on its own would make this 2, and one that changed the record
        // after the save would lose its change on disk.
        EXPECT_EQ(fx.saves, 1) << "type " << f.type;
        // The total starts at 0 in each new Fixture, so after one game it equals that game's
        // points.
        EXPECT_EQ(fx.data.get(gd::allTotalScore), f.points) << "type " << f.type;
    }
}

// The flag needs a full score on the song that is both chosen and the newest unlocked: 50 of 50
// with song 2 and unlock 2 sets it. 49 of 50, or song 1 with unlock 2, clears a flag that was
// already set. A song of length 0 doesn't count as complete, although 0 equals 0.
TEST(GameEndRecordsMusic, EveryNoteOfTheNewestSongSetsThePendingUnlockAndAnythingElseClearsIt) {
    struct Case {
        int points, songLength, defaultSong, unlockMusic;
        bool pendingBefore, pendingAfter;
    } cases[] = {{50, 50, 2, 2, false, true},  {49, 50, 2, 2, true, false}, {50, 50, 1, 2, true, false},
                 {0, 0, 1, 1, false, false}};
    for (const Case& c : cases) {
        Fixture fx;
        fx.data.set(gd::defaultSong, c.defaultSong);
        fx.data.set(gd::unlockMusic, c.unlockMusic);
        fx.data.set(gd::isUnlockMusic, c.pendingBefore);
        GameEndFacts f;
        f.type = GameType::Music;
        f.points = c.points;
        f.songLength = c.songLength;
        // The played song and the saved choice are kept equal here, so this test doesn't show
        // which of the two is compared.
        f.whichMusic = c.defaultSong;
        fx.end(f);
        EXPECT_EQ(fx.data.get(gd::isUnlockMusic), c.pendingAfter) << c.points << "/" << c.songLength;
        EXPECT_EQ(fx.saves, 1);
    }
}

// 121 against 120 takes lives from 10 to 11 and energy from 10 to 12. 120 against 120 leaves both
// at 10, yet is still saved once because the points go into the totals.
TEST(GameEndRecordsRank, AWinGrantsOneLifeAndTwoEnergyWithThePointsAndATieNothing) {
    for (int points : {121, 120}) {
        Fixture fx;
        fx.data.set(gd::aliveCount, 10);
        fx.data.set(gd::energyCount, 10);
        GameEndFacts f;
        f.type = GameType::RankChallenge;
        f.points = points;
        ChallengeSeat seat;
        seat.set("score", 120);
        f.seat = seat;
        const bool won = fx.end(f).isNewRecord;
        EXPECT_EQ(won, points > 120);
        EXPECT_EQ(fx.data.get(gd::aliveCount), won ? 11 : 10) << points;
        EXPECT_EQ(fx.data.get(gd::energyCount), won ? 12 : 10) << points;
        EXPECT_EQ(fx.saves, 1);
    }
}

// Level numbers from outside (a restore) at the limits: a level beyond the levels that exist
// counts as the last one, so the saved list of bests stays the size of the levels, and a highest
// level passed beyond an int reaches the record as the largest int.
TEST(GameEndRecordsSurvival, LevelNumbersAtTheLimitsStayWithinThem) {
    Fixture restored;
    // The record holds a 64-bit number but the result an int, so the largest 64-bit value has to
    // come out as 2147483647 and not wrap round. The win at level 3 lies below it and doesn't
    // change it.
    restored.data.setSurvivalNumber(std::numeric_limits<int64_t>::max());
    GameEndFacts won;
    won.type = GameType::Survival;
    won.level = 3;
    won.success = true;
    EXPECT_EQ(restored.end(won).survivalNum, std::numeric_limits<int>::max());

    Fixture fx;
    GameEndFacts f;
    f.type = GameType::Survival;
    // The list of bests is padded up to the level played. Sized by this raw number it would need
    // about 17 GB of eight-byte entries, so the level has to be limited before the list grows.
    f.level = 2147483647;
    f.success = true;
    f.points = 3;
    GameOverData out = fx.end(f);
    EXPECT_EQ(out.currentSurNum, SurvivalTable::kLastLevel);
    EXPECT_EQ(fx.data.survivalNumber(), SurvivalTable::kLastLevel);
    ASSERT_EQ(fx.data.survivalScores().size(), size_t(SurvivalTable::kLastLevel));
    EXPECT_EQ(fx.data.survivalScores().back(), 3);
}

// The best of a level sits at index level - 1, and the total is that level's best after the game.
// Beating an existing entry makes a new record; winning above the highest level makes a new level,
// and the two are independent.
TEST(GameEndRecordsSurvival, WinsAndLossesWithTheirLists) {
    struct Case {
        const char* name;
        std::vector<int64_t> list;
        int number;
        int level;
        bool success;
        int points;
        std::vector<int64_t> listAfter;
        int numberAfter;
        bool newRecord, newLevel;
        double total;
    };
    // Traced: level 3 on {5, 8} appends its points, but a first entry is no new record. A loss
    // with 6 on {5, 8, 4} replaces the 4 and is one, while the number stays 2. Level 4 on {5}
    // fills levels 2 and 3 with 0 before storing 9.
    const std::vector<Case> cases = {
        {"first game of a level, won", {5, 8}, 2, 3, true, 7, {5, 8, 7}, 3, false, true, 7},
        {"first game of a level, lost", {5, 8}, 2, 3, false, 4, {5, 8, 4}, 2, false, false, 4},
        {"lost, but a better score", {5, 8, 4}, 2, 3, false, 6, {5, 8, 6}, 2, true, false, 6},
        {"won again below the highest level", {5, 8, 4}, 3, 2, true, 3, {5, 8, 4}, 3, false, false, 8},
        {"a level with no entry and a short list", {5}, 3, 4, true, 9, {5, 0, 0, 9}, 4, false, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fx;
        fx.data.setSurvivalScores(c.list);
        fx.data.setSurvivalNumber(c.number);
        GameEndFacts f;
        f.type = GameType::Survival;
        f.level = c.level;
        f.success = c.success;
        f.points = c.points;
        f.timeText = "3.2 s";
        GameOverData out = fx.end(f);
        EXPECT_EQ(fx.data.survivalScores(), c.listAfter);
        EXPECT_EQ(fx.data.survivalNumber(), c.numberAfter);
        EXPECT_EQ(out.isNewRecord, c.newRecord);
        EXPECT_EQ(out.isNewSurvivalRecord, c.newLevel);
        EXPECT_EQ(out.survivalNum, c.numberAfter);
        EXPECT_EQ(out.currentSurNum, c.level);
        EXPECT_DOUBLE_EQ(out.totalScore, c.total);
        EXPECT_EQ(out.success, c.success);
        EXPECT_EQ(out.headbarTime, "3.2 s");
        // Survival results carry code 1 whether the level was won or lost.
        EXPECT_EQ(out.rankinx, 1);
    }
}

// Unlike an endless result, the total here is the best from before the game. With 12.5 saved and
// 20.25 played, the result shows 12.5 and 20.25 while the record now holds 20.25. An equal time
// changes nothing.
TEST(GameEndRecordsChallenge, TimesAreMeasuredAgainstTheBestBeforeTheGame) {
    struct Case { int type; double old, time; bool newRecord; int rankinx; };
    for (Case c : {Case{GameType::SurvivalChallenge, 12.5, 20.25, true, 3}, Case{GameType::SurvivalChallenge, 12.5, 12.5, false, 3},
                   Case{GameType::MixChallenge, 3.0, 4.5, true, 4}}) {
        Fixture fx;
        auto field = c.type == GameType::SurvivalChallenge ? gd::bestChallengeScore : gd::bestMixScore;
        fx.data.set(field, c.old);
        GameEndFacts f;
        f.type = c.type;
        f.points = 17;
        f.timeNum = c.time;
        GameOverData out = fx.end(f);
        EXPECT_EQ(out.isNewRecord, c.newRecord);
        EXPECT_DOUBLE_EQ(out.totalScore, c.old);
        EXPECT_DOUBLE_EQ(out.currentScore, c.time);
        EXPECT_DOUBLE_EQ(fx.data.get(field), c.newRecord ? c.time : c.old);
        // A challenge counts as not won even when its time is a new record.
        EXPECT_EQ(out.success, false);
        EXPECT_EQ(out.rankinx, c.rankinx);
        EXPECT_EQ(fx.data.get(gd::allTotalScore), 17);  // points, not seconds
        EXPECT_FALSE(fx.comboFlag);
    }
}

// The song's points are compared with the saved record, 11 against 10, whether or not the song was
// finished with success. The total carries the 4 misses instead of a best, and no leaderboard code
// is set.
TEST(GameEndRecordsMusic, TheSongsRecordAndTheMissesAsTotal) {
    for (bool success : {true, false}) {
        Fixture fx;
        fx.data.set(gd::musicScore, 10);
        GameEndFacts f;
        f.type = GameType::Music;
        f.points = 11;
        f.missScore = 4;
        f.whichMusic = 2;
        f.success = success;
        GameOverData out = fx.end(f);
        EXPECT_TRUE(out.isNewRecord);
        EXPECT_EQ(fx.data.get(gd::musicScore), 11);
        EXPECT_DOUBLE_EQ(out.totalScore, 4);
        EXPECT_EQ(out.success, success);
        EXPECT_EQ(out.whichMusic, 2);
        EXPECT_FALSE(out.rankinx.has_value());
    }
}

// The score to beat comes from the seat. With a score of 0 it is taken from scoreTag, so 120
// points then tie with 120 and lose instead of winning against 0.
TEST(GameEndRecordsRank, AWinNeedsMoreThanTheSeatAndATieLoses) {
    struct Case { nlohmann::ordered_json score; int points; bool won; };
    for (Case c : {Case{120, 121, true}, Case{120, 120, false}, Case{"", 121, true}, Case{0, 120, false}}) {
        Fixture fx;
        ChallengeSeat seat;
        seat.set("score", c.score);
        seat.set("scoreTag", "120");
        seat.set("objectId", "o1");
        GameEndFacts f;
        f.type = GameType::RankChallenge;
        f.points = c.points;
        f.seat = seat;
        GameOverData out = fx.end(f);
        EXPECT_EQ(out.isNewRecord, c.won) << c.score.dump() << " " << c.points;
        EXPECT_DOUBLE_EQ(out.totalScore, 120);
        ASSERT_TRUE(out.rankTables.has_value());
        // The seat is handed on in the result with the player's own points added as currentScore.
        EXPECT_EQ(out.rankTables->number("currentScore"), c.points);
        // success is false here even for a win; isNewRecord is what tells a win from a loss.
        EXPECT_EQ(out.success, false);
        EXPECT_EQ(fx.saves, 1);
    }
}

TEST(GameEndRecordsOther, ATypeWithoutARecordStepKeepsNothing) {
    Fixture fx;
    GameEndFacts f;
    f.type = GameType::FillBlock;
    f.points = 5;
    // record() is called directly because end() expects a result. A type it doesn't handle has to
    // return before the totals are touched, so there is nothing to save.
    EXPECT_FALSE(GameEndRecords::record(f, fx.data, fx.save, fx.comboFlag).has_value());
    EXPECT_EQ(fx.data.get(gd::allTotalScore), 0);
    EXPECT_EQ(fx.saves, 0);
}
