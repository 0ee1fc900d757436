/*
 * Drives a headless Platform through text commands and checks the returned text, the exception or
 * the change in a service. The command table is registered without being handed a platform, so a
 * command acts on whichever one is current when it runs. A line that cannot be carried out throws
 * std::invalid_argument, while misuse of Platform itself throws std::logic_error.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TempDir.h"
#include "engine/core/Diagnostics.h"
#include "engine/loop/PlatformDriverCommands.h"

using namespace eng;
using nlohmann::json;

namespace {

// Members are destroyed in reverse order, so the folder outlives the platform that keeps its files
// there.
struct PlatformTest : ::testing::Test {
    TempDir data;
    std::unique_ptr<Platform> platform;
    DriverCommands commands;

    void SetUp() override {
        // The fixed clock makes the date checks repeatable. Nothing here writes no-settings.json,
        // so the tests rest on the listed arguments and not on a settings file.
        Settings settings = Settings::load({"--headless", "--data-dir", data.path(), "--clock", "2026-12-26T10:00:00",
                                            "--platform", "ios", "--lang", "cn"},
                                           data.file("no-settings.json"));
        platform = std::make_unique<Platform>(settings);
        registerPlatformDriverCommands(commands);
    }
};

}  // namespace

TEST_F(PlatformTest, ServicesComeFromTheSettings) {
    EXPECT_EQ(&Platform::get(), platform.get());
    EXPECT_EQ(platform->device().getPlatform(), "ios");
    EXPECT_EQ(platform->device().getLanguage(), "cn");
    // The stamp is the date in decimal digits: 2026 * 10000 + 12 * 100 + 26 = 20261226.
    EXPECT_EQ(platform->clock().dayStamp(), 20261226);
    EXPECT_FALSE(platform->clock().followsSystem());
    EXPECT_EQ(platform->files().writablePath(), data.path() + "/");
    EXPECT_EQ(platform->device().getDeviceId(), data.read("device_id.txt").substr(0, 40));
    // A second platform is refused while the fixture's is alive.
    EXPECT_THROW(Platform second(platform->settings()), std::logic_error);
}

TEST_F(PlatformTest, ClockAndAlertCommands) {
    EXPECT_EQ(commands.run("clock 2027-01-02T08:30:00"), std::nullopt);
    EXPECT_EQ(platform->clock().dayStamp(), 20270102);
    EXPECT_THROW(commands.run("clock tomorrow"), std::invalid_argument);

    int answer = -1;
    platform->device().showAlert("", "马上登录", {"稍后", "挑战"}, [&](int n) { answer = n; });
    // The alert has two buttons, so 3 is out of range. A refused line leaves the alert open, or
    // the valid answer below would fail.
    EXPECT_THROW(commands.run("alert 3"), std::invalid_argument);
    EXPECT_THROW(commands.run("alert two"), std::invalid_argument);
    EXPECT_THROW(commands.run("alert -1"), std::invalid_argument);
    commands.run("alert 2");
    // The answer is queued, not delivered inside the command, so the marker -1 stays until the
    // main queue is drained.
    EXPECT_EQ(answer, -1);
    platform->mainQueue().drain();
    EXPECT_EQ(answer, 2);
    EXPECT_THROW(commands.run("alert 0"), std::invalid_argument);  // nothing open
}

TEST_F(PlatformTest, NativeCommandCallsTheGlobalFunction) {
    std::vector<json> seen;
    platform->globals().registerFunction("onKtplayGiftCompletedIOS", [&](const json& v) { seen.push_back(v); });
    commands.run(R"(native onKtplayGiftCompletedIOS {"typeid": "0002", "award": 1})");
    // With no text after the name the function still runs and receives a JSON null.
    commands.run("native onKtplayGiftCompletedIOS");
    EXPECT_EQ(seen, (std::vector<json>{json{{"typeid", "0002"}, {"award", 1}}, nullptr}));
    EXPECT_THROW(commands.run("native onKtplayGiftCompletedIOS {broken"), std::invalid_argument);
    // An unknown name is a bad line like any other: the driver answers it with an error.
    EXPECT_THROW(commands.run("native noSuchGlobal 1"), std::invalid_argument);
    EXPECT_THROW(commands.run("native noSuchGlobal"), std::invalid_argument);
    EXPECT_EQ(seen.size(), 2u);
    platform->globals().registerFunction("restoreLocalData", [](const json&) {});
    EXPECT_EQ(commands.run("native help"),
              std::optional<std::string>(R"(["onKtplayGiftCompletedIOS","restoreLocalData"])"));
}

TEST_F(PlatformTest, StandinCommands) {
    platform->standin().declare("loggedIn", false);
    platform->standin().declare("videoReady", true);
    EXPECT_EQ(commands.run("standin help"), std::optional<std::string>(R"({"loggedIn":false,"videoReady":true})"));
    commands.run("standin loggedIn true");
    EXPECT_EQ(platform->standin().get("loggedIn"), true);
    EXPECT_THROW(commands.run("standin loggedIn"), std::invalid_argument);
    EXPECT_THROW(commands.run("standin nosuch 1"), std::invalid_argument);
    // A value must match the kind it was declared with: text for a boolean is refused.
    EXPECT_THROW(commands.run("standin videoReady \"yes\""), std::invalid_argument);
}

TEST_F(PlatformTest, CallsAndSoundsPrintThenForget) {
    platform->ios().callStaticMethod("TorvekOC", "openOrCloseBaiduMobAdViewBanner", IosArgs{{"isShow", 1}});
    // A callback has no JSON form, so the log shows a placeholder for it. The call is logged
    // although the fixture's platform is ios.
    platform->android().callStaticMethod("HostActivity", "isLoggedIn", {[](const std::string&) {}}, "(I)V");
    EXPECT_EQ(commands.run("calls"),
              std::optional<std::string>(
                  R"([{"platform":"ios","class":"TorvekOC","method":"openOrCloseBaiduMobAdViewBanner","args":{"isShow":1}},)"
                  R"({"platform":"android","class":"HostActivity","method":"isLoggedIn","args":["<callback>"],"signature":"(I)V"}])"));
    EXPECT_EQ(commands.run("calls"), std::optional<std::string>("[]"));

    platform->audio().setMusicVolume(0.8);
    EXPECT_EQ(commands.run("sounds"), std::optional<std::string>(R"([{"op":"volume","value":0.8}])"));
    EXPECT_EQ(commands.run("sounds"), std::optional<std::string>("[]"));
    EXPECT_THROW(commands.run("sounds now"), std::invalid_argument);
}

TEST_F(PlatformTest, CommandsOutlivingTheirPlatformFailCleanly) {
    platform.reset();
    EXPECT_EQ(Platform::current(), nullptr);
    EXPECT_THROW(Platform::get(), std::logic_error);
    // The command reports the missing platform with the exception used for a bad line, not with
    // the std::logic_error of get().
    EXPECT_THROW(commands.run("calls"), std::invalid_argument);
}
