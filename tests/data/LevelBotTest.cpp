// Every shipped level is accepted by the level file check and can be won on the level rules by
// a bot that never misses and fires at a human pace, on the standard screen and on the shortest.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "Config.h"
#include "DataFiles.h"
#include "support/LevelSim.h"

namespace {

LevelData shippedLevel(int n) {
    datafiles::Loaded file = datafiles::load("levels/level" + std::to_string(n) + ".json");
    EXPECT_TRUE(file.value) << file.error;
    auto parsed = LevelData::parse(nlohmann::ordered_json::parse(file.value.value_or(nullptr).dump()));
    if (const std::string* fault = std::get_if<std::string>(&parsed)) ADD_FAILURE() << "level " << n << ": " << *fault;
    return std::holds_alternative<LevelData>(parsed) ? std::get<LevelData>(parsed) : LevelData{};
}

struct Pace {
    float screenHeight;
    double tapsPerSecond;
};

class LevelBot : public ::testing::TestWithParam<Pace> {};

TEST_P(LevelBot, WinsEveryShippedLevel) {
    for (int n = 1; n <= CONFIG_LEVEL_NUM; ++n) {
        LevelData level = shippedLevel(n);
        ASSERT_GT(level.blockline(), 0) << "level " << n;
        levelsim::LevelSim sim(level, GetParam().screenHeight);
        EXPECT_TRUE(sim.botPlays(GetParam().tapsPerSecond)) << "level " << n << " not won";
        EXPECT_EQ(sim.rules().currentScore(), level.blockline()) << "level " << n;
        EXPECT_EQ(sim.rules().missScore(), 0) << "level " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelBot, ::testing::Values(Pace{960, 4.0}, Pace{853, 4.0}));

}  // namespace
