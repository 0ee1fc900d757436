/*
 * Checks how buttons, check boxes and check box groups look and lay themselves out, mostly by
 * reading single pixels of the rendered scene. The fixture makes plain images of different
 * colours, so one pixel tells which image is showing. Widgets are centred on their position, which
 * lets the tests work out their edges and probe just inside or outside them. State is changed
 * through setters here, without touches.
 */
#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/CheckBoxGroup.h"

using namespace eng;
using enginetest::near;
using enginetest::Rgba;

namespace {
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

struct WidgetLookTest : enginetest::RenderFixture {
    // The base set-up goes first, then the images for the normal (red), pressed (green) and
    // disabled (blue) looks, each 30 x 30.
    void SetUp() override {
        RenderFixture::SetUp();
        makeImage("n.png", 30, 30, kRed);
        makeImage("p.png", 30, 30, kGreen);
        makeImage("d.png", 30, 30, kBlue);
    }
};
}  // namespace

TEST_F(WidgetLookTest, ButtonSizeFollowsTheImageUntilSet) {
    auto b = Button::create("n.png", "p.png", "d.png");
    EXPECT_EQ(b->getContentSize(), Size(30, 30));
    EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(b->isCascadeOpacityEnabled());
    b->setPosition(100, 100);
    scene_->addChild(b);
    EXPECT_TRUE(near(pixelAt(100, 100), kRed));
    // A plain button scales its images to a set size; a nine-slice one stretches them.
    b->setContentSize({100, 40});
    // At 100 x 40 around (100, 100) the button covers 50..150 by 80..120. The first two points lie
    // near opposite corners and x = 155 is just past the right edge.
    EXPECT_TRUE(near(pixelAt(55, 85), kRed));
    EXPECT_TRUE(near(pixelAt(145, 115), kRed));
    EXPECT_TRUE(near(pixelAt(155, 100), kBlack));
    b->setScale9Enabled(true);
    // Turning on nine-slice must keep the size set before, not fall back to the image's 30 x 30.
    EXPECT_EQ(b->getContentSize(), Size(100, 40));
    EXPECT_TRUE(near(pixelAt(145, 115), kRed));
    nlohmann::json j;
    b->describe(j);
    EXPECT_EQ(j["image"], "n.png");
}

TEST_F(WidgetLookTest, DisabledLookAndFallbacks) {
    auto b = Button::create("n.png", "p.png", "d.png");
    b->setPosition(100, 100);
    scene_->addChild(b);
    // Disabling also drops the bright look, and enabling brings it back. setBright() below changes
    // the look alone and leaves the button enabled.
    b->setEnabled(false);
    EXPECT_FALSE(b->isBright());
    EXPECT_EQ(b->getState(), Button::State::DISABLED);
    EXPECT_TRUE(near(pixelAt(100, 100), kBlue));
    b->setEnabled(true);
    EXPECT_TRUE(near(pixelAt(100, 100), kRed));
    b->setBright(false);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(near(pixelAt(100, 100), kBlue));
    // Without a disabled image the normal one shows.
    auto plain = Button::create("n.png");
    plain->setPosition(200, 100);
    plain->setEnabled(false);
    scene_->addChild(plain);
    EXPECT_TRUE(near(pixelAt(200, 100), kRed));
    // Opacity cascades to the images.
    plain->setOpacity(128);
    // Red at opacity 128 over the black background gives 255 * 128 / 255 = 128.
    EXPECT_TRUE(near(pixelAt(200, 100), {128, 0, 0, 255}));
}

TEST_F(WidgetLookTest, ButtonTitleTakesTheColourOfTheState) {
    auto b = Button::create("n.png");
    b->setTitleText("Go");
    b->setTitleFontSize(20);
    b->setTitleColor({245, 213, 69}, Button::State::PRESSED);
    Label* title = b->getTitleLabel();
    EXPECT_EQ(title->getString(), "Go");
    // The title sits at the middle of the 30 x 30 button.
    EXPECT_EQ(title->getPosition(), Vec2(15, 15));
    EXPECT_EQ(title->getColor(), Color3B::white());
    // Without a state argument the normal colour is set. States that have no colour of their own
    // follow it, while the pressed colour set earlier stays.
    b->setTitleColor({1, 2, 3});
    EXPECT_EQ(title->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(b->getTitleColor(Button::State::DISABLED), Color3B(1, 2, 3));  // follows normal
    EXPECT_EQ(b->getTitleColor(Button::State::PRESSED), Color3B(245, 213, 69));
    // The count is taken after the colour changes, so only the two state switches below could
    // raise it.
    int renders = title->getRenderCount();
    b->setEnabled(false);
    b->setEnabled(true);
    EXPECT_EQ(title->getRenderCount(), renders);  // state colours tint, no new texture
}

TEST_F(WidgetLookTest, ButtonFromSheetFramesNineSliced) {
    // A sheet with one frame, btn.png, that covers the whole of n.png. With TextureResType::Plist
    // the button looks its image up by frame name, so the sheet has to be loaded first.
    writeFile("s.plist",
              "<plist version=\"1.0\"><dict><key>frames</key><dict><key>btn.png</key><dict><key>frame</key>"
              "<string>{{0,0},{30,30}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
              "<key>sourceSize</key><string>{30,30}</string></dict></dict><key>metadata</key><dict><key>format</key>"
              "<integer>2</integer><key>textureFileName</key><string>n.png</string></dict></dict></plist>");
    ASSERT_TRUE(Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile("s.plist"));
    auto b = Button::create("btn.png", "", "", TextureResType::Plist);
    b->setScale9Enabled(true);
    b->setContentSize({200, 60});
    b->setPosition(300, 300);
    scene_->addChild(b);
    // 200 x 60 around (300, 300) covers 200..400 by 270..330, so these points are 5 inside two
    // opposite corners.
    EXPECT_TRUE(near(pixelAt(205, 275), kRed));
    EXPECT_TRUE(near(pixelAt(395, 325), kRed));
}

TEST_F(WidgetLookTest, CheckBoxShowsCrossWhenSelected) {
    makeImage("cross.png", 10, 10, kBlack);
    auto box = CheckBox::create("n.png", "p.png", "cross.png");
    box->setPosition(100, 100);
    scene_->addChild(box);
    EXPECT_EQ(box->getContentSize(), Size(30, 30));
    EXPECT_TRUE(near(pixelAt(100, 100), kRed));
    box->setSelected(true);
    // The cross is 10 x 10 and covers 95..105, inside a box of 85..115. The centre therefore turns
    // black while (90, 90) still shows the box.
    EXPECT_TRUE(near(pixelAt(100, 100), kBlack));
    EXPECT_TRUE(near(pixelAt(90, 90), kRed));
    // A toggle has no cross: the second image shows in place of the first when it is selected.
    auto toggle = CheckBox::createToggle("n.png", "d.png");
    toggle->setPosition(200, 100);
    scene_->addChild(toggle);
    EXPECT_TRUE(near(pixelAt(200, 100), kRed));
    toggle->setSelected(true);
    EXPECT_TRUE(near(pixelAt(200, 100), kBlue));
}

TEST_F(WidgetLookTest, GroupSelectsProgrammaticallyAndLaysOut) {
    auto group = CheckBoxGroup::create();
    for (int i = 0; i < 3; ++i) group->addCheckBox(CheckBox::createToggle("n.png", "d.png"));
    // last starts at -2 because -1 already means that nothing is selected.
    int calls = 0, last = -2;
    group->setSelectedCallback([&](int i) { ++calls, last = i; });
    EXPECT_EQ(group->getSelectedIndex(), -1);
    group->setSelectedIndex(1);
    EXPECT_EQ(group->getSelectedIndex(), 1);
    EXPECT_EQ(calls, 0);  // silent by default
    group->setSelectedIndex(2, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, 2);
    // Choosing box 2 has to clear box 1, which was selected before.
    EXPECT_FALSE(group->getCheckBox(1)->isSelected());
    group->setSelectedIndex(2, true);  // unchanged: no call
    EXPECT_EQ(calls, 1);
    group->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(group->getSelectedIndex(), 2);
    // The fourth argument is the space left of each box and the second the space to its right: a
    // cell is 60 + 30 + 10 = 100 wide, and box 0 is centred at 60 + 15 = 75. The first and third
    // go above and below, making the height 10 + 30 + 10 = 50.
    group->layoutLeftToRight(10, 10, 10, 60);
    EXPECT_EQ(group->getContentSize(), Size(3 * 100, 50));
    EXPECT_EQ(group->getCheckBox(0)->getPosition(), Vec2(75, 25));
    EXPECT_EQ(group->getCheckBox(1)->getPosition(), Vec2(175, 25));
}
