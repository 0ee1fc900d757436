/*
 * Checks how ResultPanel::make turns the record of a finished game into titles, numbers, share
 * values, marks and the routes of the replay and menu buttons. The fixture fills the global text
 * table and stored game data, which the panel reads besides the record, and clears them around
 * each test. Tables of cases then run through make(), and check() compares the parts shared by all
 * game types. Music percentages, their colours and the unlocking of the next song are also tested
 * directly through static functions.
 */
#include <gtest/gtest.h>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/views/GameOverData.h"
#include "app/views/ResultPanel.h"

using Route = ResultPanel::Route;

namespace {

// Gives each test the same short formats and distinct stored numbers, so a text such as "combo 17"
// shows which value went into it. Tests that need other stored values set them before calling the
// panel.
class ResultPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        // The formats must match the type of the value put in: %d for whole numbers and %.2f for
        // the challenge times. Titles are compared by key, so they need no entry.
        localizeTable.assign({{"common_best_title", "best %d"},
                              {"endless_max_combo", "combo %d"},
                              {"mode_survival_record_day", "passed %d"},
                              {"mode_challenge_record_day", "record %.2f"},
                              {"music_good", "hit %d"},
                              {"music_error", "missed %d"},
                              {"level_gameover_try", "tries %d"}});
        GameData.set(gd::comboScore, 17);
        // The replay level of survival is taken from this stored number, not from the record: 5
        // passed leads to level 6.
        GameData.setSurvivalNumber(5);
        GameData.set(gd::bestChallengeScore, 42.5);
        GameData.set(gd::bestMixScore, 30.25);
    }
    void TearDown() override { resetGlobals(); }
};

// Without a success value the game has no won or lost ending, as in the classic cases.
GameOverData record(int type, double current, double total, std::optional<bool> success = std::nullopt) {
    GameOverData d;
    d.type = type;
    d.currentScore = current;
    d.totalScore = total;
    d.success = success;
    return d;
}
// The scores are fractions to show the rounding: 80.4 becomes 80 and 120.6 becomes 121.
// headbarTime is the big text only when the level was lost.
GameOverData survival(int played, bool held, int passed, bool raised) {
    GameOverData d = record(2, 80.4, 120.6, held);
    d.currentSurNum = played;
    d.survivalNum = passed;
    d.isNewSurvivalRecord = raised;
    d.headbarTime = "12.3 s";
    return d;
}

// What check() compares. countTo is set when the big number counts up from the "0" or "0%" in
// bigText; when it is empty, bigText is already final. An empty line1 or menuGame means that the
// panel has none.
struct Expect {
    std::string title;
    std::string bigText;
    std::optional<int64_t> countTo;
    std::optional<std::string> line1;
    std::string line2;
    ResultPanel::Share share;
    Route replay;
    std::optional<Route> menuGame;
};

void check(const ResultPanel& p, const Expect& e, const std::string& name) {
    EXPECT_EQ(p.titleKey, e.title) << name;
    EXPECT_EQ(p.bigText, e.bigText) << name;
    EXPECT_EQ(p.countTo, e.countTo) << name;
    // Reduces the optional line to an optional text, so a missing line and an empty text remain
    // different results.
    EXPECT_EQ(p.line1 ? std::optional<std::string>(p.line1->text) : std::nullopt, e.line1) << name;
    EXPECT_EQ(p.line2.text, e.line2) << name;
    EXPECT_EQ(p.share.mode, e.share.mode) << name;
    EXPECT_EQ(p.share.value, e.share.value) << name;
    EXPECT_EQ(p.replay.type, e.replay.type) << name;
    EXPECT_EQ(p.replay.level, e.replay.level) << name;
    EXPECT_EQ(p.menuGame.has_value(), e.menuGame.has_value()) << name;
    // Reading an empty optional is undefined, so the members are compared only if both sides have
    // a route; the line above reports a mismatch.
    if (p.menuGame && e.menuGame) {
        EXPECT_EQ(p.menuGame->type, e.menuGame->type) << name;
        EXPECT_EQ(p.menuGame->level, e.menuGame->level) << name;
    }
}

TEST_F(ResultPanelTest, TextsNumbersAndRoutesByType) {
    struct Case {
        const char* name;
        GameOverData data;
        int shown;
        Expect want;
    };
    // Survival 6 held shows "passed 6" from the record, yet replays level 6, because the stored
    // number is still 5. A lost level 12 rounds 40.6 to "41%" and replays 12; a won one goes on to
    // 13. Level 60 has no successor, so it replays itself under a title of its own. The challenge
    // times are rounded only for display: 3.456 reads "3.46s" but is shared unrounded.
    const std::vector<Case> cases = {
        {"classic", record(1, 149, 300.4), 1,
         {"common_gameover_title", "0", 149, "best 300", "combo 17", {1, 149}, {1, {}}, {}}},
        {"classic score 0", record(1, 0, 0), 1, {"common_gameover_title", "0", 0, "best 0", "combo 17", {1, 0}, {1, {}}, {}}},
        {"shoot", record(7, 20, 40), 7, {"common_gameover_title", "0", 20, "best 40", "combo 17", {7, 20}, {7, {}}, {}}},
        {"ice", record(10, 20, 40), 10, {"common_gameover_title", "0", 20, "best 40", "combo 17", {10, 20}, {10, {}}, {}}},
        {"survival 6 held", survival(6, true, 6, true), 2,
         {"common_complete_title", "0", 80, "best 121", "passed 6", {2, 6}, {2, 6}, {}}},
        {"survival 6 lost", survival(6, false, 5, false), 2,
         {"common_dead_title", "12.3 s", {}, {}, "passed 5", {2, 5}, {2, 6}, {}}},
        {"survival challenge", record(11, 42.5, 40, false), 11,
         {"common_challenge_title", "42.50s", {}, {}, "record 42.50", {11, 42.5}, {11, {}}, {}}},
        {"mix challenge", record(12, 3.456, 30.25, false), 12,
         {"common_challenge_title", "3.46s", {}, {}, "record 30.25", {12, 3.456}, {12, {}}, {}}},
        {"level 12 lost", record(13, 12, 40.6, false), 13,
         {"level_gameover_fail", "41%", {}, "Level 12", "tries 0", {13, 12}, {13, 12}, Route{13, -1}}},
        {"level 12 won", record(13, 12, 100, true), 13,
         {"level_gameover_success", "100%", {}, "Level 12", "tries 0", {13, 12}, {13, 13}, Route{13, -1}}},
        {"level 60 won", record(13, 60, 100, true), 13,
         {"level_gameover_thank", "100%", {}, "Level 60", "tries 0", {13, 60}, {13, 60}, Route{13, -1}}},
    };
    for (const Case& c : cases) check(ResultPanel::make(c.data, c.shown, 0, 0), c.want, c.name);
}

TEST_F(ResultPanelTest, MusicPercentageUnlockAndReplay) {
    // For music the two scores are the notes hit and missed, here 50 and 0. The third argument of
    // make() is the number of notes in the song, and the last becomes the replay level.
    GameOverData all = record(3, 50, 0, true);
    all.whichMusic = 1;
    ResultPanel p = ResultPanel::make(all, 3, 50, 1);
    check(p, {"music_success", "0%", 100, "hit 50", "missed 0", {3, 100}, {3, 1}, {}}, "all notes");
    EXPECT_TRUE(p.percent);

    GameOverData some = record(3, 29, 21, true);
    some.whichMusic = 1;
    // 29 / 50 * 100 comes out just under 58 in a double and is cut off, not rounded, so the count
    // ends at 57.
    check(ResultPanel::make(some, 3, 50, 0), {"music_success", "0%", 57, "hit 29", "missed 21", {3, 57}, {3, 0}, {}},
          "29 of 50 is just below 58");
    GameOverData died = record(3, 10, 2, false);
    died.whichMusic = 1;
    // The success flag alone decides this title, not the percentage.
    EXPECT_EQ(ResultPanel::make(died, 3, 50, 0).titleKey, "music_fail");
}

TEST_F(ResultPanelTest, MusicPercentInDoublePrecisionAndItsColours) {
    EXPECT_EQ(ResultPanel::musicPercent(29, 50), 57);
    EXPECT_EQ(ResultPanel::musicPercent(50, 50), 100);
    EXPECT_EQ(ResultPanel::musicPercent(0, 50), 0);
    // A length of 0 must give 0 instead of a division by zero.
    EXPECT_EQ(ResultPanel::musicPercent(3, 0), 0) << "a song number with no song";
    // Each band is tested at both ends: no colour up to 59, then 60 to 79, 80 to 89 and 90 to 100.
    const std::vector<std::pair<int, std::optional<eng::Color3B>>> colours = {
        {0, std::nullopt},       {59, std::nullopt},         {60, eng::Color3B{211, 160, 211}},
        {79, eng::Color3B{211, 160, 211}}, {80, eng::Color3B{186, 85, 211}}, {89, eng::Color3B{186, 85, 211}},
        {90, eng::Color3B{148, 0, 211}},   {100, eng::Color3B{148, 0, 211}}};
    for (const auto& [value, colour] : colours) EXPECT_EQ(ResultPanel::percentColor(value), colour) << value;
}

TEST_F(ResultPanelTest, TheNextSongUnlocksOnlyFromTheNewestSongWithoutAMiss) {
    struct Case {
        double hit;
        int length;
        int64_t defaultSong, unlocked;
        bool want;
    };
    // Only a full hit count on the newest unlocked song counts. One miss (49 of 50) or an older
    // song (1 while 2 is unlocked) fails, and so does 0 of 0, although its numbers match.
    const std::vector<Case> cases = {{50, 50, 2, 2, true}, {49, 50, 2, 2, false}, {50, 50, 1, 2, false},
                                     {0, 0, 1, 1, false}};
    for (const Case& c : cases) {
        // The function takes the song numbers from the stored data, so they are set before each
        // call.
        GameData.set(gd::defaultSong, c.defaultSong);
        GameData.set(gd::unlockMusic, c.unlocked);
        EXPECT_EQ(ResultPanel::unlocksNextSong(c.hit, c.length), c.want) << c.hit << "/" << c.length;
    }
}

TEST_F(ResultPanelTest, RatingCardMarksAndSounds) {
    struct Case {
        const char* name;
        GameOverData data;
        int shown;
        bool rating, newRecord, newSurvival, successSound, adverts;
    };
    // These records all carry isNewRecord, but the mark appears only for classic, the mix
    // challenge and the survival level that was held. A won level and a lost survival level do not
    // show it.
    GameOverData best = record(1, 150, 150);
    best.isNewRecord = true;
    GameOverData newMix = record(12, 50, 30, false);
    newMix.isNewRecord = true;
    GameOverData levelFirst = record(13, 5, 100, true);
    levelFirst.isNewRecord = true;
    GameOverData survivalBest = survival(2, true, 2, true);
    survivalBest.isNewRecord = true;
    GameOverData survivalLostBest = survival(2, false, 1, false);
    survivalLostBest.isNewRecord = true;
    GameOverData music = record(3, 150, 0, true);
    music.whichMusic = 1;
    // A score of 149 gets no rating card, while 150 and 151 do. The score alone is not enough: the
    // survival challenge gets none even at 900. Adverts are left out after a held survival level,
    // a won level and a song played to its end. That song gets no success sound, though its
    // success flag is true.
    const std::vector<Case> cases = {
        {"classic 149", record(1, 149, 200), 1, false, false, false, false, true},
        {"classic 150 new best", best, 1, true, true, false, false, true},
        {"mirror 151", record(9, 151, 200), 9, true, false, false, false, true},
        {"music 150 ended", music, 3, true, false, false, false, false},
        {"survival 1 held first time", survival(1, true, 1, true), 2, false, false, true, true, false},
        {"survival 2 held, new best", survivalBest, 2, true, true, true, true, false},
        {"survival 2 lost with a level best", survivalLostBest, 2, false, false, false, false, true},
        {"survival challenge 900 s", record(11, 900, 40, false), 11, false, false, false, false, true},
        {"mix challenge new best", newMix, 12, false, true, false, false, true},
        {"level won for the first time", levelFirst, 13, false, false, false, true, false},
        {"level lost", record(13, 5, 50, false), 13, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        // 200 is the song length and matters to the music case, where 150 hits are 75 percent.
        ResultPanel p = ResultPanel::make(c.data, c.shown, 200, 0);
        EXPECT_EQ(p.ratingCard, c.rating) << c.name;
        EXPECT_EQ(p.newRecordMark, c.newRecord) << c.name;
        EXPECT_EQ(p.newSurvivalMark, c.newSurvival) << c.name;
        EXPECT_EQ(p.successSound, c.successSound) << c.name;
        EXPECT_EQ(p.showAdverts, c.adverts) << c.name;
    }
    // The same level both ways: only the lost one gets the try again labels.
    EXPECT_TRUE(ResultPanel::make(survival(6, false, 5, false), 2, 0, 0).tryAgainLabels);
    EXPECT_FALSE(ResultPanel::make(survival(6, true, 6, true), 2, 0, 0).tryAgainLabels);
}

}  // namespace

namespace {

TEST_F(ResultPanelTest, SurvivalReplayIsTheFirstLevelNotYetPassed) {
    // The expected level is always the stored number plus one. Holding the old level 3 with 9
    // already passed leads to 10, not 4, and losing level 6 with 5 passed leads back to 6.
    for (auto [passed, played, held, want] : {std::tuple{6, 6, true, 7}, {5, 6, false, 6}, {9, 3, true, 10}}) {
        GameData.setSurvivalNumber(passed);
        ResultPanel p = ResultPanel::make(survival(played, held, passed, false), 2, 0, 0);
        EXPECT_EQ(p.replay.level, want) << played;
    }
}

}  // namespace
