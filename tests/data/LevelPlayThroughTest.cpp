// Every level can be won by a player who never misses and taps at a quick human pace; the
// first one at a leisurely pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "DataFiles.h"

namespace {

using datafiles::json;
using Row = std::array<int, 5>;  // four cells, then the kind (1 a shoot row)

constexpr int kLevelCount = 60;
constexpr double kRowPitch = 78;
constexpr double kDeathLine = 205;
constexpr double kShotStart = 127;  // screen height at which a shot block starts its climb
constexpr int kFramesPerSecond = 60;
constexpr int kLongestGame = 600 * kFramesPerSecond;

// The stack starts with its front row on the top edge of the screen, so the shortest screen
// leaves the least time: 4:3 tablets outside the two fitted sizes, 640 by 853 points.
constexpr double kShortestScreen = 853;
constexpr double kQuickPace = 3.5;     // taps per second
constexpr double kLeisurelyPace = 1.0;

std::vector<Row> rowsOf(const json& level) {
    std::vector<Row> rows;
    for (const json& row : level.at("blocks")) {
        Row r;
        for (size_t i = 0; i < 5; ++i) r[i] = row.at(i).get<int>();
        rows.push_back(r);
    }
    return rows;
}

// Plays a level by its rules: the stack moves down `speed` points a frame; a shot into a
// normal front row fills the last gap of the run of gaps below the first block in its column,
// or breaks the front row's ice; a row with no gap left is cleared when the shot block lands,
// which lifts the front row by one pitch. Lost when the front row starts a frame on the line.
bool playsThrough(std::vector<Row> stack, double speed, double tapsPerSecond, double screenHeight) {
    const size_t rowCount = stack.size();
    size_t cleared = 0;
    double y = screenHeight;
    int taps = 0;
    std::vector<int> landings;
    for (int frame = 0; frame < kLongestGame; ++frame) {
        for (; taps < tapsPerSecond * frame / kFramesPerSecond && !stack.empty(); ++taps) {
            Row& front = stack.front();
            size_t k = 0;
            if (front[4] != 1) {
                auto gap = std::find(front.begin(), front.begin() + 4, 0);
                if (gap == front.begin() + 4) {  // no gap: break the ice first
                    auto ice = std::find(front.begin(), front.begin() + 4, -1);
                    if (ice == front.begin() + 4) return false;  // a full row: stuck for good
                    *ice = 0;
                    continue;
                }
                size_t c = gap - front.begin();
                while (k + 1 < stack.size() && stack[k + 1][4] != 1 && stack[k + 1][c] == 0) ++k;
                stack[k][c] = 1;
                if (std::count(stack[k].begin(), stack[k].begin() + 4, 0) > 0) continue;
            }
            stack.erase(stack.begin() + k);
            double climb = std::max(0.0, y + kRowPitch * k - kShotStart);
            landings.push_back(frame + static_cast<int>(std::ceil(climb / kRowPitch)) + 1);
        }
        long landed = std::count(landings.begin(), landings.end(), frame);
        cleared += landed;
        y += kRowPitch * landed;
        double before = y;
        y = std::max(kDeathLine, y - speed);
        if (before <= kDeathLine) return false;
        if (cleared >= rowCount) return true;
    }
    return false;
}

bool winnable(int level, double tapsPerSecond) {
    datafiles::Loaded loaded = datafiles::load("levels/level" + std::to_string(level) + ".json");
    if (!loaded.value) {
        ADD_FAILURE() << loaded.error;
        return false;
    }
    try {
        return playsThrough(rowsOf(*loaded.value), loaded.value->at("speed").get<double>(), tapsPerSecond,
                            kShortestScreen);
    } catch (const json::exception& e) {
        ADD_FAILURE() << "level " << level << " has no rows and speed to play: " << e.what();
        return false;
    }
}

TEST(LevelPlayThrough, EveryLevelIsWonAtAQuickPace) {
    for (int level = 1; level <= kLevelCount; ++level) EXPECT_TRUE(winnable(level, kQuickPace)) << "level " << level;
}

TEST(LevelPlayThrough, FirstLevelIsWonAtALeisurelyPace) { EXPECT_TRUE(winnable(1, kLeisurelyPace)); }

TEST(LevelPlayThrough, LevelsAreLostWhenThePlayerIsTooSlow) {
    // Guards the model above: a level it would never lose tells nothing.
    EXPECT_FALSE(winnable(60, kLeisurelyPace));
}

}  // namespace
