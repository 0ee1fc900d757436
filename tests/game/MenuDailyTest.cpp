/*
 * Each test starts the menu over a prepared saved record, runs it frame by frame and then compares
 * the live GameData, the file on disk and the nodes on the board. A stored day older than today
 * makes the board's delayed check show a reward, which grants its points at once and hands the
 * amount over seconds later. The total then decides whether a level banner slides in. The folder
 * outlives a restart, so a start without a record reads what the run before it left.
 */
#include "app/GameDataFields.h"
#include "app/ui/MenuButton.h"
#include "app/ui/MoRenMenuButton.h"
#include "app/views/DailyReward.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Random.h"
#include "game/MenuFixture.h"
#include "game/SaveCutter.h"

using nlohmann::json;

namespace {

// A day is one number in year, month, day order, so a later day is the larger number even across a
// year's end.
constexpr int kToday = 20261226;

class MenuDailyTest : public MenuFixture {
protected:
    DailyReward* reward() const {
        auto all = boardChildren<DailyReward>();
        return all.empty() ? nullptr : all.front();
    }
    // The board holds its banner weakly, so this turns null once the banner has left the tree.
    eng::LayerColor* banner() const { return board()->levelbg.lock().get(); }
    // Needs a banner on screen, since the pointer is used unchecked; a banner without its label
    // gives an empty text.
    std::string bannerText() const {
        auto* text = dynamic_cast<eng::Label*>(banner()->getChildByName("unlockText"));
        return text ? text->getString() : "";
    }
    // A seed whose first draw from 0 to 6 is the given one.
    static uint32_t seedDrawing(int64_t draw) {
        // The loop has no other way out, so the draw must lie from 0 to 6. Each seed gets a fresh
        // generator, because only its first draw counts.
        for (uint32_t seed = 1;; ++seed) {
            eng::Random r(seed);
            if (r.between(0, 6) == draw) return seed;
        }
    }
};

TEST_F(MenuDailyTest, ANewDayStampsTheDayRefillsTheEnergyAndShowsTheReward) {
    struct Case {
        int64_t dailyTime, energy, energyAfter;
    } cases[] = {{0, 10, 10}, {kToday - 1, 3, 10}, {20251231, 12, 12}};
    // The refill lifts the energy to 10 but never lowers it: 3 becomes 10, while 12 stays 12. A
    // stored day of 0 counts as an old day.
    for (const Case& c : cases) {
        start(json{{"dailyTime", c.dailyTime}, {"energyCount", c.energy}});
        // 27 frames at 60 a second, after the one that start() runs; the 6 frames of the next wait
        // carry the run past frame 30.
        wait(0.45);
        EXPECT_FALSE(reward()) << "the check runs 0.5 s after the board is built";
        wait(0.1);
        ASSERT_TRUE(reward()) << c.dailyTime;
        EXPECT_EQ(reward()->getLocalZOrder(), 1000);
        EXPECT_EQ(saved()["dailyTime"], kToday);
        EXPECT_EQ(saved()["energyCount"], c.energyAfter);
        h.stop();
    }
}

TEST_F(MenuDailyTest, TheSameDayOrAClockSetBackGivesNoRewardAndNoRefill) {
    // Today, the day after and a day in the next year: only a stored day before today may bring a
    // reward, or setting the clock back and forth would earn one each time.
    for (int64_t stored : {int64_t(kToday), int64_t(kToday + 1), int64_t(20270105)}) {
        start(json{{"dailyTime", stored}, {"energyCount", 3}, {"allTotalScore", 100}});
        wait(1);
        EXPECT_FALSE(reward()) << stored;
        EXPECT_EQ(GameData.get(gd::dailyTime), stored);
        EXPECT_EQ(GameData.get(gd::energyCount), 3);
        EXPECT_EQ(GameData.get(gd::allTotalScore), 100);
        h.stop();
    }
}

// A program stopped right after any save of a new day leaves the day, its refill and its points
// together or none of them; with none, the next start finds the new day again.
TEST_F(MenuDailyTest, ANewDayReachesTheFileWholeOrNotAtAll) {
    for (int keep = 0; keep <= 2; ++keep) {
        SCOPED_TRACE(keep);
        start(json{{"dailyTime", kToday - 1}, {"energyCount", 3}, {"allTotalScore", 40}});
        // Made after the start, so that only the saves of the day check are counted and cut.
        SaveCutter cutter(h.platform().savedState(), keep);
        wait(0.6);
        ASSERT_TRUE(reward());
        EXPECT_EQ(cutter.asked(), 1) << "one save for the whole day";
        start();  // a fresh start on the same folder
        const int64_t day = GameData.get(gd::dailyTime);
        const int64_t energy = GameData.get(gd::energyCount);
        const int64_t total = GameData.get(gd::allTotalScore);
        // The draw is left to chance here, so the 40 points may have grown by 100 or by 200.
        const bool whole = day == kToday && energy == 10 && (total == 140 || total == 240);
        const bool none = day == kToday - 1 && energy == 3 && total == 40;
        EXPECT_TRUE(keep == 0 ? none : whole) << day << " " << energy << " " << total;
        wait(0.6);
        EXPECT_EQ(reward() != nullptr, none) << "a day not kept is found again";
        h.stop();
    }
}

TEST(DailyRewardAmount, IsTwoHundredOnlyForTheDrawSix) {
    for (int64_t draw = 0; draw <= 6; ++draw) EXPECT_EQ(DailyReward::amountFor(draw), draw == 6 ? 200 : 100) << draw;
}

TEST_F(MenuDailyTest, TheRewardIsGrantedAtOnceAndHandsItsAmountOnceAt47Seconds) {
    for (int64_t draw : {int64_t(0), int64_t(6)}) {
        // With today already stored, the day check adds no reward of its own beside the one made
        // below.
        start(json{{"dailyTime", kToday}, {"allTotalScore", 40}});
        // Seeded just before the popup is made, since any draw in between would use up the chosen
        // one.
        h.app->random().seed(seedDrawing(draw));
        int heard = 0;
        int64_t amount = 0;
        auto popup = DailyReward::create([&](int64_t n) {
            ++heard;
            amount = n;
        });
        board()->addChild(popup, DailyReward::kZOrder);
        int64_t expected = DailyReward::amountFor(draw);
        EXPECT_EQ(popup->amount(), expected);
        // Read from the file: 140 for the draw 0 and 240 for the draw 6.
        EXPECT_EQ(saved()["allTotalScore"], 40 + expected) << "saved before anything moves";
        EXPECT_EQ(popup->card()->getRotation(), -20);
        // The card starts 180 above the top edge of the 960 high screen and drops to its middle at
        // 480.
        EXPECT_EQ(popup->card()->getPositionY(), 960 + 180);
        wait(0.8);
        EXPECT_NEAR(popup->card()->getPositionY(), 480, 1);
        EXPECT_NEAR(popup->card()->getRotation(), 0, 1e-3);
        // The waits add up to 4.6 s here and to 4.75 s after the next one, on either side of the
        // hand-over at 4.7 s.
        wait(3.8);
        EXPECT_EQ(heard, 0);
        wait(0.15);
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(amount, expected);
        EXPECT_FALSE(popup->getParent());
        wait(1);
        EXPECT_EQ(heard, 1);
        h.stop();
    }
}

TEST_F(MenuDailyTest, LeavingTheMenuDuringTheRewardKeepsThePoints) {
    start(json{{"dailyTime", 0}, {"allTotalScore", 10}});
    wait(0.6);
    ASSERT_TRUE(reward());
    // Read before leaving, while the popup is still on the board.
    int64_t granted = reward()->amount();
    h.app->enterTorvekScene2(7);
    wait(5);
    EXPECT_EQ(saved()["allTotalScore"], 10 + granted);
}

TEST_F(MenuDailyTest, TheCounterCountsUpToTheTotalAfterTheReward) {
    start(json{{"dailyTime", 0}, {"allTotalScore", 0}});
    EXPECT_EQ(board()->scoreLabel->getString(), "0");
    wait(0.6);
    int64_t granted = reward()->amount();
    wait(4.7);
    EXPECT_FALSE(reward());
    // Allows a hundredth of a second for each point and some slack: 1.7 s for 100 points, 2.7 s
    // for 200.
    wait(granted * 0.01 + 0.7);
    EXPECT_EQ(board()->scoreLabel->getString(), std::to_string(granted));
    EXPECT_FALSE(board()->levelbg.lock()) << "no banner below 500";
    EXPECT_EQ(GameData.get(gd::unlockIndex), 0);
}

TEST_F(MenuDailyTest, ARewardThatCrossesAThresholdAnnouncesItAndUnlocksTheButton) {
    // Either amount crosses the ice level, as 1450 becomes 1550 or 1650, and both stay short of
    // the mirror level.
    start(json{{"dailyTime", 0}, {"allTotalScore", 1450}, {"unlockIndex", 1}});
    ASSERT_TRUE(board()->iceButton->isLocked());
    wait(0.6 + 4.7);
    ASSERT_TRUE(banner());
    EXPECT_EQ(bannerText(), "Ice mode unlocked!");
    EXPECT_EQ(banner()->getLocalZOrder(), 111);
    EXPECT_FALSE(board()->iceButton->isLocked());
    EXPECT_TRUE(board()->mirrorButton->isLocked());
    EXPECT_EQ(saved()["unlockIndex"], 2);
}

TEST_F(MenuDailyTest, TheSameDayAnnouncesALevelReachedInAGameWithoutUnlockingInPlace) {
    start(json{{"dailyTime", kToday}, {"allTotalScore", 3000}, {"unlockIndex", 2}});
    EXPECT_FALSE(board()->mirrorButton->isLocked()) << "built open";
    // Reading the sounds also empties the list, so the later comparison sees the banner's sound
    // alone.
    h.sounds();
    // Just long enough for the banner to appear, so it still stands at its starting place above
    // the screen.
    wait(0.5);
    ASSERT_TRUE(banner());
    EXPECT_EQ(bannerText(), "Mirror mode unlocked!");
    EXPECT_EQ(h.sounds(), std::vector<std::string>{"effect sound/success_sound.mp3"});
    EXPECT_EQ(banner()->getPositionY(), 960 + 60);
    wait(0.5);
    EXPECT_NEAR(banner()->getPositionY(), 960 - 60, 0.5);
    wait(5.6);
    EXPECT_FALSE(board()->levelbg.lock()) << "slid back and removed";
    EXPECT_EQ(saved()["unlockIndex"], 3);
}

TEST_F(MenuDailyTest, TheTopOfTheLadderIsNeverAnnouncedTwice) {
    start(json{{"dailyTime", kToday}, {"allTotalScore", 25000}, {"unlockIndex", 5}});
    wait(1);
    EXPECT_FALSE(board()->levelbg.lock());
    EXPECT_EQ(GameData.get(gd::unlockIndex), 5);
}

TEST_F(MenuDailyTest, TheBannerUnlocksOnlyTheButtonOfItsOwnLevel) {
    start(json{{"dailyTime", kToday}, {"allTotalScore", 1000}, {"unlockIndex", 1}});
    wait(1);
    // Only the stored total changes; the buttons keep the locks they were built with at 1000
    // points.
    GameData.set(gd::allTotalScore, 10000);
    // Called for its effect on unlocklevel, which the next line reads; without it the level would
    // still be that of the old total.
    board()->isLockMode();
    board()->unlockModeNotice(board()->unlocklevel, true);
    EXPECT_EQ(bannerText(), "Survival unlocked!");
    EXPECT_FALSE(board()->survivalBtn->isLocked());
    EXPECT_TRUE(board()->shootBtn->isLocked()) << "only the announced level's button";
    EXPECT_TRUE(board()->iceButton->isLocked());
    EXPECT_EQ(board()->survivalBtn->subtitle()->getString(), "Best: level 0");
}

}  // namespace
