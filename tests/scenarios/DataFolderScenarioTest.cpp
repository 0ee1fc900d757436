// The data folder as two programs see it: one running game holds it, and a second one on the
// same folder stops at once; a folder that cannot be one is named by the flag that gave it.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "ProgramRun.h"
#include "platform/TempDir.h"

namespace {

using namespace std::chrono_literals;

const std::string kSettings = std::string(TORVEK_SOURCE_DIR) + "/settings.json";
// Start-up on a loaded machine can be slow; only what the test is about has a tight deadline.
constexpr auto kStartUp = 30s;

std::vector<std::string> flags(const std::string& dataDir) {
    return {"--script", "-", "--settings", kSettings, "--data-dir", dataDir, "--platform", "mac",
            "--clock",  "2026-12-26T10:00:00"};
}

// A game that has started and answers: it holds its data folder.
struct RunningGame {
    ProgramRun run;
    RunningGame(const std::string& dataDir, const std::string& stderrFile) : run(flags(dataDir), stderrFile) {}
    bool answers() {
        run.write("scene\n");
        return run.readLine(kStartUp).has_value();
    }
};

int startAndQuit(const std::string& dataDir, const std::string& stderrFile) {
    return ProgramRun::runToEnd(flags(dataDir), "frames 2\nquit\n", stderrFile, kStartUp).value_or(-1);
}

}  // namespace

TEST(DataFolderScenario, ASecondGameOnTheSameFolderStopsWhileTheFirstRunsOrUntilItDies) {
    TempDir dir;
    const std::string data = dir.file("data");
    {
        RunningGame first(data, dir.file("first.txt"));
        ASSERT_TRUE(first.answers()) << dir.read("first.txt");
        const std::string record = dir.read("data/gameTKData.txt");
        ASSERT_FALSE(record.empty());

        EXPECT_EQ(startAndQuit(data, dir.file("second.txt")), 2);
        std::string err = dir.read("second.txt");
        EXPECT_NE(err.find("the data folder " + data + "/ is in use by another copy of the game"), std::string::npos)
            << err;
        EXPECT_EQ(dir.read("data/gameTKData.txt"), record);
        EXPECT_TRUE(first.answers()) << "the first game goes on";

        // A crash leaves no stale lock: the system releases it with the process.
        first.run.signal(SIGKILL);
        EXPECT_EQ(first.run.wait(5s), 128 + SIGKILL);
    }
    EXPECT_EQ(startAndQuit(data, dir.file("third.txt")), 0) << dir.read("third.txt");
    // So does a game that ended.
    EXPECT_EQ(startAndQuit(data, dir.file("fourth.txt")), 0) << dir.read("fourth.txt");
}

TEST(DataFolderScenario, ADataDirThatCannotBeAFolderIsNamedWithItsFlag) {
    TempDir dir;
    dir.write("plain.txt", "a file");
    std::filesystem::create_symlink(dir.file("nowhere/deeper"), dir.file("dangling"));
    for (const std::string& path : {dir.file("plain.txt"), dir.file("plain.txt/data"), dir.file("dangling")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(startAndQuit(path, dir.file("stderr.txt")), 2);
        std::string err = dir.read("stderr.txt");
        EXPECT_NE(err.find("torvek: --data-dir " + path + ": cannot create the data folder there"), std::string::npos)
            << err;
        EXPECT_EQ(err.find("\"dataDir\""), std::string::npos) << err;
    }
}
