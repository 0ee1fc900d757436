/*
 * Checks a second form of the result screen: its layout, the platform calls it makes and its
 * replay button. The fixture starts a whole app in a harness, with a recorder in place of the main
 * scene, and adds views to the running scene. Calls to the platform are logged, which lets one
 * test compare this view with GameOverView on equal data. Tests must call start before show, since
 * show needs a running scene.
 */
#include <gtest/gtest.h>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/scenes/PlaceholderScene.h"
#include "app/views/CopyOfGameOverView.h"
#include "engine/loop/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"
#include "game/NativeCalls.h"

using nlohmann::json;

namespace {

// Describes a finished game of type 1 with a new record. Both score fields get the same value, and
// the replay test expects the type to come back in the scene arguments.
GameOverData masterEndless(double score) {
    GameOverData d;
    d.type = 1;
    d.currentScore = score;
    d.totalScore = score;
    d.isNewRecord = true;
    d.rankinx = 2;
    d.title = "Classic";
    d.isReverseSign = false;
    return d;
}

class CopyOfGameOverViewTest : public ::testing::Test {
protected:
    // The sound files are written into the harness folder before any test calls start, so they are
    // there when the app comes up.
    void SetUp() override { gametest::writeSounds(h.dir); }
    void TearDown() override { h.stop(); }

    // The platform name goes into the settings before the app starts. The log is switched on last,
    // so calls made during start-up are not recorded.
    void start(const std::string& platform) {
        h.settingsDocument["platform"] = platform;
        h.start();
        h.frames(2);
        GameIDTable.assign({"0001", "0002", "0003", "0004"});
        // Replaces the game with an empty scene that keeps its arguments, so a test can see what
        // would have been started.
        h.app->scenes().add("MainScene", [this](const SceneArgs& args) {
            started.push_back(args);
            return eng::make<PlaceholderScene>("MainScene", args);
        });
        h.platform().callLog().setRecording(true);
    }
    template <class View>
    View* show(const GameOverData& data) {
        // The scene holds the view once it is added, so the raw pointer stays valid after the
        // local reference is gone.
        auto view = View::create(data);
        eng::Director::getInstance().getRunningScene()->addChild(view, GameOverView::kZOrder);
        return view.get();
    }
    json calls() { return gametest::takeCalls(h.platform().callLog()); }
    template <class T>
    static T* child(eng::Node* parent, const std::string& name) {
        // Gives null both for an unknown name and for a node of another type, so a check on the
        // result covers both.
        return dynamic_cast<T*>(parent->getChildByName(name));
    }

    AppHarness h;
    std::vector<SceneArgs> started;
};

TEST_F(CopyOfGameOverViewTest, DrawsOnADarkLayerWithAnOpenStripAtTheTopAndShowsAtOnce) {
    start("ios");
    CopyOfGameOverView* view = show<CopyOfGameOverView>(masterEndless(150));
    const eng::Size s = eng::Director::getInstance().getVisibleSize();
    EXPECT_FALSE(view->getChildByName("background")) << "no background image";
    EXPECT_FALSE(view->isCascadeOpacityEnabled());
    EXPECT_EQ(view->getOpacity(), 255) << "no fade-in";

    auto* clip = child<eng::ClippingRectangleNode>(view, "panelClip");
    ASSERT_TRUE(clip);
    // Inverted clipping draws everything except the region, so the rectangle is a hole in the dark
    // layer. On a screen 640 wide it runs from x = 160 to 480 along the top 40 points.
    EXPECT_TRUE(clip->isInverted());
    const eng::Rect hole = clip->getClippingRegion();
    EXPECT_EQ(hole.origin.x, s.width / 4);
    EXPECT_EQ(hole.origin.y, s.height - 40);
    EXPECT_EQ(hole.size.width, s.width / 2);
    EXPECT_EQ(hole.size.height, 40);
    auto* dark = child<eng::LayerColor>(clip, "panelLayer");
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->getOpacity(), 200);
    for (const char* name : {"title", "bigNumber", "line1", "line2", "newRecordMark", "shareButton", "replayButton",
                             "menuButton", "versionLabel"})
        EXPECT_TRUE(dark->getChildByName(name)) << name << " sits on the dark layer";

    struct Icon {
        const char* button;
        const char* icon;
    };
    for (const Icon& i : {Icon{"shareButton", "common/ic_t_k_game.png"}, Icon{"replayButton", "common/ic_t_k_play.png"},
                          Icon{"menuButton", "common/ic_t_k_menu.png"}}) {
        auto* button = child<eng::Button>(dark, i.button);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isScale9Enabled());
        EXPECT_EQ(button->getContentSize().width, 360);
        EXPECT_EQ(button->getContentSize().height, 100);
        EXPECT_EQ(button->getNormalImage(), CopyOfGameOverView::PUSH_ENTER_BUTTON_IMAGES.normal);
        // Each icon is a child of its button, named after it with "Icon" added, as in
        // "shareButtonIcon".
        auto* icon = child<eng::Sprite>(button, std::string(i.button) + "Icon");
        ASSERT_TRUE(icon) << i.button;
        EXPECT_EQ(icon->getImageName(), i.icon);
    }

    auto* version = child<eng::Label>(dark, "versionLabel");
    EXPECT_EQ(version->getString(), "v1.0.0");
    EXPECT_EQ(version->getPositionY(), 20);
    // The label starts at scale 0 and so cannot be seen until its animation has run; 40 frames are
    // about 0.67 s.
    EXPECT_EQ(version->getScale(), 0);
    h.frames(40);
    EXPECT_NEAR(version->getScale(), 1, 0.05) << "it scales in";
}

TEST_F(CopyOfGameOverViewTest, UploadsAndRoutesAreThoseOfTheResultScreen) {
    start("ios");
    show<GameOverView>(masterEndless(120));
    // Taken before the second view is made, so that each log holds the calls of one view.
    const json current = calls();
    GLB_IsComboMax = true;
    show<CopyOfGameOverView>(masterEndless(120));
    const json earlier = calls();
    // Two empty logs would also be equal, so this makes sure that there was something to compare.
    EXPECT_FALSE(earlier.empty());
    EXPECT_EQ(earlier, current);
}

TEST_F(CopyOfGameOverViewTest, ReplayStartsTheSameGame) {
    start("mac");
    CopyOfGameOverView* view = show<CopyOfGameOverView>(masterEndless(10));
    auto* dark = view->getChildByName("panelClip")->getChildByName("panelLayer");
    EXPECT_EQ(child<eng::Label>(dark, "versionLabel")->getString(), "") << "the desktop knows no installed version";
    h.frames(60);
    auto* replay = child<eng::Button>(dark, "replayButton");
    auto& events = eng::Director::getInstance().getEventDispatcher();
    // The button's position is relative to its parent but used here as a screen point, which works
    // as long as the dark layer sits unscaled at the origin.
    events.touchDown(0, replay->getPosition());
    h.frames(1);
    events.touchUp(0, replay->getPosition());
    h.frames(1);
    // Stops the test if no scene was started, since the next line reads the first entry.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].type, 1);
}

}  // namespace
