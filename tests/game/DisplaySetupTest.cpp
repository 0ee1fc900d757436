/*
 * Starts the director at four screen sizes and checks the design size, the visible size and the
 * scale that DisplaySetup::apply() leaves behind.
 */
#include <gtest/gtest.h>

#include "Config.h"
#include "app/DisplaySetup.h"
#include "engine/platform/Settings.h"
#include "game/GameTestSupport.h"

namespace {

TEST(DisplaySetup, TabletScreensGetThe768DesignAndEveryOtherScreenIs640PointsWide) {
    struct Case {
        int w, h;
        float designW, designH, visibleH, scale;
    } cases[] = {
        {1536, 2048, 768, 1024, 1024, 2}, {768, 1024, 768, 1024, 1024, 1},
        {640, 960, 640, 960, 960, 1},     {1080, 1920, 640, 960, 1920 * 640 / 1080.0f, 1.6875f},
    };
    // A 1080 by 1920 screen scales by 1080 / 640 = 1.6875, so about 1137.8 points of height are
    // visible (1920 / 1.6875) although the design height stays 960.
    for (const Case& c : cases) {
        gametest::freshRun();
        auto& director = eng::Director::getInstance();
        ASSERT_TRUE(director.init(DisplaySetup::directorConfig(eng::ScreenSize{c.w, c.h}, true)));
        EXPECT_FLOAT_EQ(DisplaySetup::apply(director), c.scale) << c.w;
        EXPECT_EQ(director.getDesignResolutionSize().width, c.designW);
        EXPECT_EQ(director.getDesignResolutionSize().height, c.designH);
        EXPECT_EQ(director.getVisibleSize().width, c.designW);
        EXPECT_FLOAT_EQ(director.getVisibleSize().height, c.visibleH);
        EXPECT_EQ(CONFIG_SCREEN_WIDTH, c.designW);
        // The director is one shared instance, so it is destroyed before the next size initialises
        // it again.
        eng::Director::destroy();
    }
}

}  // namespace
