/*
 * Steps intro banners through their phases one frame at a time and checks band heights, label
 * positions, opacity and sounds at set moments. The fixture's play() drives a banner until its
 * closed callback fires and returns a Run, which the tests compare with exact step counts. Further
 * tests check the survival hold times and speeds by level, and the instruction texts that the main
 * scene puts together.
 */
#include <gtest/gtest.h>

#include "Config.h"
#include "app/Globals.h"
#include "app/scenes/ChallengeBanner.h"
#include "app/scenes/LevelBanner.h"
#include "app/scenes/MainScene.h"
#include "app/views/SurvivalTable.h"
#include "game/WidgetFixture.h"

using nlohmann::ordered_json;
using Lines = std::vector<std::string>;

namespace {

class IntroBannerTest : public WidgetFixture {
protected:
    struct Run {
        std::vector<float> opening, closing;  // band heights after each frame
        // Counted from 1, as the number of heights noted when the sound came; -1 means it never
        // came.
        int openSoundStep = -1, closeSoundStep = -1;
        bool closed = false;
    };
    // Plays a banner frame by frame, noting the band's height and the step of each sound.
    Run play(IntroBanner& banner) {
        Run run;
        banner.setOnClosed([&run] { run.closed = true; });
        // The cap ends the loop for a banner that never closes; closed then stays false and the
        // caller's check fails.
        for (int frame = 0; frame < 600 && !run.closed; ++frame) {
            // Read before the frame runs, so the step that completes the opening still counts as
            // an opening step.
            IntroBanner::Phase before = banner.phase();
            h.frames(1);
            Lines sounds = h.sounds();
            if (before == IntroBanner::Phase::Opening) run.opening.push_back(banner.bandHeight());
            // The texts' end starts the closing within a frame, whose step then already counts.
            bool closingStep = before == IntroBanner::Phase::Closing ||
                               (before == IntroBanner::Phase::Texts && banner.phase() != IntroBanner::Phase::Texts);
            if (closingStep) run.closing.push_back(banner.bandHeight());
            // Runs after the heights are stored, so a sound in the last opening frame gets the
            // full step count. Looking earlier would give one less.
            for (const auto& line : sounds) {
                if (line == "effect " + GAME_SOUNDS.poppupSliding) run.openSoundStep = int(run.opening.size());
                if (line == "effect " + GAME_SOUNDS.add_new_row_sound) run.closeSoundStep = int(run.closing.size());
            }
        }
        return run;
    }
};

TEST_F(IntroBannerTest, BandOpensAndClosesInItsStepsWithASoundAtEachEnd) {
    struct Case {
        float open;
        size_t openSteps, closeSteps;
    };
    // The band starts at 10 and gains 8 a step: 26 steps reach 218, so the 27th stops at 220.
    // Closing takes 10 a step: 21 steps bring 220 down to 10, and the 22nd ends at 5, not 0. For
    // 260 the same sums give 32 and 26.
    for (Case c : {Case{220, 27, 22}, Case{260, 32, 26}}) {
        LevelBanner::Params params;
        params.openHeight = c.open;
        auto banner = LevelBanner::create(params);
        EXPECT_EQ(banner->bandHeight(), 10);
        // The band is centred on the screen, at half of the 960 height.
        EXPECT_EQ(banner->band()->getBoundingBox().getMidY(), 480);
        stage().addChild(banner, 1000);
        Run run = play(*banner);
        // ASSERT rather than EXPECT, because the next lines index the vector and an empty one must
        // end the test here.
        ASSERT_EQ(run.opening.size(), c.openSteps) << c.open;
        EXPECT_EQ(run.opening[0], 18);
        EXPECT_EQ(run.opening.back(), c.open);
        EXPECT_EQ(run.openSoundStep, int(c.openSteps));
        ASSERT_EQ(run.closing.size(), c.closeSteps) << c.open;
        EXPECT_EQ(run.closing[0], c.open - 10);
        EXPECT_EQ(run.closing.back(), 5);
        EXPECT_EQ(run.closeSoundStep, int(c.closeSteps));
        EXPECT_TRUE(run.closed);
        EXPECT_EQ(banner->getParent(), nullptr);
        // Both large labels end off screen on their own sides.
        EXPECT_LE(banner->word()->getBoundingBox().getMaxX(), 0.5f);
        EXPECT_GE(banner->number()->getBoundingBox().getMinX(), 639.5f);
    }
}

TEST_F(IntroBannerTest, LevelLabelsMeetRightOfTheCentreAndGrow) {
    LevelBanner::Params params;
    params.level = 12;
    auto banner = LevelBanner::create(params);
    stage().addChild(banner, 1000);
    EXPECT_EQ(banner->instruction()->getOpacity(), 1);
    EXPECT_FLOAT_EQ(banner->instruction()->getBoundingBox().getMinY(), 400);
    h.frames(27 + 19);  // open, then the 0.3 s slide
    // The word's right edge and the number's left edge meet at the same x, 60 right of the centre
    // at 320.
    EXPECT_NEAR(banner->word()->getBoundingBox().getMaxX(), 380, 0.5f);
    EXPECT_NEAR(banner->number()->getBoundingBox().getMinX(), 380, 0.5f);
    h.frames(32);
    EXPECT_NEAR(banner->word()->getScale(), 1, 0.05f);
    EXPECT_EQ(banner->instruction()->getOpacity(), 255);
}

TEST_F(IntroBannerTest, ChallengeTitleDropsShowsTheSubtitleAndEndsBackUpFaded) {
    auto banner = ChallengeBanner::create("Title", "Subtitle");
    stage().addChild(banner, 1000);
    EXPECT_FLOAT_EQ(banner->title()->getPositionY(), 580);
    EXPECT_EQ(banner->title()->getScale(), 0.6f);
    // 27 frames are the opening steps of a band 220 high; the rest lets the title drop from 580 to
    // 500.
    h.frames(27 + 19);
    EXPECT_NEAR(banner->title()->getPositionY(), 500, 0.01f);
    h.frames(31);
    EXPECT_EQ(banner->subtitle()->getOpacity(), 255);
    EXPECT_EQ(banner->title()->getScale(), 0.6f);
    // The opening is already over here, so only the closing half of this Run is filled; opening
    // stays empty and openSoundStep stays -1.
    Run run = play(*banner);
    EXPECT_TRUE(run.closed);
    EXPECT_NEAR(banner->title()->getPositionY(), 580, 0.01f);
    EXPECT_EQ(banner->title()->getOpacity(), 0);
    // The same 22 closing steps as a level banner opened to 220.
    EXPECT_EQ(run.closing.size(), 22u);
}

TEST(SurvivalTable, HoldTimesByLevel) {
    // Five seconds a level up to level 6, then a fixed time per ten levels, and from 71 on 95 + 5
    // * (level - 71): level 80 gives 95 + 45 = 140. Levels below 1 count as 1 and levels above
    // 99999 as 99999, so the largest int gives 499735 without overflow.
    std::vector<std::pair<int, int>> cases = {{1, 5},   {5, 25},  {6, 30},  {10, 30}, {11, 40}, {20, 40}, {21, 50},
                                              {31, 60}, {41, 70}, {51, 80}, {60, 80}, {61, 90}, {70, 90}, {71, 95},
                                              {80, 140}, {0, 5},  {-4, 5},  {99999, 499735},
                                              {100000, 499735}, {2147483647, 499735}};
    for (auto [level, seconds] : cases) EXPECT_EQ(SurvivalTable::holdSeconds(level), seconds) << level;
}

TEST(SurvivalTable, SpeedsByLevel) {
    // Levels 6 to 10 add 0.08 each. From 11 the line is 6.44 + 0.04 * (level - 11), so level 60
    // gives 6.44 + 1.96 = 8.40. Level 25 stands off that line, at 7.02 instead of 7.00, and from
    // 71 the speed holds at 9.04.
    std::vector<std::pair<int, double>> cases = {{1, 6.00},  {5, 6.00},  {6, 6.08},  {10, 6.40}, {11, 6.44},
                                                 {24, 6.96}, {25, 7.02}, {26, 7.04}, {60, 8.40}, {70, 8.80},
                                                 {71, 9.04}, {80, 9.04}};
    for (auto [level, speed] : cases) EXPECT_NEAR(SurvivalTable::speed(level), speed, 1e-9) << level;
}

TEST_F(IntroBannerTest, SurvivalInstructionCarriesTheHoldTime) {
    h.app->enterTorvekScene2(2, 71);
    h.frames(2);
    auto* s = dynamic_cast<MainScene*>(h.incomingScene());
    ASSERT_TRUE(s);
    auto* banner = static_cast<LevelBanner*>(s->getChildByName("levelBanner"));
    // The 95 is the hold time of level 71 in the table test above, so a change to the table must
    // be made here too.
    EXPECT_EQ(banner->instruction()->getString(), "Survive for 95 seconds!");
    EXPECT_EQ(banner->number()->getString(), "71");
    EXPECT_EQ(banner->word()->getString(), "level");
}

TEST_F(IntroBannerTest, LevelInstructionFromTheFlagsInOrder) {
    std::string base = localizeTable["level_show_show"] + localizeTable["menu_sub_btn_nomal"];
    std::string ice = "/" + localizeTable["menu_sub_btn_ice"], flash = "/" + localizeTable["menu_sub_btn_linght"],
                mirror = "/" + localizeTable["menu_sub_btn_mirror"];
    // ordered_json keeps insertion order, so the third record really arrives as mirror, flash, ice
    // and shows that the text order does not follow the record. Only a JSON true switches a flag
    // on: 1, "true" and null add nothing, and a record that is not an object gives the base text.
    std::vector<std::pair<ordered_json, std::string>> cases = {
        {ordered_json::object(), base},
        {{{"ice", false}, {"flash", false}, {"mirror", false}}, base},
        {{{"mirror", true}, {"flash", true}, {"ice", true}}, base + ice + flash + mirror},
        {{{"flash", true}}, base + flash},
        {{{"ice", 1}, {"flash", "true"}, {"mirror", nullptr}}, base},
        {ordered_json::array(), base},
    };
    for (const auto& [record, text] : cases) EXPECT_EQ(MainScene::levelInstruction(record), text) << record.dump();
}

}  // namespace
