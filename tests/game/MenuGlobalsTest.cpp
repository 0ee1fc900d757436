/*
 * Calls the registered global functions by name with JSON arguments and checks the two places a
 * gift or restore can reach: the saved record and the board on screen. Two plain tests first cover
 * the parsers for restore text and gift counts without a running game. The others start a game
 * over a prepared record, make a call and mostly read the result back from the file, so a passing
 * check also shows that the call saved.
 */
#include <limits>

#include "app/GameDataFields.h"
#include "app/scenes/MenuGlobals.h"
#include "app/ui/MenuButton.h"
#include "app/ui/MoRenMenuButton.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/GlobalFunctions.h"
#include "game/MenuFixture.h"

using nlohmann::json;

namespace {

class MenuGlobalsTest : public MenuFixture {
protected:
    // Takes the record by value because it adds dailyTime before starting. The wait of 1.3 seconds
    // runs 78 frames, so the gifts arrive on a menu that has already been up for a while.
    void startOnMenu(json record) {
        record["dailyTime"] = 20261226;
        start(record);
        wait(1.3);
    }
    bool call(const std::string& name, const json& argument) {
        return h.platform().globals().call(name, argument);
    }
    // The whole text of the file, so comparing it before and after a call catches a change in any
    // field, not just the ones a test names.
    std::string savedFile() { return h.dir.read("data/gameTKData.txt"); }
};

TEST(RestoreText, TakesTheFirstTwoRunsOfDigits) {
    // The kind stays text and keeps its leading zeros, while the value becomes a number. In "id
    // 0001 value 7 more 9" the runs are 0001, 7 and 9, and the third is ignored. A second run too
    // large for int64_t leaves the value empty but does not cost the entry its kind.
    struct Case {
        std::string text;
        std::optional<std::string> kind;
        std::optional<int64_t> value;
    } cases[] = {
        {"0004,1200", "0004", 1200},   {"0004, 1200", "0004", 1200}, {"0004;1200", "0004", 1200},
        {"0006,12", "0006", 12},       {"id 0001 value 7 more 9", "0001", 7},
        {"0004", "0004", std::nullopt}, {"", std::nullopt, std::nullopt}, {"abc,-", std::nullopt, std::nullopt},
        {"0004,99999999999999999999", "0004", std::nullopt},
    };
    for (const Case& c : cases) {
        RestoreEntry e = parseRestoreText(c.text);
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_EQ(e.value, c.value) << c.text;
    }
}

TEST(GiftCount, TakesNumbersAndNumericTextOnly) {
    EXPECT_EQ(giftCount(100), 100);
    EXPECT_EQ(giftCount("100"), 100);
    EXPECT_EQ(giftCount("2.0"), 2);
    EXPECT_EQ(giftCount(-5), -5);
    // Text must be numeric from end to end: a leading space or a trailing letter refuses it, and
    // "1e400" is beyond the range of a double. Null, true and an array are refused as well and are
    // not turned into 0 or 1.
    for (const json& bad : {json("abc"), json(""), json(" 5"), json("5x"), json(nullptr), json(true),
                            json::array({1}), json("1e400")})
        EXPECT_FALSE(giftCount(bad)) << bad.dump();
}

TEST_F(MenuGlobalsTest, AllFiveAreRegisteredByName) {
    start();
    for (const char* name : {"onKtplayGiftCompleted", "onKtplayStarCompleted", "onKtplayGiftReviveCompleted",
                             "onKtplayGiftCompletedIOS", "restoreLocalData"})
        EXPECT_TRUE(h.platform().globals().has(name)) << name;
}

TEST_F(MenuGlobalsTest, APointsGiftThatCrossesAThresholdUnlocksInPlaceAndPulsesTheCounter) {
    startOnMenu(json{{"allTotalScore", 450}, {"unlockIndex", 0}});
    ASSERT_TRUE(board()->linghtButton->isLocked());
    call("onKtplayGiftCompleted", 100);
    EXPECT_EQ(saved()["allTotalScore"], 550);
    EXPECT_EQ(board()->unlocklevel, 1);
    EXPECT_FALSE(board()->linghtButton->isLocked());
    // levelbg is a weak handle, so lock() gives something only while the unlock banner exists.
    ASSERT_TRUE(board()->levelbg.lock());
    EXPECT_EQ(board()->scoreLabel->getString(), "550");
    h.frames(6);
    EXPECT_GT(board()->scoreLabel->getScale(), 1.0f) << "the gift pulse";
    wait(0.3);
    EXPECT_FLOAT_EQ(board()->scoreLabel->getScale(), 1.0f);
}

TEST_F(MenuGlobalsTest, GiftsWithNoMenuOnScreenOnlyChangeAndSaveTheRecord) {
    startOnMenu(json{{"allTotalScore", 0}, {"aliveCount", 3}, {"allStarScore", 5}});
    // Moving on to the game scene ends the menu and with it the board behind GLB_KtplayGift. The
    // gifts below must then work on the record alone: the text "20" still adds to 5 stars and
    // gives 25.
    h.app->enterTorvekScene2(1);
    wait(1);
    EXPECT_FALSE(GLB_KtplayGift.lock());
    call("onKtplayGiftCompleted", 100);
    call("onKtplayStarCompleted", "20");
    call("onKtplayGiftReviveCompleted", 2);
    json s = saved();
    EXPECT_EQ(s["allTotalScore"], 100);
    EXPECT_EQ(s["allStarScore"], 25);
    EXPECT_EQ(s["aliveCount"], 5);
    EXPECT_EQ(s["unlockIndex"], 0) << "no banner without a menu";
}

TEST_F(MenuGlobalsTest, ALivesGiftShowsOnTheCounterAndStarsChangeNothingOnScreen) {
    startOnMenu(json{{"aliveCount", 3}, {"allStarScore", 0}, {"allTotalScore", 7}});
    call("onKtplayGiftReviveCompleted", 2);
    EXPECT_EQ(board()->lifeLabel->getString(), "5");
    EXPECT_EQ(saved()["aliveCount"], 5);
    call("onKtplayStarCompleted", 20);
    EXPECT_EQ(saved()["allStarScore"], 20);
    EXPECT_EQ(board()->scoreLabel->getString(), "7");
}

TEST_F(MenuGlobalsTest, ACountThatIsNoNumberChangesAndSavesNothing) {
    startOnMenu(json{{"allTotalScore", 7}, {"aliveCount", 3}});
    std::string before = savedFile();
    for (const char* name : {"onKtplayGiftCompleted", "onKtplayStarCompleted", "onKtplayGiftReviveCompleted"}) {
        call(name, "lots");
        call(name, nullptr);
    }
    call("onKtplayGiftCompletedIOS", json{{"typeid", "0001"}, {"award", "many"}});
    EXPECT_EQ(savedFile(), before);
    EXPECT_EQ(board()->scoreLabel->getString(), "7");
}

// Plain addition would overflow here: kTop - 2 plus 100 has to stop at kTop, and kBottom + 2 minus
// 5 at kBottom. The last gift of -100 gives kTop - 100, which shows that the part cut off earlier
// is not remembered anywhere.
TEST_F(MenuGlobalsTest, AGiftToACounterAtTheLimitOfAWholeNumberStopsThere) {
    constexpr int64_t kTop = std::numeric_limits<int64_t>::max(), kBottom = std::numeric_limits<int64_t>::min();
    start(json{{"allTotalScore", kTop - 2}, {"aliveCount", kBottom + 2}, {"allStarScore", kTop}});
    call("onKtplayGiftCompleted", 100);
    call("onKtplayGiftReviveCompleted", -5);
    call("onKtplayStarCompleted", "1e15");
    json s = saved();
    EXPECT_EQ(s["allTotalScore"], kTop);
    EXPECT_EQ(s["aliveCount"], kBottom);
    EXPECT_EQ(s["allStarScore"], kTop);
    call("onKtplayGiftCompleted", -100);
    EXPECT_EQ(saved()["allTotalScore"], kTop - 100) << "a counter at the limit still moves back";
}

TEST_F(MenuGlobalsTest, TheIosGiftKinds) {
    startOnMenu(json{{"allTotalScore", 10}, {"aliveCount", 3}, {"allStarScore", 0}});
    call("onKtplayGiftCompletedIOS", json{{"typeid", "0001"}, {"award", 40}});
    EXPECT_EQ(saved()["allTotalScore"], 50);
    call("onKtplayGiftCompletedIOS", json{{"typeid", "0002"}, {"award", "1"}});
    EXPECT_EQ(saved()["aliveCount"], 4);
    EXPECT_EQ(board()->lifeLabel->getString(), "4");
    std::string before = savedFile();
    // An unknown kind, a typeid that is a number instead of text, a missing typeid and an argument
    // that is no object must each be ignored.
    for (const json& other : {json{{"typeid", "0003"}, {"award", 5}}, json{{"typeid", 1}, {"award", 5}},
                              json{{"award", 5}}, json("0001")})
        call("onKtplayGiftCompletedIOS", other);
    EXPECT_EQ(savedFile(), before) << "no field changes and nothing is saved";
    EXPECT_EQ(saved()["allStarScore"], 0) << "no stars on iOS";
}

// Kind 0004 replaces the total and 0001 the survival number, leaving the survival scores alone.
// Kind 0006 stores one more than its value, so "0006,12" gives levelindex 13. Any other text, or a
// kind without a value, leaves all three fields as they were.
TEST_F(MenuGlobalsTest, TheRestoreTable) {
    struct Case {
        std::string text;
        int64_t total, survival, levelindex;
    } cases[] = {
        {"0004,1200", 1200, 3, 5}, {"0004, 80", 80, 3, 5},  {"0006,12", 600, 3, 13}, {"0001;7", 600, 7, 5},
        {"0002,50", 600, 3, 5},    {"nothing", 600, 3, 5}, {"0004", 600, 3, 5},
    };
    for (const Case& c : cases) {
        startOnMenu(json{{"allTotalScore", 600}, {"levelindex", 5}, {"unlockIndex", 1},
                         {"survivalScore", {{"number", 3}, {"score", {10, 20, 30}}}}});
        // With the old file gone, the record read below can only have been written by this call,
        // even for text that restores nothing.
        std::filesystem::remove(h.dir.file("data/gameTKData.txt"));
        call("restoreLocalData", c.text);
        json s = saved();
        ASSERT_TRUE(s.is_object()) << c.text << ": saved whatever the kind";
        EXPECT_EQ(s["allTotalScore"], c.total) << c.text;
        EXPECT_EQ(s["survivalScore"]["number"], c.survival) << c.text;
        EXPECT_EQ(s["survivalScore"]["score"], json({10, 20, 30})) << c.text;
        EXPECT_EQ(s["levelindex"], c.levelindex) << c.text;
        h.stop();
    }
}

TEST_F(MenuGlobalsTest, ARestoredTotalRefreshesTheBoardAndTheOthersDoNot) {
    startOnMenu(json{{"allTotalScore", 600}, {"unlockIndex", 1}, {"survivalScore", {{"number", 2}, {"score", json::array()}}}});
    call("restoreLocalData", "0004,1600");
    EXPECT_EQ(board()->scoreLabel->getString(), "1600");
    EXPECT_EQ(GameData.get(gd::unlockIndex), 2);
    EXPECT_FALSE(board()->iceButton->isLocked());
    call("restoreLocalData", "0001;7");
    // The record now holds 7, yet the button's subtitle is still empty, because this kind does not
    // redraw the board.
    EXPECT_EQ(board()->survivalBtn->subtitle()->getString(), "");
    EXPECT_EQ(GameData.survivalNumber(), 7);
}

TEST_F(MenuGlobalsTest, ARestoreBelowTheFirstThresholdLowersTheIndexWithoutABanner) {
    startOnMenu(json{{"allTotalScore", 600}, {"unlockIndex", 1}});
    // Another 390 frames pass first, which puts the restore well clear of the menu's opening when
    // levelbg is checked.
    wait(6.5);
    call("restoreLocalData", "0004,100");
    EXPECT_EQ(saved()["unlockIndex"], 0);
    EXPECT_FALSE(board()->levelbg.lock());
}

}  // namespace
