/*
 * Builds the background view on a test stage and steps it frame by frame to check its layers, the
 * warning glow's pulse and the music bars; a last test checks the seed made from the clock's
 * digits. makeView() hangs the view on the stage so that frames run its actions, while a view from
 * create() alone is only looked at as built.
 */
#include "app/views/BackgroundView.h"

#include <gtest/gtest.h>

#include "app/ClockSeed.h"
#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/platform/Random.h"
#include "game/WidgetFixture.h"

namespace {

class BackgroundViewTest : public WidgetFixture {
protected:
    eng::Ptr<BackgroundView> makeView() {
        auto view = BackgroundView::create();
        stage().addChild(view);
        return view;
    }
};

TEST_F(BackgroundViewTest, LayersFromTheLowest) {
    auto view = makeView();
    std::vector<std::string> names;
    for (const auto& c : view->getChildren()) names.push_back(c->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"deadGlow", "bgBase"}));
    EXPECT_TRUE(view->getChildByName("bgBase")->getChildByName("bgline")) << "the grid lies on the base";
    EXPECT_TRUE(view->getChildByName("bgBase")->hasStillPicture());
    EXPECT_EQ(view->glow()->getOpacity(), 0);
    EXPECT_EQ(view->glow()->getContentSize(), (eng::Size{640, 250}));

    // With the effect setting off no glow is built, so glow() is null and both warning calls have
    // to cope with that.
    GameData.set(gd::effect, false);
    auto plain = BackgroundView::create();
    ASSERT_EQ(plain->getChildrenCount(), 1u);
    EXPECT_EQ(plain->getChildren()[0]->getChildrenCount(), 1u) << "two bases, one on the other";
    EXPECT_EQ(plain->glow(), nullptr);
    plain->willDeadWarning();
    plain->stopDeadWarning();
}

TEST_F(BackgroundViewTest, GlowPulsesUntilStoppedAndStoppingAHiddenGlowKeepsItHidden) {
    auto view = makeView();
    // A stop with no warning running must not fade down from a lit value: the glow has to be at 0
    // ten frames later.
    view->stopDeadWarning();
    h.frames(10);
    EXPECT_EQ(view->glow()->getOpacity(), 0);
    view->willDeadWarning();
    int peak = 0;
    // The glow rises and falls, so one reading could catch it low; the peak is taken over all 100
    // frames.
    for (int f = 0; f < 100; ++f) {
        h.frames(1);
        peak = std::max<int>(peak, view->glow()->getOpacity());
    }
    EXPECT_GE(peak, 195);
    view->stopDeadWarning();
    h.frames(8);
    EXPECT_EQ(view->glow()->getOpacity(), 0);
}

TEST_F(BackgroundViewTest, MusicBarsOnePerFiftyPointsRisingInTheTemposSteps) {
    // A tempo of 2 gives 0.5 / 2 = 0.25 s, and a tempo of 0 still gives a finite step.
    EXPECT_DOUBLE_EQ(BackgroundView::stepSeconds(2), 0.25);
    EXPECT_DOUBLE_EQ(BackgroundView::stepSeconds(0), 0.5);
    auto view = makeView();
    view->stopPainoBgAnimation();  // never built: nothing
    EXPECT_EQ(view->bars(), nullptr);
    view->painoBg(2);
    eng::Node* bars = view->bars();
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->getParent()->getPositionY(), 220);
    // 640 / 50 = 12.8, rounded up to 13, so the last bar stands at x = 600.
    ASSERT_EQ(bars->getChildrenCount(), 13u);
    for (size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(bars->getChildren()[i]->getPositionX(), 50.0f * float(i));
        EXPECT_EQ(bars->getChildren()[i]->getPositionY(), -120);
    }
    // Each bar is fully up after 0.25 s to 1.25 s.
    float highest = -120;
    for (int f = 0; f < 80; ++f) {
        h.frames(1);
        for (const auto& bar : bars->getChildren()) highest = std::max(highest, bar->getPositionY());
    }
    EXPECT_NEAR(highest, 0, 0.5f);
    view->stopPainoBgAnimation();
    h.frames(8);
    // Stopping hides the bars without halting them: nothing is displayed, yet the first bar still
    // has actions running.
    EXPECT_EQ(bars->getChildren()[0]->getDisplayedOpacity(), 0);
    EXPECT_GT(bars->getChildren()[0]->getNumberOfRunningActions(), 0u);
}

TEST_F(BackgroundViewTest, TabletWidthGetsSixteenBars) {
    // The size is set before the view is built; 768 / 50 = 15.36 then gives 16 bars.
    eng::Director::getInstance().setDesignResolutionSize(768, 1024);
    auto view = makeView();
    view->painoBg(1);
    EXPECT_EQ(view->bars()->getChildrenCount(), 16u);
}

TEST(ClockSeed, LastDigitsOfTheTimeFirst) {
    // The last four digits, 3205, read backwards give 5023; the last six, 743205, give 502347.
    EXPECT_EQ(ClockSeed::seedFor(1766743205, 4), 5023u);
    EXPECT_EQ(ClockSeed::seedFor(1766743205, 6), 502347u);
    EXPECT_EQ(ClockSeed::seedFor(1000000000, 5), 0u);  // leading zeros allowed
    eng::Random random;
    uint64_t seed = ClockSeed::reseed(random, 1766743205);
    // The number of digits may be four, five or six, so each of the three seeds is accepted.
    EXPECT_TRUE(seed == 5023u || seed == 50234u || seed == 502347u);
    EXPECT_EQ(random.currentSeed(), seed);
}

}  // namespace
