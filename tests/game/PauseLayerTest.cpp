/*
 * Puts a pause layer on the stage, sends it simulated touches and counts how often its resume and
 * menu callbacks run. One test pins the button positions that the touch coordinates of the other
 * rely on.
 */
#include "app/views/PauseLayer.h"

#include <gtest/gtest.h>

#include "game/WidgetFixture.h"

namespace {

class PauseLayerTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        layer = PauseLayer::create([this] { ++resumes; }, [this] { ++menus; });
        stage().addChild(layer, 201);
    }
    eng::Ptr<PauseLayer> layer;
    int resumes = 0, menus = 0;
};

TEST_F(PauseLayerTest, LayoutAroundTheScreenCentre) {
    EXPECT_EQ(layer->getOpacity(), 100);
    eng::Rect resume = layer->getChildByName("resumeButton")->getBoundingBox();
    eng::Rect menu = layer->getChildByName("menuButton")->getBoundingBox();
    EXPECT_EQ(resume.size, (eng::Size{320, 100}));
    // The resume button spans y 380 to 480 and the menu button starts at 490, so 430 and 540 hit
    // one each.
    EXPECT_FLOAT_EQ(resume.getMaxY(), 480);
    EXPECT_FLOAT_EQ(menu.getMinY(), 490);
    EXPECT_FLOAT_EQ(resume.getMidX(), 320);
    EXPECT_FLOAT_EQ(layer->getChildByName("pauseTitle")->getPositionY(), 680);
}

TEST_F(PauseLayerTest, EachClickCallsItsListenerOnceAndAReleaseOutsideNone) {
    tap({320, 430});
    EXPECT_EQ(resumes, 1);
    tap({320, 540});
    EXPECT_EQ(menus, 1);
    // Pressed inside the resume button, released below its lower edge.
    down({320, 430});
    h.frames(1);
    up({320, 100});
    EXPECT_EQ(resumes, 1);
    tap({320, 100});  // the veil itself answers nothing
    EXPECT_EQ(resumes + menus, 2);
    EXPECT_EQ(layer->getParent(), &stage());
}

}  // namespace
