/*
 * Drives the shop inside a running app: opens it on the current scene, sends touches through the
 * event dispatcher, steps frames, and compares counters, cell states and the save file. Purchases
 * take two paths. A star cell pays and grants at the tap, while a video cell asks the native side
 * for a video and grants when the answer comes back, through a global function on Android and a
 * listener on iOS. After a grant, icons fly out and report to the opener one by one, so many
 * checks depend on exact frame counts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/ui/BlankSpaceButton.h"
#include "app/ui/ShopLayer.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Scene.h"
#include "engine/loop/Director.h"
#include "engine/loop/PlatformDriverCommands.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Platform.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"
#include "game/NativeCalls.h"
#include "game/VideoNativeFake.h"

using nlohmann::json;

namespace {

// Cell centres on the screen once the panel has opened (panel from y 180 to 780).
eng::Vec2 cellCentre(int index) {
    // Cells count from 1, left to right and top row first: index 5 gives (5 - 1) % 3 = 1, so x is
    // 320, and it lies in the lower row at y 320.
    const float x[] = {125, 320, 515};
    return {x[(index - 1) % 3], index <= 3 ? 550.0f : 320.0f};
}
constexpr eng::Vec2 kOutside{320, 100};
// The lower cells cover y 220 to 420 on the screen, so 435 is inside the panel but just above
// them.
constexpr eng::Vec2 kBetweenRows{320, 435};
constexpr int kOpenFrames = 20;  // the 0.3 s opening and the native answer

// Gold marks a price that can be taken now and red one that cannot; the tests expect the colour to
// change together with the enabled state.
const eng::Color4B kGold{253, 193, 47, 255};
const eng::Color4B kRed{250, 13, 19, 255};

// Holds the app, the fake native side and the shop under test. The shop is kept in an owning
// pointer, so it can still be examined after it has left the scene.
class ShopLayerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The shop is let go while the app still runs, so that its nodes do not outlive the engine
        // they belong to.
        shop.reset();
        h.stop();
    }

    // The app on a platform, with the fake native part unless the stand-in is asked for.
    void start(const std::string& platform, bool standin = false) {
        h.settingsDocument["platform"] = platform;
        gametest::writeEnglishTexts(h.dir);
        h.start();
        h.frames(1);  // the menu scene enters
        if (!standin) {
            // The same fake answers for both platforms, so a test can switch platform and keep its
            // way of setting answers.
            h.platform().android().setHandler(fake);
            h.platform().ios().setHandler(fake);
        }
        // Recording starts after the app is up, so the log holds the calls made from here on and a
        // test can expect an exact list.
        h.platform().callLog().setRecording(true);
    }
    void setStars(int64_t stars) { GameData.set(gd::allStarScore, stars); }

    // Opens a shop on the running scene as the openers do, and lets it open.
    ShopLayer& open(int page, int frames = kOpenFrames) {
        shop = ShopLayer::create(page, [this](int p) {
            reports.push_back(p);
            // Counted from the frame stored by buy, which makes the numbers independent of how
            // long the app has run.
            reportFrames.push_back(int(eng::Director::getInstance().getTotalFrames() - grantFrame));
        });
        eng::Director::getInstance().getRunningScene()->addChild(shop, 10);
        GLB_ShopView = shop;
        h.frames(frames);
        return *shop;
    }
    // Sends down, one frame, an optional move, then up. No frame follows the release, so what a
    // test checks straight afterwards was done during the touch itself.
    void press(eng::Vec2 from, eng::Vec2 to) {
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.touchDown(0, from);
        h.frames(1);
        if (from != to) events.touchMove(0, to);
        events.touchUp(0, to);
    }
    void tap(eng::Vec2 p) { press(p, p); }
    void buy(int index) {
        tap(cellCentre(index));
        // Taken after the tap, whose own frame passes before the release, so it is the frame in
        // which a star purchase is granted.
        grantFrame = eng::Director::getInstance().getTotalFrames();
    }
    // Tells whether the shop is still in the scene. The pointer alone is not enough, as it stays
    // set after the shop has closed.
    bool open() const { return shop && shop->getParent(); }

    struct Counts {
        int64_t lives, energy, stars;
        bool operator==(const Counts&) const = default;
    };
    static Counts counts() {
        return {GameData.get(gd::aliveCount), GameData.get(gd::energyCount), GameData.get(gd::allStarScore)};
    }
    // Reads the counters back from the file on disk, so comparing this with counts() shows that a
    // purchase was saved and not just changed in memory.
    Counts saved() {
        json record = gametest::recordInFile(h.dir.read("data/gameTKData.txt"));
        return {record["aliveCount"].get<int64_t>(), record["energyCount"].get<int64_t>(),
                record["allStarScore"].get<int64_t>()};
    }
    bool enabled(int index) const { return shop->tapArea(index)->isBButtonEnabled(); }
    std::string price(int index) const { return shop->priceLabel(index)->getString(); }
    eng::Color4B colour(int index) const { return shop->priceLabel(index)->getTextColor(); }

    AppHarness h;
    std::shared_ptr<gametest::VideoNativeFake> fake = std::make_shared<gametest::VideoNativeFake>();
    eng::Ptr<ShopLayer> shop;
    std::vector<int> reports;
    std::vector<int> reportFrames;  // frames after the grant
    uint64_t grantFrame = 0;
};

TEST_F(ShopLayerTest, StarCellsByTheStarTotal) {
    struct Case {
        int64_t stars;
        bool cell900, cell1200;
    };
    // Each price is tried one star short and at the exact amount: 899 leaves the 900 cells shut
    // and 900 opens them, so having the full price is enough.
    const std::vector<Case> cases = {
        {0, false, false}, {899, false, false}, {900, true, false}, {1000, true, false},
        {1199, true, false}, {1200, true, true}, {5000, true, true},
    };
    start("android");
    fake->androidReady = std::nullopt;
    for (const Case& c : cases) {
        // Set before opening, because the cells take their state from the star total at that
        // moment and do not follow later changes made directly to GameData.
        setStars(c.stars);
        open(ShopLayer::kLivesPage);
        for (int index : {2, 5, 3, 6}) {
            bool want = shop->goods(index).price == 900 ? c.cell900 : c.cell1200;
            EXPECT_EQ(price(index), index % 3 == 2 ? "900" : "1200") << c.stars;
            EXPECT_EQ(enabled(index), want) << c.stars << " cell " << index;
            EXPECT_EQ(colour(index), want ? kGold : kRed) << c.stars << " cell " << index;
        }
        EXPECT_EQ(shop->starLabel()->getString(), std::to_string(c.stars));
        auto* title = dynamic_cast<eng::Label*>(shop->getChildByName("shopPanel")->getChildByName("shopTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), "Shop");
        shop->removeFromParent();
    }
}

TEST_F(ShopLayerTest, AStarPurchaseGrantsSavesAndClosesWhatIsNoLongerPaidFor) {
    start("android");
    setStars(1000);
    open(ShopLayer::kLivesPage);
    Counts before = counts();
    buy(2);
    // Cell 2 costs 900 and gives two lives: 1000 stars become 100, which no longer pays for any
    // star cell.
    EXPECT_EQ(counts(), (Counts{before.lives + 2, before.energy, 100}));
    EXPECT_EQ(saved(), counts());
    EXPECT_EQ(shop->productIndex(), 2);
    EXPECT_EQ(shop->starLabel()->getString(), "100");
    for (int index : {2, 3, 5, 6}) {
        EXPECT_FALSE(enabled(index)) << index;
        EXPECT_EQ(colour(index), kRed) << index;
    }
    // Stars that arrive meanwhile open nothing again; a disabled cell buys nothing.
    setStars(5000);
    // The total is 5000 again, but cell 5 was shut by the earlier purchase and stays shut, so the
    // tap must leave the energy alone.
    buy(5);
    EXPECT_EQ(counts().energy, before.energy);
    EXPECT_FALSE(enabled(5));
    EXPECT_TRUE(open());
}

// A tampered file can put a counter at the top: a purchase stops there instead of wrapping round
// to a negative count, on the file too.
TEST_F(ShopLayerTest, APurchaseOnACounterAtTheTopStaysAtTheTop) {
    constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
    start("android");
    // Cells 1 and 3 add to the lives, 4 and 6 to the energy. One unit lands exactly on the top,
    // while three units from kTop - 1 would pass it by two and must be cut to kTop.
    for (int cell : {1, 3, 4, 6}) {
        SCOPED_TRACE(cell);
        GameData.set(gd::aliveCount, kTop - 1);
        GameData.set(gd::energyCount, kTop - 1);
        setStars(5000);
        open(ShopLayer::kLivesPage);
        // Calls the grant directly, so the video cells 1 and 4 need no video here.
        shop->consume(cell);
        const bool lives = ShopLayer::goods(cell).lives;
        // The counter that was not bought must keep kTop - 1, which shows that the limit touches
        // just the one being raised.
        EXPECT_EQ(counts().lives, lives ? kTop : kTop - 1);
        EXPECT_EQ(counts().energy, lives ? kTop - 1 : kTop);
        EXPECT_EQ(saved(), counts());
        shop->removeFromParent();
    }
}

TEST_F(ShopLayerTest, VideoCellsFollowTheReadinessAnswerAndTheAdvertSwitch) {
    struct Case {
        std::string platform;
        std::optional<std::string> android;
        eng::NativeResult ios;
        std::optional<bool> canShowAd;  // none: the user default is absent
        bool ready;
    };
    // On Android the text "false" or no answer at all closes the cells, and even "1" leaves them
    // open. On iOS the call must succeed and carry true or "true". A canShowAd of false overrides
    // a ready answer, while an absent one counts as allowed. The mac row asks through the iOS
    // call.
    const std::vector<Case> cases = {
        {"android", "true", {}, std::nullopt, true},
        {"android", "", {}, std::nullopt, true},
        {"android", "1", {}, true, true},
        {"android", "false", {}, std::nullopt, false},
        {"android", "true", {}, false, false},
        {"android", std::nullopt, {}, std::nullopt, false},
        {"ios", {}, {true, "true"}, std::nullopt, true},
        {"ios", {}, {true, true}, std::nullopt, true},
        {"ios", {}, {true, "false"}, std::nullopt, false},
        {"ios", {}, {false, "true"}, std::nullopt, false},
        {"ios", {}, {true, "true"}, false, false},
        {"mac", {}, {true, "true"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        start(c.platform);
        fake->androidReady = c.android;
        fake->iosReady = c.ios;
        // Cleared first so that a switch set for an earlier row cannot decide this one.
        h.platform().userDefaults().remove("isCanShowAd");
        if (c.canShowAd) h.platform().userDefaults().setBool("isCanShowAd", *c.canShowAd);
        open(ShopLayer::kLivesPage);
        json want = c.platform == "android" ? json{gametest::androidCallback("canWatchUnity")}
                                            : json{gametest::iosCall("isHasVideoAd")};
        // The list is compared whole: opening the shop asks about readiness once and makes no
        // other recorded call.
        EXPECT_EQ(gametest::takeCalls(h.platform().callLog()), want) << c.platform;
        for (int index : {1, 4}) {
            std::string name = c.platform + " " + c.android.value_or(c.ios.value.dump());
            EXPECT_EQ(price(index), c.ready ? "Watch Ad" : "No Video") << name;
            EXPECT_EQ(enabled(index), c.ready) << name;
            EXPECT_EQ(colour(index), c.ready ? kGold : kRed) << name;
        }
        // Each row starts its own app, since the platform is a start-up setting; the shop must go
        // before that app stops.
        shop.reset();
        h.stop();
    }
}

TEST_F(ShopLayerTest, TheReadinessAnswerAfterTheShopHasGoneChangesNothing) {
    start("android");
    // No frame is run, so the shop is removed before the readiness answer has been handled.
    ShopLayer& s = open(ShopLayer::kLivesPage, 0);
    eng::Weak<ShopLayer> weak(&s);
    shop->removeFromParent();
    shop.reset();
    // The weak pointer has expired while the answer is still to come, so the waiting callback does
    // not keep the shop alive. The reference s must not be used after this point.
    EXPECT_TRUE(weak.expired());
    h.frames(5);  // the answer comes and finds no shop
}

TEST_F(ShopLayerTest, AndroidVideoAnswers) {
    struct Case {
        json success;
        bool granted;
    };
    // Only the boolean true and the text "true" grant. The text "1" and the number 1 do not,
    // although "1" is enough for the readiness answer.
    const std::vector<Case> cases = {
        {true, true}, {"true", true}, {false, false}, {"false", false}, {nullptr, false}, {"1", false}, {1, false},
    };
    start("android");
    // Makes the "native" command available, which is how the answers below are sent.
    eng::registerPlatformDriverCommands(h.commands, h.platform());
    open(ShopLayer::kLivesPage);
    for (const Case& c : cases) {
        // Read anew in each round, because the same shop stays open and earlier granted rows have
        // already raised the lives.
        Counts before = counts();
        buy(1);
        EXPECT_EQ(fake->videosShown.back(), "android");
        EXPECT_EQ(counts(), before) << "nothing before the end of the video";
        // As the driver's native command (and the native part) calls it.
        h.commands.run("native onVideoCompleted " + (c.success.is_null() ? std::string() : c.success.dump()));
        EXPECT_EQ(counts(), (Counts{before.lives + (c.granted ? 1 : 0), before.energy, before.stars})) << c.success;
        if (c.granted) {
            EXPECT_EQ(saved(), counts());
        }
        EXPECT_TRUE(enabled(1)) << "a video cell stays open";
    }
    EXPECT_EQ(gametest::takeCalls(h.platform().callLog()).back(), gametest::androidCall("ShowUnityAds", json::array()));
}

TEST_F(ShopLayerTest, IosVideoAnswersTellWhetherTheVideoWasSkipped) {
    struct Case {
        json skipped;
        bool granted;
    };
    // The meaning is the reverse of Android's: the listener is told whether the video was skipped,
    // so false grants and true does not. A null counts as not skipped.
    const std::vector<Case> cases = {
        {false, true}, {"false", true}, {nullptr, true}, {true, false}, {"true", false},
    };
    start("ios");
    open(ShopLayer::kEnergyPage);
    // Drops the readiness call made while opening, so that the purchase below should be the single
    // entry in the log.
    gametest::takeCalls(h.platform().callLog());
    for (const Case& c : cases) {
        Counts before = counts();
        buy(4);
        json calls = gametest::takeCalls(h.platform().callLog());
        // Stops the test here if the count differs, as the next lines read calls[0].
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]["method"], "showGameUnityAd");
        EXPECT_EQ(calls[0]["args"], (json{{"listener2", "<callback>"}}));
        fake->iosVideoEnd(c.skipped);
        h.frames(1);
        EXPECT_EQ(counts(), (Counts{before.lives, before.energy + (c.granted ? 1 : 0), before.stars})) << c.skipped;
    }
}

TEST_F(ShopLayerTest, AVideoGrantsOnlyTheVideoCellThatStartedItAndOnlyOnce) {
    for (std::string platform : {"android", "ios"}) {
        start(platform);
        setStars(1000);
        open(ShopLayer::kLivesPage);
        buy(1);
        // Leaves 100 stars and adds two lives at once, but must not take the place of the video
        // cell that is still waiting for its answer.
        buy(2);  // a star purchase while the video plays
        Counts afterStars = counts();
        EXPECT_EQ(afterStars.stars, 100);
        auto end = [&] {
            if (platform == "android") h.platform().globals().call("onVideoCompleted", "true");
            else fake->iosVideoEnd(false);
            h.frames(1);
        };
        end();
        // One life more is the amount of cell 1. Had the later tap on cell 2 replaced it, the end
        // of the video would add two.
        EXPECT_EQ(counts(), (Counts{afterStars.lives + 1, afterStars.energy, 100})) << platform;
        end();  // a second end of the same video
        // The first answer used up the waiting video, so a repeated one finds nothing to grant.
        EXPECT_EQ(counts(), (Counts{afterStars.lives + 1, afterStars.energy, 100})) << platform;
        shop.reset();
        h.stop();
    }
}

TEST_F(ShopLayerTest, AnAndroidAnswerWithNoVideoWaitingGrantsNothing) {
    start("android");
    setStars(2000);
    h.platform().globals().call("onVideoCompleted", true);  // no shop
    open(ShopLayer::kLivesPage);
    Counts before = counts();
    // An open shop is not enough: an answer counts once a video cell has started a video.
    h.platform().globals().call("onVideoCompleted", true);  // no video started
    buy(2);
    h.platform().globals().call("onVideoCompleted", true);  // a star cell tapped last
    EXPECT_EQ(counts(), (Counts{before.lives + 2, before.energy, 1100}));
    // Starts a real video and then closes the shop, so the answer sent after the closing belongs
    // to a purchase whose shop has left.
    buy(1);
    tap(kOutside);
    h.frames(30);
    EXPECT_FALSE(open());
    EXPECT_TRUE(GLB_ShopView.expired());
    h.platform().globals().call("onVideoCompleted", true);  // the shop has gone
    // Still the two lives from cell 2 and 2000 - 900 = 1100 stars: none of the four answers in
    // this test added anything.
    EXPECT_EQ(counts(), (Counts{before.lives + 2, before.energy, 1100}));
}

TEST_F(ShopLayerTest, TheStandinsVideoReachesTheShopThroughTheGlobal) {
    start("android", true);
    open(ShopLayer::kLivesPage);
    EXPECT_TRUE(enabled(1));
    Counts before = counts();
    buy(1);
    h.frames(140);  // the stand-in plays its video and calls onVideoCompleted("true"); one unit flies
    EXPECT_EQ(counts().lives, before.lives + 1);
    // The single unit is reported with the page number the shop was opened with.
    EXPECT_EQ(reports, (std::vector<int>{0}));
}

TEST_F(ShopLayerTest, FlyOutCallsTheOpenerOncePerUnitOfItsPage) {
    struct Case {
        int page, cell;
        std::vector<int> reportFrames;
    };
    // 0.6 s after the grant and then every 0.25 s (a 1 s action ends in its 61st frame).
    const std::vector<Case> cases = {
        {ShopLayer::kLivesPage, 3, {37, 52, 67}},
        {ShopLayer::kLivesPage, 2, {37, 52}},
        {ShopLayer::kLivesPage, 6, {}},
        {ShopLayer::kEnergyPage, 6, {37, 52, 67}},
        {ShopLayer::kEnergyPage, 3, {}},
    };
    start("android");
    for (const Case& c : cases) {
        setStars(5000);
        reports.clear();
        reportFrames.clear();
        // The counters carry over from row to row, so the expected values are built from what is
        // there now.
        Counts before = counts();
        open(c.page);
        buy(c.cell);
        const ShopLayer::Goods& g = ShopLayer::goods(c.cell);
        Counts want = before;
        (g.lives ? want.lives : want.energy) += g.amount;
        want.stars -= g.price;
        EXPECT_EQ(saved(), want) << "saved before anything flies";
        // Past frame 67, the last report expected in any row.
        h.frames(80);
        EXPECT_EQ(reportFrames, c.reportFrames) << c.page << " " << c.cell;
        EXPECT_EQ(reports, std::vector<int>(c.reportFrames.size(), c.page));
        int icons = 0;
        for (const auto& child : shop->getChildren()) {
            if (child->getName() != "flyOutIcon") continue;
            ++icons;
            EXPECT_EQ(child->getLocalZOrder(), ShopLayer::kFlyOutZOrder);
            EXPECT_EQ(child->getOpacity(), 0) << "faded, kept with the shop";
            // All the icons end at the same spot, whichever page or cell they came from.
            EXPECT_EQ(child->getPosition(), eng::Vec2(540, 920));
        }
        EXPECT_EQ(icons, int(c.reportFrames.size()));
        shop->removeFromParent();
    }
}

TEST_F(ShopLayerTest, FlyOutStartsAtTheCellAndStopsWithTheShop) {
    start("android");
    setStars(5000);
    open(ShopLayer::kEnergyPage);
    buy(6);
    eng::Node* first = nullptr;
    for (const auto& child : shop->getChildren())
        if (child->getName() == "flyOutIcon" && !first) first = child.get();
    // The lines after this use the pointer, so a missing icon has to end the test.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getScale(), 0.25f);
    // The cell's corner (435, 40) in the panel, plus (80, 250), taken in the shop's space.
    EXPECT_EQ(first->getPosition(), eng::Vec2(515, 290));
    // Between the first report at frame 37 and the second at 52.
    h.frames(45);  // the first unit has reported
    EXPECT_EQ(reports.size(), 1u);
    tap(kOutside);
    // The closing starts about frame 46 and is over before 67, so the icon due then goes with the
    // shop and never reports.
    h.frames(60);
    EXPECT_FALSE(open());
    // The second unit reports during the closing (0.85 s), the third was due after the shop went.
    EXPECT_EQ(reports.size(), 2u);
    // The full three units were saved at the tap. Closing early cuts short the reports and not the
    // purchase.
    EXPECT_EQ(saved().energy, 13);
}

TEST_F(ShopLayerTest, AnOutsideTouchClosesTheShopAndNothingElse) {
    start("android");
    setStars(5000);
    open(ShopLayer::kLivesPage);
    int below = 0;
    auto under = eng::Node::create();
    // Placed at order 1, under the shop's 10, so its listener would count any touch that the shop
    // let through.
    eng::Director::getInstance().getRunningScene()->addChild(under, 1);
    auto listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](eng::Touch&) { return ++below, true; };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, under.get());

    Counts before = counts();
    tap(kBetweenRows);
    // One unit below the panel's top edge at 780, so it still counts as inside.
    tap({320, 779});
    EXPECT_FALSE(shop->isClosing()) << "inside the panel";
    // Where the touch ends decides: the release outside closes the shop, and the cell where it
    // began sells nothing.
    press(cellCentre(2), kOutside);
    EXPECT_TRUE(shop->isClosing()) << "began on a cell, ended outside";
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(below, 0) << "the shop swallows every touch";

    // While it closes, nothing is bought and a second close changes nothing.
    shop->productTouched(2);
    // Called directly, past the touch handling, to show that the purchase code itself refuses
    // while the shop is closing.
    shop->consume(3);
    shop->close();
    tap(kOutside);
    EXPECT_EQ(counts(), before);
    // Still 0, so the touch on cell 2 during the closing was not even noted as a choice.
    EXPECT_EQ(shop->productIndex(), 0);
    // With the frame run by the tap above, this is 18 frames into the closing: the panel is nearly
    // gone, but the shop is still in the scene and in the global.
    h.frames(17);
    ASSERT_TRUE(open());
    EXPECT_LT(shop->panel()->getScale(), 0.5f);
    EXPECT_EQ(GLB_ShopView.lock(), shop);
    h.frames(2);
    EXPECT_FALSE(open());
    // The fixture still owns the shop here, so the global is empty because it was cleared on
    // closing, not because the object was destroyed.
    EXPECT_TRUE(GLB_ShopView.expired());
}

TEST_F(ShopLayerTest, OpensFadingAndGrowingOverTheScreen) {
    start("android");
    // With no frames run, the checks below see the starting state of the opening.
    ShopLayer& s = open(ShopLayer::kLivesPage, 0);
    EXPECT_EQ(s.getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(s.panel()->getScale(), 0.5f);
    EXPECT_EQ(s.panel()->getOpacity(), 0);
    // Half of 640 by 600 is 320 by 300. The middle stays at (320, 480), so the corner is at 320 -
    // 160 = 160 and 480 - 150 = 330.
    EXPECT_EQ(s.panel()->getBoundingBox(), eng::Rect(160, 330, 320, 300));
    h.frames(16);
    // The fade is complete here, while the full scale is checked three frames later.
    EXPECT_EQ(s.panel()->getOpacity(), 255);
    h.frames(3);
    EXPECT_EQ(s.panel()->getScale(), 1.0f);
    EXPECT_EQ(s.panel()->getBoundingBox(), eng::Rect(0, 180, 640, 600));
    for (int index = 1; index <= ShopLayer::kCellCount; ++index) {
        eng::Rect cell = s.product(index)->getBoundingBox();
        EXPECT_EQ(cell.size, eng::Size(160, 200));
        // The cell boxes are in the panel's space and the open panel begins at y 180, so a screen
        // point has to be lowered by that much first.
        EXPECT_TRUE(cell.containsPoint(cellCentre(index) - eng::Vec2(0, 180))) << index;
        EXPECT_EQ(s.product(index)->getTag(), index);
    }
}

}  // namespace
