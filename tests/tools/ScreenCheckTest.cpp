// The screen tour's checks on small made-up screens: what is at rest, what lies off the screen on
// purpose, and what a label's box is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenCheck.h"
#include "ScreenSample.h"

namespace {

// Makes a visible, fully opaque node. The name is the last part of the path; without a slash,
// rfind gives npos, and adding 1 wraps to 0, so the whole path is the name. `parent` is an index
// into the list of nodes passed to the check, -1 for a root, so the order of that list matters.
SeenNode node(const std::string& path, const std::string& type, double x, double y, double w, double h, int parent) {
    SeenNode n;
    n.path = path;
    n.type = type;
    n.name = path.substr(path.rfind('/') + 1);
    n.x = x, n.y = y, n.w = w, n.h = h;
    n.visible = true;
    n.opacity = 255;
    n.parent = parent;
    return n;
}

// A box size of 0 means that side is not fixed, and the node then takes the text's own width or a
// height of 40. With textW 260 and boxW 200 the node is 200 wide while its text needs 260.
SeenNode label(const std::string& path, double x, double y, double textW, int parent, double boxW = 0,
               double boxH = 0) {
    SeenNode n = node(path, "Label", x, y, boxW > 0 ? boxW : textW, boxH > 0 ? boxH : 40, parent);
    n.label = true;
    n.text = "Play again";
    n.textW = textW, n.textH = 40;
    n.boxW = boxW, n.boxH = boxH;
    return n;
}

// The check compares samples over time. Without `later` the same nodes are given twice, which
// stands for a screen at rest.
std::vector<std::string> faultsOf(const std::vector<SeenNode>& nodes, const std::vector<SeenNode>& later = {}) {
    std::vector<ScreenSample> samples{ScreenSample(nodes), ScreenSample(later.empty() ? nodes : later)};
    return ScreenCheck(640, 960).faults(samples);
}

// Goes first in the lists below, so parent 0 means this scene. It fills the 640x960 screen exactly
// and causes no fault itself.
const SeenNode kScene = node("MainScene", "MainScene", 0, 0, 640, 960, -1);

}  // namespace

TEST(ScreenCheckTest, NodesAtRestOnTheScreenEdge) {
    struct Case {
        const char* what;
        SeenNode button;
        size_t faults;
    };
    // y grows upwards: the button at y 900 with height 88 ends at 988, past the top at 960. The
    // sub-menu ends at -210 + 140 = -70, wholly outside, and so counts as parked, while a button
    // partly outside is a fault.
    const std::vector<Case> cases{
        {"inside", node("MainScene/play", "Button", 20, 20, 280, 88, 0), 0},
        {"within a point of the edge", node("MainScene/play", "Button", -0.5, 0, 640.5, 88, 0), 0},
        {"across the right edge", node("MainScene/play", "Button", 500, 20, 280, 88, 0), 1},
        {"across the top", node("MainScene/play", "Button", 20, 900, 280, 88, 0), 1},
        {"wholly off to the left, as a sub-menu waits",
         node("MainScene/sub", "MoRenMenuButton", -210, 445, 140, 110, 0), 0},
        {"a sprite across the edge", node("MainScene/glow", "Sprite", 500, 20, 280, 88, 0), 0},
        {"a panel across the edge", node("MainScene/detailPanel", "LayerColor", 0, 700, 640, 440, 0), 1},
        {"a tap area across the edge", node("MainScene/hit", "BlankSpaceButton", 500, 20, 280, 88, 0), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(faultsOf({kScene, c.button}).size(), c.faults) << c.what;
}

TEST(ScreenCheckTest, AFaultNamesTheNodeByItsPath) {
    std::vector<std::string> faults = faultsOf({kScene, node("MainScene/play", "Button", 500, 20, 280, 88, 0)});
    ASSERT_EQ(faults.size(), 1u);
    // The whole message is compared, so a change to its wording or number format fails here. The
    // button ends at 500 + 280 = 780, past 640.
    EXPECT_EQ(faults[0], "MainScene/play (Button): lies off the 640x960 screen at [500,20 280x88]");
}

TEST(ScreenCheckTest, ANodePlacedPartlyOffOnPurposeIsNotCheckedWithWhatItHolds) {
    SeenNode row = node("MainScene/menuBoard/musicBtn", "MenuButton", 0, -17, 640, 110, 0);
    SeenNode title = label("MainScene/menuBoard/musicBtn/title", 120, -5, 150, 1);
    SeenNode other = node("MainScene/menuBoard/musicBtn2", "MenuButton", 0, -17, 640, 110, 0);
    std::vector<ScreenSample> samples{ScreenSample({kScene, row, title, other})};
    // The row, its title and the other row all begin below y 0, so without an exemption each is a
    // fault.
    EXPECT_EQ(ScreenCheck(640, 960).faults(samples).size(), 3u);
    // The exempt path also covers the title beneath it, but not musicBtn2, which merely begins
    // with the same letters. Matching has to respect whole path parts.
    std::vector<std::string> left = ScreenCheck(640, 960).faults(samples, {"MainScene/menuBoard/musicBtn"});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind("MainScene/menuBoard/musicBtn2 ", 0), 0u) << left[0];
}

TEST(ScreenCheckTest, AnAlertMustLieWholeOnTheScreenEvenWhollyOff) {
    SeenNode overlay = node("overlay/Node", "Node", 0, 0, 640, 960, -1);
    // At x 700 the card is wholly past the right edge at 640, where an ordinary node would count
    // as parked; inOverlay makes it a fault. At x 60 it ends at 580 and fits.
    SeenNode card = node("overlay/Node/Widget/LayerColor", "LayerColor", 700, 480, 520, 235, 1);
    overlay.inOverlay = card.inOverlay = true;
    EXPECT_EQ(faultsOf({kScene, overlay, card}).size(), 1u);
    card.x = 60;
    EXPECT_TRUE(faultsOf({kScene, overlay, card}).empty());
}

TEST(ScreenCheckTest, AMovingOrClippedNodeIsNotChecked) {
    // The card ends at 900 + 360 = 1260, above the screen. It is a fault only at rest, as the
    // single-state call below confirms; a change in position or opacity between the samples
    // excuses it.
    SeenNode sliding = node("MainScene/card", "LayerColor", 80, 900, 480, 360, 0);
    SeenNode later = sliding;
    later.y -= 30;
    EXPECT_TRUE(faultsOf({kScene, sliding}, {kScene, later}).empty());
    SeenNode fading = sliding;
    fading.opacity = 128;
    EXPECT_TRUE(faultsOf({kScene, sliding}, {kScene, fading}).empty());
    EXPECT_EQ(faultsOf({kScene, sliding}).size(), 1u);
    // This row reaches 940 + 80 = 1020 and does not move, so only the clipped flag spares it.
    SeenNode scrolled = node("MainScene/list/row", "Button", 20, 940, 600, 80, 0);
    scrolled.clipped = true;
    EXPECT_TRUE(faultsOf({kScene, scrolled}).empty());
}

TEST(ScreenCheckTest, ALabelFitsItsBox) {
    SeenNode button = node("MainScene/play", "Button", 100, 100, 200, 80, 0);
    SeenNode plain = node("MainScene/holder", "Node", 100, 100, 200, 80, 0);
    struct Case {
        const char* what;
        std::vector<SeenNode> nodes;
        size_t faults;
    };
    // A label without fixed dimensions is measured against its button: 90 to 320 overruns a button
    // from 100 to 300, but a plain node sets no such limit. With fixed dimensions the text is
    // measured against those: 260 exceeds 200, and a text height of 40 exceeds 30.
    const std::vector<Case> cases{
        {"own width in a wider button", {kScene, button, label("MainScene/play/Label", 120, 120, 150, 1)}, 0},
        {"own width past its button", {kScene, button, label("MainScene/play/Label", 90, 120, 230, 1)}, 1},
        {"own width past a plain node", {kScene, plain, label("MainScene/holder/Label", 90, 120, 230, 1)}, 0},
        {"wider than its dimensions", {kScene, label("MainScene/title", 100, 500, 260, 0, 200)}, 1},
        {"within its dimensions", {kScene, label("MainScene/title", 100, 500, 180, 0, 200)}, 0},
        {"higher than its fixed height", {kScene, label("MainScene/title", 100, 500, 180, 0, 200, 30)}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(faultsOf(c.nodes).size(), c.faults) << c.what;
}
