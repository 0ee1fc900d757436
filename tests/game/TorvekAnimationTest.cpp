// The title in bars: 44 of them in their sizes and colours, all inside the heights 82 to 168,
// none overlapping another once in place, the words where they begin.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "app/ui/MenuBoard.h"
#include "engine/nodes/LayerColor.h"
#include "game/MenuFixture.h"

using TorvekAnimationTest = MenuFixture;

TEST_F(TorvekAnimationTest, FortyFourBarsFlyIntoTheTitle) {
    start();
    eng::LayerColor* backdrop = board()->torvekAnimation();
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->getOpacity(), 1);
    EXPECT_FLOAT_EQ(backdrop->getContentSize().height, 250);
    EXPECT_FLOAT_EQ(backdrop->getPositionY(), 480 + 300);
    // The bars are measured only after these frames, since their places count once they have
    // landed.
    h.frames(70);

    std::map<std::pair<int, int>, int> sizes;
    int white = 0, cyan = 0;
    std::vector<eng::Rect> boxes;
    for (const auto& child : backdrop->getChildren()) {
        eng::Size s = child->getContentSize();
        ++sizes[{static_cast<int>(s.width), static_cast<int>(s.height)}];
        eng::Color3B c = child->getColor();
        if (c.r == 255 && c.g == 255 && c.b == 255) ++white;
        if (c.r == 87 && c.g == 199 && c.b == 211) ++cyan;
        // The backdrop's opacity of 1 must not pass down to the bars, which stay fully opaque.
        EXPECT_EQ(child->getOpacity(), 255);
        eng::Rect box = child->getBoundingBox();
        EXPECT_GE(box.getMinY(), 82 - 0.01);
        EXPECT_LE(box.getMaxY(), 168 + 0.01);
        boxes.push_back(box);
    }
    EXPECT_EQ(boxes.size(), 44u);
    // 24 and 20 add up to the 44 bars, so no bar has a third colour.
    EXPECT_EQ(white, 24);
    EXPECT_EQ(cyan, 20);
    // The counts add up to 44 as well, 25 + 2 + 12 + 2 + 3, so a bar of another size would show as
    // an extra entry.
    EXPECT_EQ(sizes, (std::map<std::pair<int, int>, int>{
                         {{12, 42}, 25}, {{12, 37}, 2}, {{28, 12}, 12}, {{38, 12}, 2}, {{42, 12}, 3}}));
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            eng::Rect a = boxes[i], b = boxes[j];
            // Two boxes are apart when a gap lies between them on either axis. Bars may share an
            // edge, and the 0.01 absorbs rounding there.
            bool apart = a.getMaxX() <= b.getMinX() + 0.01 || b.getMaxX() <= a.getMinX() + 0.01 ||
                         a.getMaxY() <= b.getMinY() + 0.01 || b.getMaxY() <= a.getMinY() + 0.01;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    float left = 1e9f;
    for (const auto& box : boxes) left = std::min(left, box.getMinX());
    // Half of 42 is 21, so the leftmost edge lies at 39 and the stroke's centre at 60.
    EXPECT_FLOAT_EQ(left + 21, 320 - 260);  // the first stroke, 42 wide, centred there
}
