// The drawn parts of a frame and the rest of it together cover the frame once.
#include "engine/render/DrawnArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using eng::DrawnArea;

namespace {

constexpr int kW = 64, kH = 48;

// How many of the rectangles cover each pixel of the frame.
std::vector<int> coverage(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
    // One counter for each pixel, row after row: pixel (3, 2) is at 2 * 64 + 3 = 131.
    std::vector<int> count(kW * kH, 0);
    for (const auto* list : {&a, &b})
        for (const SDL_Rect& r : *list)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++count[static_cast<size_t>(y * kW + x)];
    return count;
}

struct Case {
    const char* name;
    std::vector<SDL_FRect> drawn;
};

TEST(DrawnAreaTest, TheDrawnPartsAndTheRestCoverEveryPixelOnceAndHoldAllDrawn) {
    // In the chain, the third rectangle spans x from 4 to 21 and so overlaps both earlier ones,
    // which lie apart from each other.
    std::vector<Case> cases{
        {"nothing", {}},
        {"one inside", {{10.5f, 4.2f, 7.1f, 3.3f}}},
        {"overlapping pair", {{2, 2, 10, 10}, {8, 8, 10, 10}}},
        {"touching pair stays two", {{0, 0, 8, 8}, {8, 0, 8, 8}}},
        {"past the edges", {{-5, -5, 12, 12}, {60, 40, 30, 30}}},
        {"a chain merged step by step", {{0, 0, 5, 5}, {20, 0, 5, 5}, {4, 0, 17, 2}}},
        {"not a number", {{NAN, 3, 4, 4}}},
    };
    Case many{"more than it keeps", {}};
    // Squares of 3 by 3 in 8 columns and 5 rows, 8 and 9 pixels apart. None overlaps another, and
    // the last ends at (60, 40), inside the frame.
    for (int i = 0; i < 40; ++i) many.drawn.push_back({float(i % 8) * 8 + 1, float(i / 8) * 9 + 1, 3, 3});
    cases.push_back(many);
    for (const Case& c : cases) {
        DrawnArea area;
        area.reset(kW, kH);
        for (const SDL_FRect& r : c.drawn) area.add(r);
        EXPECT_LE(area.rects().size(), DrawnArea::kMaxRects) << c.name;
        std::vector<int> count = coverage(area.rects(), area.rest());
        // Exactly 1 rules out both a gap (0) and an overlap (2 or more).
        for (size_t i = 0; i < count.size(); ++i)
            ASSERT_EQ(count[i], 1) << c.name << ": pixel " << i % kW << "," << i / kW;
        // Counts the drawn parts alone, because a drawn pixel wrongly left to rest() would still
        // pass the check above.
        std::vector<int> drawn = coverage(area.rects(), {});
        for (const SDL_FRect& r : c.drawn)
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    // A pixel counts as drawn when its centre lies strictly inside. For x from
                    // 10.5 to 17.6 those are pixels 11 to 17; the centre of pixel 10 is on the
                    // edge. With NAN each comparison is false, so that case demands no drawn
                    // pixel.
                    bool inside = float(x) + 0.5f > r.x && float(x) + 0.5f < r.x + r.w && float(y) + 0.5f > r.y &&
                                  float(y) + 0.5f < r.y + r.h;
                    if (inside) {
                        ASSERT_EQ(drawn[static_cast<size_t>(y * kW + x)], 1) << c.name << ": drawn pixel left out";
                    }
                }
    }
    // Coverage would be just as right with one merged 16 by 8 rectangle, so the number of
    // rectangles is checked separately.
    DrawnArea two;
    two.reset(kW, kH);
    two.add({0, 0, 8, 8});
    two.add({8, 0, 8, 8});
    EXPECT_EQ(two.rects().size(), 2u) << "rectangles that only touch are not merged";
}

}  // namespace
