/*
 * Checks the head bar in its three modes: countdown, count-up and score with a doubling bar.
 * Timer, base and doubled state are reached through static calls, so a test first builds a bar and
 * then talks to the class; creating another bar resets the base and the doubled state. Events are
 * heard on the bar instance and gathered by name in one list. That list outlives a single bar,
 * which is why tests that build several clear it between cases.
 */
#include "app/views/HeadBar.h"

#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "game/WidgetFixture.h"

using eng::Ptr;

namespace {

class HeadBarTest : public WidgetFixture {
protected:
    // Puts a 44 high bar at y 916, flush with the top of the 960 high stage, and subscribes to its
    // three events before any test step can fire one. A countdown stands still until
    // startTimeDownCount() is called.
    Ptr<HeadBar> makeBar(int type, double time = 0) {
        HeadBarParams params;
        params.type = type;
        params.time = time;
        params.size = {640, 44};
        params.listener = [this] { ++pauses; };
        auto bar = HeadBar::create(params);
        for (const char* name : {HeadBar::TIME_OUT_SUCCESS.c_str(), HeadBar::DOUBLE_SUCCESS.c_str(),
                                 HeadBar::DOUBLE_END.c_str()})
            bar->addEventListener(name, [this](const eng::Event& e) { events.push_back(e.name); });
        bar->setPosition(0, 960 - 44);
        stage().addChild(bar, 200);
        return bar;
    }
    // Reads the content width, not the scaled bounds, so a bar that showed its fill by scaling
    // would fail these checks.
    float fillWidth(HeadBar& bar) const {
        return static_cast<eng::Node*>(bar.getChildByName("deadLineBar"))->getContentSize().width;
    }
    std::string label(HeadBar& bar, const char* name) const {
        return static_cast<eng::Label*>(bar.getChildByName(name))->getString();
    }

    std::vector<std::string> events;
    int pauses = 0;
};

TEST_F(HeadBarTest, CountdownRunsOutOnTheTickTheRepeatedSubtractionDecides) {
    struct Case {
        double from;
        int tick;
    };
    // The tick counts are not simply the time divided by 0.1. That step has no exact binary form,
    // so after 50 subtractions from 5 a tiny rest can remain and tick 51 is needed, while 20 ends
    // on tick 200 as expected. Replacing the repeated subtraction with a multiplication would
    // shift these numbers.
    for (Case c : {Case{5, 51}, Case{20, 200}, Case{30, 300}, Case{80, 801}}) {
        events.clear();
        auto bar = makeBar(HeadBarParams::kCountdown, c.from);
        HeadBar::startTimeDownCount();
        int ticks = 0;
        // The limit of 2000 ticks keeps a countdown that fails to fire from hanging the test; the
        // longest case needs 801.
        while (events.empty() && ticks < 2000) {
            tick(0.1f);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.tick) << "from " << c.from;
        EXPECT_EQ(HeadBar::getleftTimeStr(), "0.0 s");
        EXPECT_EQ(HeadBar::getleftTimeNum(), 0);
        // Two more seconds of ticks show that the end is announced once and not again on each tick
        // at zero.
        for (int i = 0; i < 20; ++i) tick(0.1f);
        EXPECT_EQ(events, std::vector<std::string>{"TIME_OUT_SUCCESS"});
        bar->removeFromParent();
    }
}

TEST_F(HeadBarTest, TimerTextsBeforeAndAfterTheFirstRunningTick) {
    auto down = makeBar(HeadBarParams::kCountdown, 30);
    // The starting text has no space before the s, while the text written by a running tick has
    // one: 30.0s becomes 29.9 s. Both forms are pinned here.
    EXPECT_EQ(HeadBar::getleftTimeStr(), "30.0s");
    tick(0.1f);  // not running yet
    EXPECT_EQ(HeadBar::getleftTimeStr(), "30.0s");
    HeadBar::startTimeDownCount();
    tick(0.1f);
    EXPECT_EQ(HeadBar::getleftTimeStr(), "29.9 s");
    HeadBar::deleteTimeDown();

    auto upBar = makeBar(HeadBarParams::kCountUp, 30);
    EXPECT_EQ(HeadBar::getleftTimeStr(), "0.0s");
    EXPECT_EQ(label(*upBar, "labelLife"), "0.0s");
    HeadBar::startTimeDownCount();
    tick(0.01f);
    EXPECT_EQ(HeadBar::getleftTimeStr(), "0.01 s");
    // The count-up catches up: one second of frames counts one second.
    h.frames(60);
    // The first tick gave 0.01 and 60 frames add one second, so 1.01 is due; the tolerance lets
    // the count be about one 0.01 step off.
    EXPECT_NEAR(HeadBar::getleftTimeNum(), 1.01, 0.011);
}

TEST_F(HeadBarTest, PausedCountdownNeverRunsOutAndKeepsItsValue) {
    makeBar(HeadBarParams::kCountdown, 5);
    HeadBar::startTimeDownCount();
    for (int i = 0; i < 10; ++i) tick(0.1f);
    HeadBar::pauseTimeDownCount();
    std::string text = HeadBar::getleftTimeStr();
    for (int i = 0; i < 100; ++i) tick(0.1f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(HeadBar::getleftTimeStr(), text);
    // Ten ticks of 0.1 take 5 down to 4, and the hundred ticks after the pause would have been
    // enough to run it out.
    EXPECT_NEAR(HeadBar::getleftTimeNum(), 4.0, 1e-9);
}

TEST_F(HeadBarTest, DeletedOrDroppedTimerStopsAndASecondCancelIsHarmless) {
    auto bar = makeBar(HeadBarParams::kCountdown, 1);
    HeadBar::startTimeDownCount();
    HeadBar::deleteTimeDown();
    HeadBar::deleteTimeDown();
    // Three seconds of ticks would exhaust the one second timer if either cancel had left it
    // running.
    for (int i = 0; i < 30; ++i) tick(0.1f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(HeadBar::getleftTimeNum(), 1);

    // Counting timers shows that a count-up bar adds exactly one and that it is gone after the bar
    // is removed, its last handle here is dropped and one more tick has run.
    size_t before = scheduler().timerCount();
    {
        auto other = makeBar(HeadBarParams::kCountUp);
        EXPECT_EQ(scheduler().timerCount(), before + 1);
        other->removeFromParent();
    }
    tick(0.01f);
    EXPECT_EQ(scheduler().timerCount(), before);
    HeadBar::deleteTimeDown();  // on a bar that is gone
}

TEST_F(HeadBarTest, ComboBarDoublesOnlyAtTheBaseAndEndsBelowTen) {
    for (int base : {100, 30, 50}) {
        events.clear();
        auto bar = makeBar(HeadBarParams::kScore);
        // A base of 100 is left unset on purpose, so that round also proves the default.
        if (base != 100) HeadBar::setDoubleScoreBase(base);
        for (int n = 1; n < base; ++n) {
            HeadBar::setDoubleScoreBarValue(n, *bar);
            // The width is the share of the base times 640: with a base of 30, a value of 15 fills
            // 320.
            EXPECT_FLOAT_EQ(fillWidth(*bar), float(n) / float(base) * 640) << base << " " << n;
        }
        EXPECT_TRUE(events.empty());
        HeadBar::setDoubleScoreBarValue(base, *bar);
        EXPECT_EQ(events, std::vector<std::string>{"DOUBLE_SUCCESS"});
        EXPECT_TRUE(HeadBar::isDoubled());
        EXPECT_FLOAT_EQ(fillWidth(*bar), 640);
        // Values past the base, such as 31 and 70 for a base of 30, must neither widen the fill
        // beyond 640 nor announce the doubling a second time.
        HeadBar::setDoubleScoreBarValue(base + 1, *bar);
        HeadBar::setDoubleScoreBarValue(base + 40, *bar);
        EXPECT_FLOAT_EQ(fillWidth(*bar), 640);
        EXPECT_EQ(events.size(), 1u);
        HeadBar::setDoubleScoreBarValue(0, *bar);
        EXPECT_EQ(events, (std::vector<std::string>{"DOUBLE_SUCCESS", "DOUBLE_END"}));
        EXPECT_FALSE(HeadBar::isDoubled());
        EXPECT_FLOAT_EQ(fillWidth(*bar), 0);
        bar->removeFromParent();
    }
}

// The same drop to 0 that ends a doubling must stay silent here, because DOUBLE_END belongs to a
// doubling that was announced.
TEST_F(HeadBarTest, SmallValuesWhileNotDoubledOnlySetTheWidth) {
    auto bar = makeBar(HeadBarParams::kScore);
    HeadBar::setDoubleScoreBarValue(5, *bar);
    HeadBar::setDoubleScoreBarValue(0, *bar);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(fillWidth(*bar), 0);
}

TEST_F(HeadBarTest, ANewBarBringsBackTheBaseAndTheUndoubledState) {
    auto bar = makeBar(HeadBarParams::kScore);
    HeadBar::setDoubleScoreBase(30);
    HeadBar::setDoubleScoreBarValue(30, *bar);
    ASSERT_TRUE(HeadBar::isDoubled());
    // The first bar is still on the stage and doubled at this point, so the reset comes from
    // creating the next one and not from removing the old one.
    auto next = makeBar(HeadBarParams::kScore);
    EXPECT_EQ(HeadBar::getDoubleScoreBase(), 100);
    EXPECT_FALSE(HeadBar::isDoubled());
    events.clear();
    HeadBar::setDoubleScoreBarValue(0, *next);
    EXPECT_TRUE(events.empty());
}

TEST_F(HeadBarTest, RedFlashPulsesWhileDoubledAndFadesOutWhenStopped) {
    auto bar = makeBar(HeadBarParams::kScore);
    auto* flash = bar->getChildByName("shadows");
    EXPECT_EQ(flash->getOpacity(), 0);
    HeadBar::setDoubleScoreBarValue(100, *bar);
    // Up to 200 in 0.5 s, down to 10 in 0.3 s, and again.
    int peak = 0, low = 255;
    // 48 frames are 0.8 s, one full rise of 0.5 s and fall of 0.3 s, so the peak lies inside this
    // loop and the low point at its end.
    for (int f = 0; f < 48; ++f) {
        h.frames(1);
        peak = std::max<int>(peak, flash->getOpacity());
    }
    for (int f = 0; f < 10; ++f) {
        // Sampling before the step catches the value left by the 48th frame, which is close to the
        // low point of 10, before the next rise lifts it.
        low = std::min<int>(low, flash->getOpacity());
        h.frames(1);
    }
    EXPECT_GE(peak, 195);
    EXPECT_LE(low, 20);
    HeadBar::stopDoubleEffect();
    h.frames(7);
    EXPECT_EQ(flash->getOpacity(), 0);
    // Another second of frames proves that the pulse was stopped and does not start again after
    // the fade.
    h.frames(60);
    EXPECT_EQ(flash->getOpacity(), 0);
}

TEST_F(HeadBarTest, LabelsAndThePauseButtonOnPressDown) {
    auto bar = makeBar(HeadBarParams::kScore);
    HeadBar::setLabelTitle("Classic-High");
    HeadBar::setLabelScore(1234);
    EXPECT_EQ(HeadBar::getLabelTitle(), "Classic-High");
    EXPECT_EQ(label(*bar, "labelScore"), "1234");
    // The bar covers y 916 to 960, so 938 is its middle. The pause is counted before the finger
    // lifts, and the release far away adds nothing.
    down({30, 960 - 22});
    h.frames(1);
    EXPECT_EQ(pauses, 1);
    up({300, 500});
    EXPECT_EQ(pauses, 1);
    auto* score = bar->getChildByName("labelScore");
    // The score is right-aligned: its right edge stays ten units inside the 640 wide bar however
    // many digits it has.
    EXPECT_NEAR(score->getBoundingBox().getMaxX(), 630, 0.5f);
}

}  // namespace
