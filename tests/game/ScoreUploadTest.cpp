/*
 * Builds game-over records by hand, passes each to ScoreUpload::choose and checks what comes out:
 * the ordered list of leaderboard id and value pairs, whether a board of the mode's own is due,
 * what a login answer leads to, and the prompt text. The results also depend on the globals
 * GameData, GameIDTable and localizeTable, so the fixture resets them before and after each test
 * and fills in known values. A test that needs other values changes the globals before it calls
 * choose.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/views/GameOverData.h"
#include "app/views/ScoreUpload.h"

using Upload = ScoreUpload::Upload;
using Uploads = std::vector<Upload>;

namespace {

class ScoreUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        // These ids serve survival, classic master, combo and total, in that order. The ids "0005"
        // to "0007" expected below are not in this table, so they reach the uploads another way.
        GameIDTable.assign({"0001", "0002", "0003", "0004"});
        GameData.set(gd::allTotalScore, 5000);
        GameData.set(gd::comboScore, 42);
        GameData.set(gd::levelindex, 8);
    }
    void TearDown() override { resetGlobals(); }
};

// rankinx picks the board for this type: 2 has one in the cases below, while 5 and 9 lead to none.
GameOverData endless(double score, int rankinx) {
    GameOverData d;
    d.type = 1;
    d.currentScore = score;
    d.rankinx = rankinx;
    return d;
}
GameOverData survival(int highest, bool raised) {
    GameOverData d;
    d.type = 2;
    d.rankinx = 1;
    d.survivalNum = highest;
    d.isNewSurvivalRecord = raised;
    d.currentSurNum = highest;
    return d;
}
// The seconds travel in currentScore, the field that holds points in the endless modes.
GameOverData challenge(int type, double seconds) {
    GameOverData d;
    d.type = type;
    d.rankinx = type == 11 ? 3 : 4;
    d.currentScore = seconds;
    return d;
}
GameOverData noBoard(int type) {
    GameOverData d;
    d.type = type;
    return d;
}
// Ten seconds as the head bar counts them: a thousand steps of 0.01 s.
double tenSecondsCounted() {
    // 0.01 has no exact binary form, so the thousand additions gather a small error and the sum is
    // not exactly 10.
    double t = 0;
    for (int i = 0; i < 1000; ++i) t += 0.01;
    return t;
}

const Upload kTotal{"0004", 5000};
const Upload kCombo{"0003", 42};

TEST_F(ScoreUploadTest, BoardValueAndOrderByLeaderboardCode) {
    // The value 7 expected for this board is the levelindex of 8 from SetUp less one; the rankinx
    // set here happens to be 7 too.
    GameOverData level = noBoard(13);
    level.rankinx = 7;
    struct Case {
        const char* name;
        GameOverData data;
        bool comboPending;
        Uploads want;
    };
    // The pairs sit on both sides of each limit: survival level 1 sends no board entry but level 4
    // does, and a master score of 99 is held back while 100 goes up. Times are sent in hundredths,
    // so 12.5 s becomes 1250.
    const std::vector<Case> cases = {
        {"survival level 1 held first time", survival(1, true), true, {kTotal, kCombo}},
        {"survival level 4 held, highest was 3", survival(4, true), false, {{"0001", 4}, kTotal}},
        {"survival held below the highest", survival(4, false), false, {kTotal}},
        {"classic master 99", endless(99, 2), false, {kTotal}},
        {"classic master 100", endless(100, 2), true, {{"0002", 100}, kTotal, kCombo}},
        {"shoot master without a best", endless(500, 9), false, {kTotal}},
        {"survival challenge 12.5 s", challenge(11, 12.5), false, {{"0005", 1250}, kTotal}},
        {"survival challenge of counted steps", challenge(11, tenSecondsCounted()), false, {{"0005", 1000}, kTotal}},
        {"mix challenge keeps its own board", challenge(12, 42.5), false, {{"0007", 4250}, kTotal}},
        {"lost level with 7 passed", level, false, {{"0006", 7}, kTotal}},
        {"music has no board", noBoard(3), true, {kTotal, kCombo}},
        {"unknown code", endless(900, 5), false, {kTotal}},
    };
    for (const Case& c : cases) {
        ScoreUpload up = ScoreUpload::choose(c.data);
        EXPECT_EQ(up.uploads(c.comboPending), c.want) << c.name;
        // The mode's own entry comes before the total, so a list that starts with anything but
        // kTotal must go with needUpdateScore set.
        const bool boardFirst = !c.want.empty() && c.want.front() != kTotal;
        EXPECT_EQ(up.needUpdateScore, boardFirst) << c.name;
    }
}

TEST_F(ScoreUploadTest, ATimeGoesUpAsWholeHundredths) {
    EXPECT_NE(tenSecondsCounted() * 100, 1000.0) << "the sum of steps is not exact";
    // The values ask for rounding, not cutting off: 59.999 s is 5999.9 hundredths and must give
    // 6000, as 5999 would be 0.9 away and miss the 0.5 tolerance.
    for (double seconds : {tenSecondsCounted(), 0.004, 0.005, 59.999, 123.456}) {
        double value = ScoreUpload::choose(challenge(11, seconds)).upScore;
        EXPECT_EQ(value, std::round(value)) << seconds;
        EXPECT_NEAR(value, seconds * 100, 0.5) << seconds;
    }
}

TEST_F(ScoreUploadTest, ABoardWithoutItsIdIsSkipped) {
    GameIDTable.clear();  // no id file
    // The total and the combo take their ids from the same table, so they drop out together with
    // the master board even though the combo is pending.
    EXPECT_EQ(ScoreUpload::choose(endless(500, 2)).uploads(true), Uploads{});
    ScoreUpload master = ScoreUpload::choose(endless(500, 2));
    EXPECT_FALSE(master.needUpdateScore) << "no login card for a board that has no id";
    EXPECT_EQ(ScoreUpload::choose(challenge(11, 3)).uploads(true), (Uploads{{"0005", 300}}));
}

TEST_F(ScoreUploadTest, TheLevelsBoardReadsTheFrontierWhenChosen) {
    GameOverData level = noBoard(13);
    level.rankinx = 7;
    // rankinx stays at 7 through the loop, so the expected 0, 7 and 60 can come from levelindex
    // alone.
    for (int64_t index : {1, 8, 61}) {
        GameData.set(gd::levelindex, index);
        EXPECT_EQ(ScoreUpload::choose(level).upScore, double(index - 1));
    }
    // A tampered frontier at the bottom of a whole number does not wrap round to the top.
    GameData.set(gd::levelindex, std::numeric_limits<int64_t>::min());
    // Taking one from the lowest int64_t would overflow, so the value must stay at that lowest
    // number.
    EXPECT_EQ(ScoreUpload::choose(level).upScore, double(std::numeric_limits<int64_t>::min()));
}

TEST_F(ScoreUploadTest, OnlyExactlyFalseIsLoggedOut) {
    using After = ScoreUpload::AfterLogin;
    // A score of 100 with rankinx 2 has a board to send and rankinx 9 has none; the two differ
    // solely when the player is logged out.
    ScoreUpload due = ScoreUpload::choose(endless(100, 2));
    ScoreUpload none = ScoreUpload::choose(endless(100, 9));
    struct Case {
        std::string answer;
        After due, none;
    };
    // The comparison is exact: other case or a trailing space already counts as logged in and
    // leads to Upload, with or without a board due.
    const std::vector<Case> cases = {{"false", After::Prompt, After::Nothing},
                                     {"true", After::Upload, After::Upload},
                                     {"", After::Upload, After::Upload},
                                     {"FALSE", After::Upload, After::Upload},
                                     {"false ", After::Upload, After::Upload}};
    for (const Case& c : cases) {
        EXPECT_EQ(due.afterLoginAnswer(c.answer), c.due) << "'" << c.answer << "'";
        EXPECT_EQ(none.afterLoginAnswer(c.answer), c.none) << "'" << c.answer << "'";
    }
    EXPECT_TRUE(ScoreUpload::waitsForLogin("android"));
    EXPECT_FALSE(ScoreUpload::waitsForLogin("ios"));
    EXPECT_FALSE(ScoreUpload::waitsForLogin("mac"));
}

TEST_F(ScoreUploadTest, PromptTextByCode) {
    localizeTable.assign({{"upload_score_1", "level %d"},
                          {"upload_score_2", "score %d"},
                          {"upload_score_3", "time %.2f"},
                          {"upload_score_4", "levels %d"}});
    GameOverData level = noBoard(13);
    level.rankinx = 7;
    EXPECT_EQ(ScoreUpload::choose(survival(4, true)).promptText(), "level 4");
    EXPECT_EQ(ScoreUpload::choose(endless(120, 2)).promptText(), "score 120");
    EXPECT_EQ(ScoreUpload::choose(challenge(11, 12.5)).promptText(), "time 12.50");
    EXPECT_EQ(ScoreUpload::choose(challenge(12, 7.25)).promptText(), "time 7.25");
    EXPECT_EQ(ScoreUpload::choose(level).promptText(), "levels 7");
    // The first placeholder takes the value and the rest stays as plain text. Given to printf, the
    // same text would read arguments that were never passed, and %n would write to memory.
    localizeTable.assign({{"upload_score_2", "%s %d %s %n"}});
    EXPECT_EQ(ScoreUpload::choose(endless(120, 2)).promptText(), "120 %d %s %n") << "a text is never a printf format";
}

}  // namespace
