/*
 * Checks the ripples of a death line: four pairs, each with one line going up and one going down,
 * that leave in turn and then wait for the cycle to end. Two clocks matter. Calls to update()
 * count towards the next launch, while h.frames lets real animation time pass, moving the ripples
 * and running the line's own timer. The launch state is read through static methods and so belongs
 * to the class, not to one line.
 */
#include "app/ui/DeathLine.h"

#include <gtest/gtest.h>

#include "game/WidgetFixture.h"

using eng::Ptr;

namespace {

class DeathLineTest : public WidgetFixture {
protected:
    Ptr<DeathLine> makeLine() {
        auto line = DeathLine::create();
        line->setAnchorPoint({0.5f, 0});
        line->setPosition(320, 200);
        stage().addChild(line);
        return line;
    }
    // Ticks by hand; the line's own timer is cancelled so that only these count.
    static void ticks(DeathLine& line, int n) {
        // No animation time passes here, so ripples that were launched stay where they are until
        // h.frames is called.
        for (int i = 0; i < n; ++i) line.update();
    }
    // At rest means that both lines of the pair are at their starting place and fully transparent.
    // Pairs are numbered from 1 to 4.
    static bool atRest(DeathLine& line, int index) {
        for (bool up : {true, false}) {
            auto* l = line.line(index, up);
            if (l->getPosition() != line.restPosition(up) || l->getOpacity() != 0) return false;
        }
        return true;
    }
};

TEST_F(DeathLineTest, PairsLeaveEveryFortyFirstTickAndWaitForTheWholeCycle) {
    auto line = makeLine();
    EXPECT_EQ(line->getContentSize(), (eng::Size{640, 16}));
    ticks(*line, 40);
    EXPECT_EQ(DeathLine::upPos(), 1);
    ticks(*line, 1);
    EXPECT_EQ(DeathLine::upPos(), 2);
    EXPECT_EQ(line->line(1, true)->getOpacity(), 200);
    EXPECT_EQ(line->line(1, false)->getOpacity(), 200);
    // Together with the first 41 this makes 164 ticks, or four launches, so upPos goes from 1 to
    // 5. The 500 ticks after it launch nothing, because without frames no ripple can finish.
    ticks(*line, 41 * 3);
    EXPECT_EQ(DeathLine::upPos(), 5);
    EXPECT_FALSE(DeathLine::upCanMove());
    ticks(*line, 500);
    EXPECT_EQ(DeathLine::upPos(), 5);
}

TEST_F(DeathLineTest, ARippleTravelsItsDistanceFadesOutAndComesBackToRest) {
    auto line = makeLine();
    ticks(*line, 41);
    auto* upLine = line->line(1, true);
    h.frames(60);
    // After 60 frames, or 1 s, a ripple is halfway: 75 of 150 points, with its opacity down from
    // 200 to 100. The next 61 frames take it past its 2 s.
    EXPECT_NEAR(upLine->getPositionY(), line->restPosition(true).y + 75, 1.5f);
    EXPECT_NEAR(line->line(1, false)->getPositionY(), line->restPosition(false).y - 75, 1.5f);
    EXPECT_NEAR(upLine->getOpacity(), 100, 3);
    h.frames(61);
    EXPECT_TRUE(atRest(*line, 1));
    // In world terms the up ripple ran from 213 to 363 and the down one from 203 to 53.
    EXPECT_EQ(line->convertToWorldSpace(line->restPosition(true)).y, 213);
    EXPECT_EQ(line->convertToWorldSpace(line->restPosition(false)).y, 203);
}

TEST_F(DeathLineTest, AfterTheLastRippleEndsTheNextTickLaunchesPairOne) {
    auto line = makeLine();
    ticks(*line, 41 * 4);
    ASSERT_FALSE(DeathLine::upCanMove());
    h.frames(125);  // pair 4's ripples end; the timer's next tick starts a new cycle
    EXPECT_TRUE(DeathLine::upCanMove());
    EXPECT_EQ(DeathLine::upPos(), 2);
    EXPECT_EQ(DeathLine::completeCount(), 0);
    // Ripples last 2 s, or 120 frames, so the new pair has been under way for about five frames.
    // At 100 opacity a second it has lost under 10 of its 200.
    EXPECT_GT(line->line(1, true)->getOpacity(), 150);
}

TEST_F(DeathLineTest, HideStopsEverythingAtRestAndShowStartsAFreshCycle) {
    auto line = makeLine();
    ticks(*line, 41 * 2);
    h.frames(20);
    line->hideDeathLineEffect();
    // The first loop runs without a frame in between, so hiding must reset the lines at once. The
    // second shows that neither old movements nor the timer stir them within 2 s.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(atRest(*line, i)) << i;
    h.frames(120);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(atRest(*line, i)) << i;
    EXPECT_EQ(DeathLine::upPos(), 1);
    line->showDeathLineEffect();
    ticks(*line, 40);
    EXPECT_EQ(DeathLine::upPos(), 1);
    ticks(*line, 1);
    EXPECT_EQ(DeathLine::upPos(), 2);
}

TEST_F(DeathLineTest, DestroyEndsTheTimerAndTheLinesAndShowAfterItShowsNothing) {
    size_t before = scheduler().timerCount();
    auto line = makeLine();
    EXPECT_EQ(scheduler().timerCount(), before + 1);
    line->destroyDeathLineEffect();
    // A second call must do no harm.
    line->destroyDeathLineEffect();
    h.frames(1);
    EXPECT_EQ(scheduler().timerCount(), before);
    EXPECT_EQ(line->getChildrenCount(), 0u);
    line->showDeathLineEffect();
    ticks(*line, 100);
    h.frames(60);
    EXPECT_EQ(line->getChildrenCount(), 0u);
}

TEST_F(DeathLineTest, TheTimerRunsOnItsOwnAndEndsWithTheLine) {
    size_t before = scheduler().timerCount();
    {
        // The inner block drops the test's reference after the scene has let go, so the line is
        // gone before the timers are counted again.
        auto line = makeLine();
        h.frames(30);  // 0.5 s of 0.01 s ticks: pair 1 has left after 41 of them
        EXPECT_EQ(DeathLine::upPos(), 2);
        line->removeFromParent();
    }
    h.frames(1);
    EXPECT_EQ(scheduler().timerCount(), before);
}

}  // namespace
