// The sixty level files: their shape, and that every level can be played through on every
// screen the game supports.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DataFiles.h"

namespace {

using datafiles::json;

constexpr int kLevelCount = 60;

// The stack of a level starts with ceil(screen height / row pitch) + 2 file rows. The screen
// is 640 points wide and as high as its aspect makes it; the tallest phone screens are the
// 25:9 cover screens of folding phones: 1777.8 points, 23 + 2 = 25 rows.
constexpr double kDesignWidth = 640;
constexpr double kTallestAspect = 25.0 / 9.0;
constexpr double kRowPitch = 78;

int rowsOfTallestStack() { return static_cast<int>(std::ceil(kDesignWidth * kTallestAspect / kRowPitch)) + 2; }

// A shot rises through a column's run of gaps into the last one; a run that reached past the
// end of the stack would fire nothing. Runs stay far shorter than the smallest stack.
constexpr int kLongestGapRun = 4;

constexpr double kFastestSpeed = 8;  // points per frame; faster than any player could follow

constexpr int kNormal = 0, kShoot = 1;
constexpr int kGap = 0, kBlock = 1, kIce = -1;  // normal rows
constexpr int kTarget = 0, kEmpty = 1;           // shoot rows

using Row = std::array<int, 5>;  // four cells, then the kind

std::string levelFile(int level) { return "levels/level" + std::to_string(level) + ".json"; }

class LevelFile : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        datafiles::Loaded loaded = datafiles::load(levelFile(GetParam()));
        ASSERT_TRUE(loaded.value) << loaded.error;
        level_ = *loaded.value;
        ASSERT_TRUE(level_.is_object()) << levelFile(GetParam()) << " is not a JSON object";
    }

    // The rows, when every one of them is four cells and a kind, all whole numbers.
    std::vector<Row> rows() const {
        std::vector<Row> out;
        const json& blocks = level_.value("blocks", json());
        if (!blocks.is_array()) return out;
        for (const json& row : blocks) {
            if (!row.is_array() || row.size() != 5) return {};
            Row r;
            for (size_t i = 0; i < 5; ++i) {
                if (!row[i].is_number_integer()) return {};
                r[i] = row[i].get<int>();
            }
            out.push_back(r);
        }
        return out;
    }

    bool flag(const char* name) const { return level_.value(name, json()) == json(true); }

    json level_;
};

TEST_P(LevelFile, HoldsTheFiveFieldsOfALevel) {
    std::set<std::string> keys;
    for (const auto& item : level_.items()) keys.insert(item.key());
    EXPECT_EQ(keys, (std::set<std::string>{"blocks", "flash", "ice", "mirror", "speed"}));
    for (const char* name : {"mirror", "flash", "ice"})
        EXPECT_TRUE(level_.value(name, json()).is_boolean()) << name << " is not true or false";
    const json& speed = level_.value("speed", json());
    ASSERT_TRUE(speed.is_number()) << "speed is not a number";
    EXPECT_GT(speed.get<double>(), 0);
    EXPECT_LE(speed.get<double>(), kFastestSpeed);
}

TEST_P(LevelFile, EveryRowIsFourKnownCellsAndAKind) {
    const json& blocks = level_.value("blocks", json());
    ASSERT_TRUE(blocks.is_array()) << "blocks is not a list";
    for (size_t i = 0; i < blocks.size(); ++i) {
        const json& row = blocks[i];
        ASSERT_TRUE(row.is_array() && row.size() == 5) << "row " << i + 1 << " is not four cells and a kind";
        for (const json& value : row)
            ASSERT_TRUE(value.is_number_integer()) << "row " << i + 1 << " holds " << value.dump();
        int kind = row[4].get<int>();
        EXPECT_TRUE(kind == kNormal || kind == kShoot) << "row " << i + 1 << " has kind " << kind;
        for (size_t c = 0; c < 4; ++c) {
            int cell = row[c].get<int>();
            if (kind == kShoot) {
                EXPECT_TRUE(cell == kTarget || cell == kEmpty) << "shoot row " << i + 1 << " holds " << cell;
            } else {
                EXPECT_TRUE(cell == kGap || cell == kBlock || cell == kIce) << "row " << i + 1 << " holds " << cell;
            }
        }
    }
}

TEST_P(LevelFile, EveryRowCanBeCleared) {
    // A normal row clears once its gaps are filled, and ice turns into a gap when shot in the
    // front row; a shoot row clears when its target is hit. A full row, or a shoot row without
    // a target, would stop the level for good.
    std::vector<Row> all = rows();
    ASSERT_FALSE(all.empty()) << "no rows to check";
    for (size_t i = 0; i < all.size(); ++i) {
        const Row& r = all[i];
        bool open = r[4] == kShoot ? std::count(r.begin(), r.begin() + 4, kTarget) > 0
                                   : std::count_if(r.begin(), r.begin() + 4, [](int c) { return c != kBlock; }) > 0;
        EXPECT_TRUE(open) << "row " << i + 1 << " can never be cleared";
    }
}

TEST_P(LevelFile, IceFlagIsSetExactlyWhenTheLevelHasIce) {
    std::vector<Row> all = rows();
    ASSERT_FALSE(all.empty());
    bool hasIce = std::any_of(all.begin(), all.end(), [](const Row& r) {
        return r[4] == kNormal && std::find(r.begin(), r.begin() + 4, kIce) != r.begin() + 4;
    });
    EXPECT_EQ(flag("ice"), hasIce);
}

TEST_P(LevelFile, FillsTheStackOfTheTallestScreen) {
    EXPECT_GE(static_cast<int>(rows().size()), rowsOfTallestStack());
}

TEST_P(LevelFile, NoColumnHoldsALongRunOfGaps) {
    std::vector<Row> all = rows();
    ASSERT_FALSE(all.empty());
    std::array<int, 4> run{};
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t c = 0; c < 4; ++c) {
            run[c] = (all[i][4] == kNormal && all[i][c] == kGap) ? run[c] + 1 : 0;
            EXPECT_LE(run[c], kLongestGapRun) << "column " << c + 1 << " up to row " << i + 1;
        }
}

TEST_P(LevelFile, BannerNamesAtMostTwoKinds) {
    // The level banner lists "classic" and then every flag that is set; three flags do not fit
    // across the screen.
    EXPECT_LE(flag("ice") + flag("flash") + flag("mirror"), 2);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelFile, ::testing::Range(1, kLevelCount + 1));

TEST(Levels, FolderHoldsExactlyTheSixtyLevelFiles) {
    std::set<std::string> expected, found;
    for (int level = 1; level <= kLevelCount; ++level) expected.insert("level" + std::to_string(level) + ".json");
    for (const auto& entry : std::filesystem::directory_iterator(datafiles::resPath("levels")))
        found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected);
}

}  // namespace
