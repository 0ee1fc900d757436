// The lucky wheel: the index under the pointer and its prizes, the smoothing step, the grants
// with the day stamped as the prize is decided, a spin again, and a wheel opened on a day
// already stamped.
#include "app/ui/SpinLayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/function_plus/SmoothDamp.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"
#include "game/WidgetFixture.h"

// The samples fit eight sectors of 45 degrees numbered downwards from 8: at 100 degrees two whole
// sectors have passed, 8 - 2 = 6, and at 350 seven have, 8 - 7 = 1. Whole turns drop out, so 3600
// + 50 gives index 7 just as 50 does.
TEST(SpinIndex, SettlingAnglesGiveTheirSectorsPrizes) {
    struct Case {
        double rotation;
        int index, prize;
    } cases[] = {{10, 8, 3}, {50, 7, 2},  {100, 6, SpinLayer::kNothing}, {150, 5, 5},
                 {200, 4, 2}, {250, 3, 1}, {300, 2, SpinLayer::kSpinAgain}, {350, 1, 3},
                 {3600 + 50, 7, 2}};
    for (const Case& c : cases) {
        int index = SpinLayer::indexAt(c.rotation, 0);
        EXPECT_EQ(index, c.index) << c.rotation;
        EXPECT_EQ(SpinLayer::prizeOf(index), c.prize) << c.rotation;
    }
    // 180 lies on a boundary: a wheel settling just below it takes the lower index.
    EXPECT_EQ(SpinLayer::indexAt(3600 + 178.6, 180), 4);
    // By the angle alone 178.6 would share the sector of 150, with index 5 and prize 5; the second
    // argument, 180, brings it to index 4 and the prize of 200 degrees.
    EXPECT_EQ(SpinLayer::prizeOf(4), 2);
}

// Each run starts at rest and steps until the speed rounds to zero. The loop tests at its end
// because the velocity starts at 0, and a test in front would stop before the first step. The
// limit of 7200 steps keeps a value that never settles from hanging the test.
TEST(SmoothDamp, ReachesTheTargetWithoutPassingItAndSlowsBelowHalf) {
    for (double target : {3600.0, 3780.0, 7560.0, -500.0}) {
        double value = 0, velocity = 0, peak = 0;
        int frames = 0;
        bool passed = false;
        do {
            Math::Damped next = Math::SmoothDamp(value, target, velocity, 5, 1000, 1.0 / 60);
            value = next.value;
            velocity = next.velocity;
            peak = std::max(peak, std::abs(velocity));
            // Which side counts as passed depends on the target's sign: for -500 it means falling
            // below. Once set it stays set, so an overshoot that swings back is caught too.
            passed = passed || (target > 0 ? value > target : value < target);
            ++frames;
        } while (std::lround(velocity) != 0 && frames < 60 * 120);
        EXPECT_LT(frames, 60 * 60) << target;
        EXPECT_FALSE(passed) << target;
        EXPECT_LE(peak, 1000.0001) << target;
        EXPECT_LT(std::abs(target - value), 3) << target;
    }
}

class SpinLayerTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The count belongs to the class, not to one wheel, so a spin used up in one test would
        // carry over into the next.
        SpinLayer::resetSpinsLeft();
    }
    SpinLayer& open() {
        wheel = SpinLayer::create([this] { ++backs; });
        stage().addChild(wheel);
        h.frames(60);
        return *wheel;
    }
    // Null when the child is missing or is no button; the callers use the result unchecked.
    eng::Button* button(const char* name) const { return dynamic_cast<eng::Button*>(wheel->getChildByName(name)); }
    std::string result() const {
        return static_cast<eng::Label*>(wheel->getChildByName("spinResult"))->getString();
    }
    int64_t today() const { return 20261226; }
    eng::Ptr<SpinLayer> wheel;
    int backs = 0;
};

// settleAt() decides the prize without the turning being played. The grant, 3 + 5 = 8 lives, and
// the stamp are read before another frame runs.
TEST_F(SpinLayerTest, APrizeOfLivesIsGrantedAndTheDayStampedAtOnce) {
    GameData.set(gd::aliveCount, 3);
    SpinLayer& w = open();
    w.onSpinClick();
    EXPECT_TRUE(w.isSpinning());
    EXPECT_EQ(SpinLayer::spinsLeft(), 0);
    EXPECT_FALSE(button("spinButton")->isEnabled());
    EXPECT_FALSE(button("spinClose")->isEnabled());
    w.settleAt(150, 0);  // five lives
    EXPECT_EQ(GameData.get(gd::aliveCount), 8);
    EXPECT_EQ(GameData.get(gd::giftDailyTime), today());  // before the result shows
    EXPECT_TRUE(button("spinClose")->isEnabled());
    EXPECT_EQ(app().getTipGiftGameState(), 0);
    h.frames(150);
    EXPECT_EQ(result(), "You won 5 lives!");  // a won prize keeps its text
}

TEST_F(SpinLayerTest, NothingIsStampedToo) {
    GameData.set(gd::aliveCount, 3);
    SpinLayer& w = open();
    w.onSpinClick();
    w.settleAt(100, 0);
    EXPECT_EQ(GameData.get(gd::aliveCount), 3);
    EXPECT_EQ(GameData.get(gd::giftDailyTime), today());
    h.frames(150);
    EXPECT_EQ(result(), "No luck this time!");
}

// The click takes the count from 1 to 0 and this prize puts it back to 1, which is why the second
// click is accepted.
TEST_F(SpinLayerTest, ASpinAgainLeavesTheDayOpenAndTheButtonOn) {
    SpinLayer& w = open();
    w.onSpinClick();
    w.settleAt(300, 0);
    EXPECT_EQ(SpinLayer::spinsLeft(), 1);
    EXPECT_TRUE(button("spinButton")->isEnabled());
    EXPECT_FALSE(w.isGifted());
    EXPECT_EQ(GameData.get(gd::giftDailyTime), 0);
    w.onSpinClick();
    EXPECT_TRUE(w.isSpinning());
}

TEST_F(SpinLayerTest, AWheelOpenedOnAStampedDayRefusesAndSaysComeBackTomorrow) {
    app().saveTipGiftGameState();
    SpinLayer& w = open();
    EXPECT_TRUE(w.isGifted());
    // A refused click must not use up the spin, so the count stays at 1.
    w.onSpinClick();
    EXPECT_FALSE(w.isSpinning());
    EXPECT_EQ(SpinLayer::spinsLeft(), 1);
    h.frames(90);  // 0.5 s wait, 1.5 s of tiles
    EXPECT_EQ(result(), "Come back tomorrow!");
    EXPECT_EQ(GameData.get(gd::giftDailyTime), today());
}

TEST_F(SpinLayerTest, TheCloseButtonCallsTheOpener) {
    open();
    eng::Button* close = button("spinClose");
    eng::Vec2 p = close->convertToWorldSpace({close->getContentSize().width / 2, close->getContentSize().height / 2});
    tap(p);
    h.frames(1);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(wheel->getParent());  // the wheel stays until its opener removes it
}
