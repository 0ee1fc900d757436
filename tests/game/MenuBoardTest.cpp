/*
 * Drives the main menu board as a player would, from a saved record to the scene, save file,
 * sounds and native calls that a tap leads to. Most tests start the app with a chosen record, wait
 * for the buttons to slide in, tap, and then read the result from the board, GameData or the saved
 * file. The lifetime total decides which buttons are locked, so tests pick it to open just what
 * they need. Waits matter throughout, because buttons that are still moving don't react, and
 * recorded calls and sounds are emptied before the step under test.
 */
#include <limits>

#include "app/GameDataFields.h"
#include "app/ui/LockRemind.h"
#include "app/ui/MenuButton.h"
#include "app/ui/MoRenMenuButton.h"
#include "app/ui/ShopLayer.h"
#include "app/views/SurvivalTable.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "game/MenuFixture.h"
#include "game/SaveCutter.h"

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

class MenuBoardTest : public MenuFixture {
protected:
    // The menu of a player with this lifetime total, its buttons slid in, on a day already checked.
    void startWithTotal(int64_t total, json more = json::object()) {
        // The stored unlockIndex stops at 5 although the ladder reaches 6, so a total of 20000 is
        // saved with 5. dailyTime carries the same day stamp that the rating tests expect to be
        // written.
        json record = {{"allTotalScore", total}, {"dailyTime", 20261226},
                       {"unlockIndex", std::min<int64_t>(MenuBoard::unlockLevelFor(total), 5)}};
        // The extra keys go in last, so a test can replace a default as well as add to the record.
        record.update(more);
        start(record);
        // The wait lets the main buttons reach their rows, and the discarded calls() result drops
        // the native calls made during start-up.
        wait(1.3);
        calls();
    }
    // Toggles the endless sub-menu, so a second call closes it. The 0.7 s wait outlasts the 0.6 s
    // during which the button is disabled.
    void openEndless() {
        tap(board()->nomalBtn);
        wait(0.7);
    }
    void openSurvival() {
        tap(board()->survivalBtn);
        wait(0.7);
    }
    // Gives the reminder added last, or null when none is on the board, so it also serves to check
    // that one has gone.
    LockRemind* reminder() const {
        auto all = boardChildren<LockRemind>();
        return all.empty() ? nullptr : all.back();
    }
};

TEST(MenuLadder, CountsTheThresholdsTheTotalHasReached) {
    struct Case {
        int64_t total;
        // Each threshold is tested on both sides, since it belongs to the level it opens: 499
        // gives 0 and 500 gives 1. Above 20000 the level stays at 6.
        int level;
    } cases[] = {{0, 0},    {499, 0},  {500, 1},   {1499, 1},  {1500, 2},  {2999, 2},   {3000, 3},
                 {4999, 3}, {5000, 4}, {9999, 4},  {10000, 5}, {19999, 5}, {20000, 6}, {5000000, 6}};
    for (const Case& c : cases) EXPECT_EQ(MenuBoard::unlockLevelFor(c.total), c.level) << c.total;
}

TEST(MenuLadder, TheReminderNamesTheThresholdOfEachLevel) {
    // Levels 0 and 7 lie just outside the ladder and give 0 instead of a threshold.
    const int64_t expected[] = {0, 500, 1500, 3000, 5000, 10000, 20000, 0};
    for (int level = 0; level <= 7; ++level) EXPECT_EQ(LockRemind::thresholdFor(level), expected[level]) << level;
}

TEST_F(MenuBoardTest, LocksFollowTheLadderWhenTheBoardIsBuilt) {
    struct Case {
        int64_t total;
        // Each flag is true while that button is locked. The buttons open in this order, one per
        // ladder level from 1 to 5, so 5000 points (level 4) leave only survival locked.
        bool lightning, ice, mirror, shoot, survival;
    } cases[] = {
        {499, true, true, true, true, true},      {500, false, true, true, true, true},
        {1500, false, false, true, true, true},   {4999, false, false, false, true, true},
        {5000, false, false, false, false, true}, {10000, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        startWithTotal(c.total);
        MenuBoard* b = board();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->linghtButton->isLocked(), c.lightning) << c.total;
        EXPECT_EQ(b->iceButton->isLocked(), c.ice) << c.total;
        EXPECT_EQ(b->mirrorButton->isLocked(), c.mirror) << c.total;
        EXPECT_EQ(b->shootBtn->isLocked(), c.shoot) << c.total;
        EXPECT_EQ(b->survivalBtn->isLocked(), c.survival) << c.total;
        EXPECT_FALSE(b->nomalBtn->isLocked());
        EXPECT_FALSE(b->musicBtn->isLocked());
        EXPECT_FALSE(b->nomalButton->isLocked());
        h.stop();
    }
}

TEST_F(MenuBoardTest, TheMainButtonsSlideInToTheirRows) {
    start(json{{"dailyTime", 20261226}});
    MenuBoard* b = board();
    // Before sliding in, a button stands 640 to one side of its final x of 320, at -320 or 960.
    // The absolute value accepts either side.
    EXPECT_EQ(std::abs(b->nomalBtn->getPositionX() - 320), 640);
    wait(1.3);
    const float rows[] = {630, 490, 350, 210};
    MenuButton* buttons[] = {b->nomalBtn, b->shootBtn, b->survivalBtn, b->musicBtn};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buttons[i]->getPosition(), eng::Vec2(320, rows[i])) << i;
}

TEST_F(MenuBoardTest, ALockedTapShowsTheReminderWithItsThresholdAndStartsNothing) {
    // 4999 is one point short of the shoot button's threshold, so the tap has to show 5000 and not
    // the next step of the ladder.
    startWithTotal(4999);
    tap(board()->shootBtn);
    LockRemind* remind = reminder();
    ASSERT_TRUE(remind);
    EXPECT_EQ(remind->getLocalZOrder(), 1000);
    EXPECT_EQ(remind->text()->getString(), "Reach 5000 total points to unlock");
    wait(1);
    // If a scene change had begun, the menu's scene would no longer be the running one after a
    // second.
    EXPECT_EQ(scene(), eng::Director::getInstance().getRunningScene());
    EXPECT_FALSE(game());
    EXPECT_EQ(remind->bar()->getContentSize().height, LockRemind::kFullHeight);
    wait(2);
    EXPECT_FALSE(reminder()) << "the reminder removes itself";

    startWithTotal(499);
    openEndless();
    tap(board()->linghtButton);
    ASSERT_TRUE(reminder());
    EXPECT_EQ(reminder()->text()->getString(), "Reach 500 total points to unlock");
    wait(0.1);
    EXPECT_FALSE(game());
}

TEST_F(MenuBoardTest, TheReminderGrowsHoldsItsTextAndShrinksAway) {
    startWithTotal(0);
    board()->showLockRemind(4);
    LockRemind* remind = reminder();
    ASSERT_TRUE(remind);
    // The reminder removes itself at the end, so this pointer keeps it alive for the last check of
    // its parent.
    eng::Ptr<LockRemind> held(remind);
    EXPECT_EQ(remind->bar()->getContentSize().height, 10);
    EXPECT_EQ(remind->text()->getOpacity(), 1);
    // The bar grows by 8 a frame from 10: after 13 frames it is 10 + 13 * 8 = 114. The 14th step
    // would make 122 and is cut to the full height of 120.
    h.frames(13);
    EXPECT_EQ(remind->bar()->getContentSize().height, 114);
    h.frames(1);
    EXPECT_EQ(remind->bar()->getContentSize().height, 120);
    // The two waits bracket the hold: the bar is still at rest after 0.95 s and already shrinking
    // 0.1 s later.
    wait(0.95);
    EXPECT_FALSE(remind->shrinking());
    EXPECT_EQ(remind->text()->getOpacity(), 255);
    wait(0.1);
    EXPECT_TRUE(remind->shrinking());
    h.frames(12);
    EXPECT_FALSE(remind->getParent());
}

// One button and the arguments its tap must hand to the game scene. An empty type means that the
// button sends no code, and an empty level that it sends none, which is not the same as sending 0
// or -1.
struct Route {
    const char* name;
    std::optional<int> type, level;
};

TEST_F(MenuBoardTest, EveryOpenRouteEntersTheGameSceneWithItsArguments) {
    // A total of 20000 unlocks everything, so no route is stopped by a lock. The app is started
    // again for each route because the tap leaves the menu.
    const Route endless[] = {{"nomalButton", std::nullopt, std::nullopt},
                             {"linghtButton", 8, std::nullopt},
                             {"iceButton", 10, std::nullopt},
                             {"mirrorButton", 9, std::nullopt}};
    for (const Route& r : endless) {
        startWithTotal(20000);
        openEndless();
        tap(board()->getChildByName(r.name));
        ASSERT_TRUE(game()) << r.name;
        EXPECT_EQ(game()->gameType(), r.type.value_or(1)) << r.name;  // no code plays classic
        EXPECT_EQ(game()->survivalLevel(), r.level) << r.name;
        h.stop();
    }
    // The first button's level is worked out from the record: nothing has been passed, so it
    // starts level 1. The other values are fixed for their buttons.
    const Route survival[] = {{"surivialSubButton1", 2, 1},
                              {"surivialSubButton2", 11, std::nullopt},
                              {"surivialSubButton3", 13, -1},
                              {"surivialSubButton4", 4, 0}};
    for (const Route& r : survival) {
        startWithTotal(20000);
        openSurvival();
        tap(board()->getChildByName(r.name));
        ASSERT_TRUE(game()) << r.name;
        EXPECT_EQ(game()->gameType(), r.type.value_or(1)) << r.name;  // no code plays classic
        EXPECT_EQ(game()->survivalLevel(), r.level) << r.name;
        h.stop();
    }
    // These two sit on the main board, so no sub-menu is opened first.
    const Route main[] = {{"shootBtn", 7, std::nullopt}, {"musicBtn", 15, 0}};
    for (const Route& r : main) {
        startWithTotal(20000);
        tap(board()->getChildByName(r.name));
        ASSERT_TRUE(game()) << r.name;
        EXPECT_EQ(game()->gameType(), r.type.value_or(1)) << r.name;  // no code plays classic
        EXPECT_EQ(game()->survivalLevel(), r.level) << r.name;
        h.stop();
    }
}

TEST_F(MenuBoardTest, TheSurvivalLevelButtonStartsTheLevelAfterTheRecordReadAtTheTap) {
    startWithTotal(10000, json{{"survivalScore", {{"number", 4}, {"score", json::array()}}}});
    EXPECT_EQ(board()->survivalBtn->subtitle()->getString(), "Best: level 4");
    openSurvival();
    // The record changes from 4 to 7 after the board was built with "level 4" in its subtitle.
    // Starting level 8 and not 5 shows that the number is read at the tap.
    GameData.setSurvivalNumber(7);
    tap(board()->surivialSubButtons[0]);
    ASSERT_TRUE(game());
    EXPECT_EQ(game()->gameType(), 2);
    EXPECT_EQ(game()->survivalLevel(), 8);
}

// A restore or a tampered file can put the highest level passed anywhere: the button starts a
// level that exists.
TEST_F(MenuBoardTest, TheSurvivalLevelButtonStartsALevelThatExistsWhateverTheRecordSays) {
    // The result stays between 1 and kLastLevel. One below the last level is the ordinary step to
    // the next, the last level repeats itself, and -5 gives 1. The largest int64_t is here because
    // adding one before limiting it would overflow.
    struct Case {
        int64_t passed;
        int level;
    } cases[] = {{2147483647, SurvivalTable::kLastLevel},
                 {std::numeric_limits<int64_t>::max(), SurvivalTable::kLastLevel},
                 {SurvivalTable::kLastLevel, SurvivalTable::kLastLevel},
                 {SurvivalTable::kLastLevel - 1, SurvivalTable::kLastLevel},
                 {-5, 1},
                 {std::numeric_limits<int64_t>::min(), 1}};
    for (const Case& c : cases) {
        startWithTotal(10000);
        openSurvival();
        GameData.setSurvivalNumber(c.passed);
        tap(board()->surivialSubButtons[0]);
        ASSERT_TRUE(game()) << c.passed;
        EXPECT_EQ(game()->survivalLevel(), c.level) << c.passed;
        h.stop();
    }
}

// The count is read back from the label's text. An empty text counts as 0 and becomes "1", and the
// largest int64_t stays as it is, since one more would overflow.
TEST(MenuCounters, ACountUpAtTheTopStaysAtTheTop) {
    struct Case {
        const char* shown;
        const char* after;
    } cases[] = {{"41", "42"}, {"9223372036854775807", "9223372036854775807"}, {"", "1"}};
    for (const Case& c : cases) {
        auto label = eng::Label::createWithSystemFont(c.shown, 20);
        MenuBoard::addOneTo(*label);
        EXPECT_EQ(label->getString(), c.after) << c.shown;
    }
}

TEST_F(MenuBoardTest, SubButtonsStopTheMusicAndTheEndlessButtonSendsItsEvent) {
    h.dir.write("res/music/track.wav", gametest::tinyWav());
    startWithTotal(0);
    h.platform().audio().playMusic("music/track.wav");
    h.sounds();
    tap(board()->nomalBtn);
    // startWithTotal emptied the call list, so this event can only come from the tap that opened
    // the sub-menu.
    EXPECT_EQ(calls(), json{gametest::androidCall("updateEventData", {"mode_hint_01"})});
    wait(0.7);
    // Drops the sounds made while the sub-menu opened, so the stop found below belongs to the tap
    // on the sub-button.
    h.sounds();
    tap(board()->nomalButton);
    Lines ops = h.sounds();
    EXPECT_NE(std::find(ops.begin(), ops.end(), "stop music/track.wav"), ops.end());
    EXPECT_NE(std::find(ops.begin(), ops.end(), "effect sound/drum.mp3"), ops.end()) << "the press sound";
}

TEST_F(MenuBoardTest, ASubMenuCannotBeToggledWhileItMoves) {
    startWithTotal(0);
    MenuBoard* b = board();
    tap(b->nomalBtn);
    // If this tap were taken, it would close the menu again and submode_show would be false below.
    tap(b->nomalBtn);  // within 0.6 s: the endless button is disabled
    wait(0.7);
    EXPECT_TRUE(b->submode_show);
    // Opening the endless menu pushes the rows below it down by 130, here from 490 to 360, and
    // closing it brings them back.
    EXPECT_EQ(b->shootBtn->getPositionY(), 360);
    tap(b->nomalBtn);
    wait(0.7);
    EXPECT_FALSE(b->submode_show);
    EXPECT_EQ(b->shootBtn->getPositionY(), 490);
    EXPECT_EQ(b->nomalButton->getPositionX(), -140) << "put back off the left edge";
}

TEST_F(MenuBoardTest, BothSubMenusOpenKeepTheirRowsApart) {
    startWithTotal(10000);
    MenuBoard* b = board();
    // Survival is opened first, so the endless menu must also move sub-buttons that are already
    // out. The shifts add up: survival goes from 350 to 220, its sub-buttons from 220 to 90, and
    // music, below both menus, from 210 by twice 130 to -50.
    openSurvival();
    openEndless();
    const float xs[] = {80, 240, 400, 560};
    const char* endless[] = {"nomalButton", "linghtButton", "iceButton", "mirrorButton"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b->surivialSubButtons[size_t(i)]->getPosition(), eng::Vec2(xs[i], 90)) << i;
        EXPECT_EQ(b->getChildByName(endless[i])->getPosition(), eng::Vec2(xs[i], 500)) << i;
    }
    EXPECT_EQ(b->shootBtn->getPositionY(), 360);
    EXPECT_EQ(b->survivalBtn->getPositionY(), 220);
    EXPECT_EQ(b->musicBtn->getPositionY(), -50);
    // Closing the endless menu takes back only its own 130: the survival sub-buttons return to 220
    // and music to 80, still lowered by the open survival menu.
    openEndless();  // close it again
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b->surivialSubButtons[size_t(i)]->getPositionY(), 220) << i;
    EXPECT_EQ(b->musicBtn->getPositionY(), 80);
}

TEST_F(MenuBoardTest, TheSoundBoxSetsEffectsAndMusicTogether) {
    h.dir.write("res/music/track.wav", gametest::tinyWav());
    startWithTotal(0);
    // A track has to be playing, or there would be nothing for the box to pause.
    h.app->playMusic("music/track.wav", true);
    eng::CheckBox* box = board()->soundCheckBox;
    EXPECT_TRUE(box->isSelected());
    h.sounds();
    tap(box);
    EXPECT_EQ(GameData.get(gd::soundState), "off");
    EXPECT_EQ(GameData.get(gd::musicState), "off");
    // Memory and the saved file are checked separately, since a setting that never reached the
    // file would be lost at the next start.
    EXPECT_EQ(saved()["soundState"], "off");
    EXPECT_EQ(saved()["musicState"], "off");
    Lines off = h.sounds();
    EXPECT_NE(std::find(off.begin(), off.end(), "pause"), off.end());
    EXPECT_EQ(std::find(off.begin(), off.end(), "effect sound/beep29.mp3"), off.end()) << "no beep when turned off";
    tap(box);
    EXPECT_EQ(saved()["soundState"], "on");
    EXPECT_EQ(saved()["musicState"], "on");
    Lines on = h.sounds();
    EXPECT_NE(std::find(on.begin(), on.end(), "effect sound/beep29.mp3"), on.end());
}

TEST_F(MenuBoardTest, RatingGrantsOneLifeOnTheFirstTapOfADay) {
    // The last granted life is stamped with an earlier day, so the first tap raises 3 to 4 and
    // writes today's stamp. The second tap finds that stamp and leaves the count at 4, yet still
    // opens the review page.
    startWithTotal(0, json{{"aliveCount", 3}, {"aliveDailyTime", 20251231}});
    tap(board()->evaluateBottomBtn);
    EXPECT_EQ(GameData.get(gd::aliveCount), 4);
    EXPECT_EQ(saved()["aliveDailyTime"], 20261226);
    EXPECT_EQ(saved()["aliveCount"], 4);
    EXPECT_EQ(board()->lifeLabel->getString(), "4");
    json first = calls();
    EXPECT_EQ(first, json{gametest::androidCall("showEvaluationView", {1})});
    // The stand-in's review page covers the screen; the second tap goes to the board directly.
    tapAt({320, 480});
    wait(0.1);
    tap(board()->evaluateBottomBtn);
    EXPECT_EQ(GameData.get(gd::aliveCount), 4);
    EXPECT_EQ(board()->lifeLabel->getString(), "4");
    EXPECT_EQ(calls(), json{gametest::androidCall("showEvaluationView", {1})});
}

// A program stopped right after any save of the first rating (the rated mark, then the day's
// life) keeps the day's stamp and its life together or neither.
TEST_F(MenuBoardTest, TheRatingsLifeAndItsDayReachTheFileTogether) {
    using Found = std::pair<int64_t, int64_t>;
    // keep is how many saves reach the file before the rest are cut off. 0 loses them all, and the
    // range runs on to 3 so that the case where none is lost is covered too.
    for (int keep = 0; keep <= 3; ++keep) {
        SCOPED_TRACE(keep);
        startWithTotal(0, json{{"aliveCount", 3}, {"aliveDailyTime", 20251231}, {"isEvaluation", false}});
        SaveCutter cutter(h.platform().savedState(), keep);
        tap(board()->evaluateBottomBtn);
        // The running game shows the new life even when its save was cut, so only a fresh start
        // can tell what the file holds.
        ASSERT_EQ(GameData.get(gd::aliveCount), 4);
        const bool allKept = keep >= cutter.asked();
        start();  // a fresh start on the same folder
        Found found{GameData.get(gd::aliveDailyTime), GameData.get(gd::aliveCount)};
        // With no save cut, the new day and 4 lives must both be there. Otherwise the old pair or
        // the new pair is accepted, but not a mix: the new day with 3 lives would cost the player
        // the life, and the old day with 4 would grant it twice.
        if (allKept) EXPECT_EQ(found, Found(20261226, 4));
        else EXPECT_TRUE(found == Found(20251231, 3) || found == Found(20261226, 4)) << found.first << " " << found.second;
        h.stop();
    }
}

TEST_F(MenuBoardTest, TheLeaderboardButtonSendsItsEventAndOpensTheNativeBoard) {
    startWithTotal(0);
    tap(board()->rankListBottomBtn);
    // The whole list is compared, so the event has to come before the native call and nothing else
    // may be sent.
    EXPECT_EQ(calls(), (json{gametest::androidCall("updateEventData", {"mode_hint_03"}),
                             gametest::androidCall("ShowKTPlayLeaderBoard", json::array())}));
}

TEST_F(MenuBoardTest, TheCommunityBadgeShowsOnNewActivityAndGoesWithTheCommunityTap) {
    h.settingsDocument["standin"] = {{"hasNewActivity", true}};
    start(json{{"dailyTime", 20261226}});
    wait(0.5);
    EXPECT_EQ(calls(), json{gametest::androidCallback("hasNewActivity")});
    wait(0.2);
    ASSERT_TRUE(board()->drawNode);
    EXPECT_EQ(board()->drawNode->getParent(), board()->ktplayBtn);
    wait(1);
    tap(board()->ktplayBtn);
    // Both are checked because the board keeps its own pointer to the badge besides the button's
    // child: neither may be left after the tap.
    EXPECT_FALSE(board()->drawNode);
    EXPECT_FALSE(board()->ktplayBtn->getChildByName("drawNode"));
    EXPECT_EQ(calls(), json{gametest::androidCall("ShowKTPlay", json::array())});
}

TEST_F(MenuBoardTest, TheShopOpensOnItsLivesPageAndEachLifeBoughtCountsUpOnTheCounter) {
    startWithTotal(0, json{{"allStarScore", 2000}, {"aliveCount", 3}});
    tap(board()->giftBtn);
    // The global is a weak reference, so it is locked into a pointer that holds the shop for the
    // rest of the test.
    eng::Ptr<ShopLayer> shop = GLB_ShopView.lock();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getParent(), board());
    EXPECT_EQ(shop->getLocalZOrder(), 10);
    EXPECT_EQ(shop->currentPage(), ShopLayer::kLivesPage);
    wait(0.5);
    tap(shop->product(2));  // two lives for 900 stars
    // The purchase is in the file at once, 3 + 2 = 5, while the counter on the board is read only
    // after 3 s, when it has counted up to the same number.
    EXPECT_EQ(saved()["aliveCount"], 5);
    wait(3);
    EXPECT_EQ(board()->lifeLabel->getString(), "5");
}

}  // namespace
