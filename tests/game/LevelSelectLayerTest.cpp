// The level grid on a stage: open and locked cells by levelindex, the drum and the pick of an
// open cell, the silence of a locked one, the pick's fade, and the back button that works once.
#include "app/views/LevelSelectLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameDataFields.h"
#include "app/Globals.h"
#include "app/views/LevelCell.h"
#include "engine/base/EventDispatcher.h"
#include "engine/loop/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/WidgetFixture.h"

namespace {

// The fixture puts one LevelSelectLayer at a time on the stage and records in picks the levels its
// callback receives. picks is not emptied between grids, so a test that opens several and checks
// the picks has to clear it itself.
class LevelSelectLayerTest : public WidgetFixture {
protected:
    // The level index is set before the grid is created, so the new grid is built from it. One
    // frame then runs, and the discarded h.sounds() call drops earlier sounds so that drum() hears
    // only what the test does next.
    LevelSelectLayer& open(int levelindex) {
        GameData.set(gd::levelindex, levelindex);
        grid = LevelSelectLayer::create([this](int level) { picks.push_back(level); });
        stage().addChild(grid);
        h.frames(1);
        h.sounds();
        return *grid;
    }
    static eng::Vec2 centre(const eng::Node& n) {
        return n.convertToWorldSpace({n.getContentSize().width / 2, n.getContentSize().height / 2});
    }
    // Takes the sounds recorded since the last h.sounds() call and looks for "drum" anywhere in a
    // line, so the path and extension of the sound don't matter.
    bool drum() {
        auto s = h.sounds();
        return std::any_of(s.begin(), s.end(), [](const std::string& l) { return l.find("drum") != std::string::npos; });
    }

    eng::Ptr<LevelSelectLayer> grid;
    std::vector<int> picks;
};

}  // namespace

TEST_F(LevelSelectLayerTest, CellsUpToTheFrontierAreOpen) {
    struct Case {
        int levelindex;
        int lastOpen;
    };
    // With index 7, cell 7 is open and cell 8 is locked. Index 61 lies past the last cell, so all
    // sixty are open and the frontier stays at 60.
    for (Case c : {Case{1, 1}, Case{7, 7}, Case{60, 60}, Case{61, 60}}) {
        LevelSelectLayer& g = open(c.levelindex);
        for (int n = 1; n <= 60; ++n) {
            EXPECT_EQ(g.cell(n)->isLocked(), n > c.lastOpen) << c.levelindex << " " << n;
            EXPECT_EQ(g.cell(n)->getOpacity(), n > c.lastOpen ? LevelCell::kLockedOpacity : 255);
        }
        EXPECT_EQ(g.frontierLevel(), c.lastOpen);
        grid->removeFromParent();
    }
}

TEST_F(LevelSelectLayerTest, TheFrontierCellIsScrolledIntoView) {
    for (int levelindex : {1, 20, 45, 61}) {
        LevelSelectLayer& g = open(levelindex);
        // The view's lower edge is taken as 50 on the stage, and the cell's centre must lie
        // strictly inside the view's height above it. Index 61 is checked through cell 60.
        eng::Vec2 at = centre(*g.cell(g.frontierLevel()));
        EXPECT_GT(at.y, 50) << levelindex;
        EXPECT_LT(at.y, 50 + g.scrollview()->getContentSize().height) << levelindex;
        grid->removeFromParent();
    }
    LevelSelectLayer& first = open(1);
    EXPECT_EQ(first.scrollview()->getContentOffset().y, first.scrollview()->getMinOffset().y);  // the top
}

TEST_F(LevelSelectLayerTest, AnOpenCellDrumsOnThePressAndPicksOnTheRelease) {
    LevelSelectLayer& g = open(3);
    eng::Vec2 at = centre(*g.cell(2));
    // Press and release are sent separately so that the drum can be checked while picks is still
    // empty.
    down(at);
    EXPECT_TRUE(drum());
    EXPECT_TRUE(picks.empty());
    up(at);
    EXPECT_EQ(picks, std::vector<int>{2});
    h.frames(6);
    EXPECT_LT(g.getDisplayedOpacity(), 255);  // fading out
}

TEST_F(LevelSelectLayerTest, ACellTakesATapThatWandersAlongItButNotADragThatScrollsTheGrid) {
    struct Case {
        eng::Vec2 by;
        bool picks;
    };
    // Direction decides, not distance: 30 sideways with 5 upward still picks, while 15 straight up
    // or down scrolls and picks nothing.
    for (Case c : {Case{{15, 0}, true}, Case{{-30, 5}, true}, Case{{0, 15}, false}, Case{{0, -15}, false}}) {
        SCOPED_TRACE(std::to_string(c.by.x) + ", " + std::to_string(c.by.y));
        picks.clear();
        LevelSelectLayer& g = open(3);
        eng::Vec2 at = centre(*g.cell(2));
        auto& events = eng::Director::getInstance().getEventDispatcher();
        down(at);
        h.frames(1);
        // The finger moves in five equal steps with a frame after each, so {0, 15} arrives as 3
        // per frame. The cast keeps i / 5 from being an integer division, which would hold the
        // finger still until the last step.
        for (int i = 1; i <= 5; ++i) {
            events.touchMove(0, at + c.by * (static_cast<float>(i) / 5));
            h.frames(1);
        }
        up(at + c.by);
        EXPECT_EQ(picks.size(), c.picks ? 1u : 0u);
        grid->removeFromParent();
    }
}

TEST_F(LevelSelectLayerTest, ALockedCellIsSilent) {
    LevelSelectLayer& g = open(3);
    // With index 3, cell 4 is the first locked one, right beside the frontier.
    tap(centre(*g.cell(4)));
    EXPECT_FALSE(drum());
    EXPECT_TRUE(picks.empty());
}

TEST_F(LevelSelectLayerTest, TheBackButtonLeavesOnce) {
    LevelSelectLayer& g = open(1);
    tap(centre(*g.backButton()));
    EXPECT_FALSE(g.backButton()->isEnabled());
    h.frames(1);
    EXPECT_FLOAT_EQ(h.fadeSeconds(), 0.3f);
    eng::Scene* menu = h.incomingScene();
    ASSERT_NE(menu, nullptr);
    // The second tap lands on the same spot while the first scene change is under way. Comparing
    // the scene pointer shows that the change was not started again.
    tap(centre(*g.backButton()));
    h.frames(1);
    EXPECT_EQ(h.incomingScene(), menu);  // no second scene change
    EXPECT_TRUE(picks.empty());
}
