// The real game driven headless in process with the desktop stand-in behind the bridges: the
// start-up's native calls per platform and the stand-in's answer table.
#include <gtest/gtest.h>

#include "platform/TempDir.h"
#include "scenarios/GameRun.h"

namespace {

using nlohmann::json;

// Each call is one whole start of the game: the GameRun is a temporary, gone when the function
// returns, and only the answers survive.
std::vector<std::string> runGame(const TempDir& dir, const std::string& platformName, const std::string& script) {
    return GameRun(GameRun::Setup(dir.file("data")).onPlatform(platformName).onScreen("").atClock("")).run(script);
}

TEST(NativeScenario, StartUpAsksForTheVersionOnEachPlatform) {
    struct Case {
        std::string platform;
        // The calls expected, in order: JSON arrays compare element by element, so on iOS the
        // listener has to come before the version request. The empty array for mac means that no
        // native call is made there.
        json calls;
    } cases[] = {
        {"android", json{{{"platform", "android"}, {"class", "HostActivity"}, {"method", "getInstalledApkVersion"},
                          {"args", {"<callback>"}}, {"signature", "(I)V"}}}},
        // The menu, entered first, hands the iOS side its gift listener.
        {"ios", json{{{"platform", "ios"}, {"class", "TorvekOC"}, {"method", "pushOnKtPlayHanderId"},
                      {"args", {{"listener", "<callback>"}}}},
                     {{"platform", "ios"}, {"class", "TorvekOC"}, {"method", "getCurrentVersion"}}}},
        {"mac", json::array()},
    };
    for (const Case& c : cases) {
        // A fresh folder per platform, so that nothing saved by one start reaches the next.
        TempDir dir;
        auto answers = runGame(dir, c.platform, "frames 3\ncalls\ncalls\nquit\n");
        ASSERT_EQ(answers.size(), 2u) << c.platform;
        EXPECT_EQ(json::parse(answers[0]), c.calls) << c.platform;
        EXPECT_EQ(json::parse(answers[1]), json::array()) << c.platform << ": calls forgets what it printed";
    }
}

TEST(NativeScenario, TheStandinListsItsAnswersAndRefusesAWrongKind) {
    TempDir dir;
    auto answers = runGame(dir, "android",
                           "standin help\nstandin loggedIn \"yes\"\nstandin videoFrames 30\nstandin help\nquit\n");
    // Three answers from four standin lines: each help prints the table, the wrong kind (a string
    // for a boolean) prints an error, and the accepted change to videoFrames prints nothing.
    ASSERT_EQ(answers.size(), 3u);
    json defaults = json::parse(answers[0]);
    // The whole object is compared, so an answer added, dropped or given another default fails
    // here.
    EXPECT_EQ(defaults, (json{{"loggedIn", true},       {"loginSucceeds", true},   {"ktUserId", "desktop-player"},
                              {"hasNewActivity", false}, {"videoReady", true},      {"videoWatched", true},
                              {"videoFrames", 90},       {"seatListFile", ""},      {"answerDelayFrames", 1},
                              {"appVersion", "1.0.0"}}));
    EXPECT_TRUE(json::parse(answers[1]).contains("error"));
    EXPECT_EQ(json::parse(answers[2])["videoFrames"], 30);
}

}  // namespace
