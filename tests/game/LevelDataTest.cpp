// The level file check: what a level file must hold to be played, and the one line that says
// why one is refused.
#include "app/views/LevelData.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using Json = nlohmann::ordered_json;

struct FileCase {
    const char* name;
    const char* text;
    const char* fault;  // a part of the reason, or null when the file plays
};

class LevelFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(LevelFile, IsTakenOrRefused) {
    auto parsed = LevelData::parse(Json::parse(GetParam().text));
    // The reason is streamed only when the check fails, so std::get does not throw for a level
    // that was taken.
    if (!GetParam().fault) {
        EXPECT_TRUE(std::holds_alternative<LevelData>(parsed)) << std::get<std::string>(parsed);
        return;
    }
    // This has to be an ASSERT, since reading the string from a variant that holds a level would
    // throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    const std::string& why = std::get<std::string>(parsed);
    EXPECT_NE(why.find(GetParam().fault), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
}

// Rows are numbered from 1 in the reasons. The fifth number decides what the four cells may hold:
// -1 is taken in the first row of Plain, which ends in 0, and refused in a row that ends in 1. A
// float is accepted when its value is whole, so 0.0 passes and 0.5 does not; 1e40 is refused as
// well, being far beyond any integer type.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFile,
    ::testing::Values(
        FileCase{"Plain", R"({"speed":2,"blocks":[[0,1,1,-1,0],[0,1,1,1,1],[1,1,0,1,7]]})", nullptr},
        FileCase{"NoRows", R"({"speed":2,"blocks":[]})", nullptr},
        FileCase{"WholeFloats", R"({"speed":2.5,"blocks":[[0.0,1,1,1,0]]})", nullptr},
        FileCase{"BadCode", R"({"speed":2,"blocks":[[0,1,1,1,0],[0,2,1,1,0]]})", "row 2 has the bad cell code 2"},
        FileCase{"IceInAShootRow", R"({"speed":2,"blocks":[[0,-1,1,1,1]]})", "bad cell code -1"},
        FileCase{"FourNumbers", R"({"speed":2,"blocks":[[0,1,1,1]]})", "row 1 is not five numbers"},
        FileCase{"NotARow", R"({"speed":2,"blocks":[3]})", "row 1 is not five numbers"},
        FileCase{"Fraction", R"({"speed":2,"blocks":[[0.5,1,1,1,0]]})", "whole numbers"},
        FileCase{"Text", R"({"speed":2,"blocks":[["0",1,1,1,0]]})", "whole numbers"},
        FileCase{"HugeKind", R"({"speed":2,"blocks":[[0,1,1,1,1e40]]})", "whole numbers"},
        FileCase{"NoBlocks", R"({"speed":2})", "no list of rows"},
        FileCase{"NoSpeed", R"({"blocks":[]})", "speed"},
        FileCase{"StoppedSpeed", R"({"speed":0,"blocks":[]})", "speed"},
        FileCase{"NotAnObject", R"([1,2])", "not an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sharing the name with the parameterized suite causes no clash, because those cases run under
// Cases/LevelFile.
TEST(LevelFile, FlagsAreOnOnlyForTheLiteralTrue) {
    // A text or a number in place of the flag does not make the file invalid; the level still
    // loads, with that flag off.
    auto level = std::get<LevelData>(LevelData::parse(
        Json::parse(R"({"speed":1,"blocks":[],"mirror":"true","flash":1,"ice":true})")));
    EXPECT_FALSE(level.mirror);
    EXPECT_FALSE(level.flash);
    EXPECT_TRUE(level.ice);
    auto on = std::get<LevelData>(LevelData::parse(Json::parse(R"({"speed":1,"blocks":[],"mirror":true,"flash":true})")));
    EXPECT_TRUE(on.mirror);
    EXPECT_TRUE(on.flash);
}

}  // namespace
