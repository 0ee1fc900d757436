// The real game driven headless in process: start-up over a data folder, the saved record
// through restarts.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Xxtea.h"
#include "game/GameTestSupport.h"
#include "platform/TempDir.h"
#include "scenarios/GameRun.h"

namespace {

using nlohmann::json;

// Runs made from the same TempDir share one data folder, so a later run starts from what an
// earlier one saved.
GameRun::Setup setupFor(const TempDir& dir) { return GameRun::Setup(dir.file("data")).onScreen(""); }

// One run of the game over a data folder, driven by a script; returns the answer lines.
std::vector<std::string> runGame(const TempDir& dir, const std::string& script) {
    // The GameRun is a temporary that ends with this statement, so the game is gone before the
    // caller reads the folder or starts the next run.
    return GameRun(setupFor(dir)).run(script);
}

// Unwraps the save file layer by layer: the outer JSON, the Base64 text in its "data" field, the
// XXTEA cipher under the key from the settings, then the record's own JSON.
json savedRecord(const TempDir& dir) {
    std::string key = GameRun::settings(setupFor(dir)).gameStateEncryptionXxtea();
    json outer = json::parse(dir.read("data/gameTKData.txt"));
    auto plain = eng::Xxtea::decrypt(*eng::Base64::decode(outer["data"].get<std::string>()), key);
    return json::parse(plain.value());
}

// Puts the layers on in the reverse order of savedRecord; the two must change together. It
// replaces the save between two runs.
void writeRecord(const TempDir& dir, const json& record) {
    std::string key = GameRun::settings(setupFor(dir)).gameStateEncryptionXxtea();
    dir.write("data/gameTKData.txt",
              json{{"data", eng::Base64::encode(eng::Xxtea::encrypt(record.dump(), key))}}.dump());
}

TEST(ShellScenario, FreshFolderStartsWithTheDefaultsAndARestartChangesNothing) {
    TempDir dir;
    // Only `data`, `sounds` and `scene` answer with a line, hence three answers from five
    // commands.
    auto first = runGame(dir, "data\nsounds\nframes 2\nscene\nquit\n");
    ASSERT_EQ(first.size(), 3u);
    json data = json::parse(first[0]);
    EXPECT_EQ(data.size(), 54u);
    EXPECT_EQ(data["aliveCount"], 3);
    EXPECT_EQ(data["energyCount"], 10);
    EXPECT_EQ(data["endlessMode"], 2);
    EXPECT_EQ(data["effect"], true);
    EXPECT_EQ(data["soundState"], "on");
    EXPECT_EQ(data["survivalScore"], (json{{"number", 0}, {"score", json::array()}}));
    EXPECT_TRUE(gametest::isNickShape(data["nick"].get<std::string>()));
    // The defaults must be on disk by the end of the first run, not only in memory.
    EXPECT_EQ(savedRecord(dir), data);

    json sounds = json::parse(first[1]);
    int preloads = 0;
    // The comparison yields a bool, so each preload adds 1 to the count.
    for (const auto& op : sounds) preloads += op["op"] == "preload";
    EXPECT_EQ(preloads, 10);
    EXPECT_TRUE(json::parse(first[2])["root"].is_object());

    std::string fileBefore = dir.read("data/gameTKData.txt");
    auto second = runGame(dir, "data\nquit\n");
    ASSERT_EQ(second.size(), 1u);
    // The nick is part of this record, so a restart that made up a new one would fail here.
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(dir.read("data/gameTKData.txt"), fileBefore);
}

TEST(ShellScenario, RestartCompletesAndRepairsOnlyWhatTheWalkMust) {
    TempDir dir;
    json before = json::parse(runGame(dir, "data\nquit\n").at(0));
    json edited = before;
    // One field is missing, one is altered in a way that start-up must undo, and one is an
    // ordinary change that must survive. So the expected record is the first run's with only the
    // 4200 carried over.
    edited.erase("bestMixScore");
    edited["isReverseSign"] = true;
    edited["allTotalScore"] = 4200;
    writeRecord(dir, edited);

    json after = json::parse(runGame(dir, "data\nquit\n").at(0));
    json expected = before;
    expected["allTotalScore"] = 4200;
    EXPECT_EQ(after, expected);
    EXPECT_EQ(savedRecord(dir), expected);
}

TEST(ShellScenario, UnreadableFileStartsAsNewAndIsKeptAside) {
    TempDir dir;
    dir.write("data/gameTKData.txt", "\x13\x37 not a saved game \xff");
    json data = json::parse(runGame(dir, "data\nquit\n").at(0));
    EXPECT_EQ(data.size(), 54u);
    // The unreadable bytes must survive unchanged under the .bad name, while a full new record
    // takes the old file's place.
    EXPECT_EQ(dir.read("data/gameTKData.txt.bad"), "\x13\x37 not a saved game \xff");
    EXPECT_EQ(savedRecord(dir), data);
}

TEST(ShellScenario, LeaderboardIdsComeFromTheShippedIdFile) {
    TempDir dir;
    GameRun run(setupFor(dir));
    ASSERT_TRUE(run.displayed());
    // No script runs here, so both tables must already be filled once the GameRun is built.
    EXPECT_EQ(GameIDTable.all(), run.platform().settings().leaderboardIds());
    EXPECT_EQ(localizeTable.find("alert_prompt").has_value(), true);
}

}  // namespace
