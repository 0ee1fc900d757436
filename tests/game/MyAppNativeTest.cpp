/*
 * Runs the application as android, ios and mac in turn and compares what it sends to the native
 * side with expected calls. The platform name goes into the settings before the start, and the
 * call log is emptied at each check, so a check sees only what happened since the one before.
 * Answers that travel back, such as the version, a pressed alert button or a finished screen
 * capture, are tested by letting frames pass. The app's own state and the files in its data folder
 * are checked as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "Config.h"
#include "app/Globals.h"
#include "engine/core/Diagnostics.h"
#include "game/AppHarness.h"
#include "game/GameTestSupport.h"
#include "game/NativeCalls.h"

using nlohmann::json;
using gametest::androidCall;
using gametest::iosCall;

namespace {

class MyAppNativeTest : public ::testing::Test {
protected:
    // Short patterns make the shared texts easy to work out: score 150 in "A %d" gives "A 150",
    // and "%s %d%%" with "Song" and 25 gives "Song 25%".
    void SetUp() override {
        h.dir.write("res/Localize/Localize_en.JSON",
                    R"({"share_content_1": "A %d", "share_content_6": "Seat %d", "share_content_3": "%s %d%%"})");
        gametest::writeSounds(h.dir);
    }
    // Tests that loop over platforms have already stopped their last app, so stop has to bear a
    // second call.
    void TearDown() override { h.stop(); }

    MyApp& start(const std::string& platform) {
        h.settingsDocument["platform"] = platform;
        MyApp& app = h.start();
        // Recording begins only after the start, which keeps calls made during start-up out of the
        // comparisons.
        h.platform().callLog().setRecording(true);
        return app;
    }
    json calls() { return gametest::takeCalls(h.platform().callLog()); }
    eng::Device& device() { return h.platform().device(); }

    AppHarness h;
};

json android(const std::string& method, json args) { return androidCall(method, std::move(args)); }
// Without args the expected entry has no "args" key at all, which differs from an empty list in
// the comparison.
json ios(const std::string& method, std::optional<json> args = std::nullopt) { return iosCall(method, std::move(args)); }

TEST_F(MyAppNativeTest, EachWrapperSendsItsPlatformsCalls) {
    struct Wrapper {
        std::string name;
        // The android expectation is a function because the score upload carries the device id,
        // which is known only once the app for that platform is running.
        std::function<void(MyApp&)> run;
        // what android, ios and mac send
        std::function<json(const std::string& deviceId)> android;
        json ios, mac;
    };
    const std::vector<Wrapper> wrappers = {
        {"showAd(1)", [](MyApp& a) { a.showAd(1); }, [](auto&) { return json{android("showAds", {1})}; },
         {ios("openOrCloseBaiduMobAdViewBanner", json{{"isShow", 1}}), ios("openFullScreenBaiduMobAdView", json{{"isShow", 1}})},
         json::array()},
        {"showAd(0)", [](MyApp& a) { a.showAd(0); }, [](auto&) { return json{android("showAds", {0})}; },
         {ios("openOrCloseBaiduMobAdViewBanner", json{{"isShow", 0}}), ios("openFullScreenBaiduMobAdView", json{{"isShow", 0}})},
         json::array()},
        {"eventClickUpdate", [](MyApp& a) { a.eventClickUpdate(EVENT_NAME.mode_hint_01); },
         [](auto&) { return json{android("updateEventData", {"mode_hint_01"})}; }, json::array(), json::array()},
        {"updateScore", [](MyApp& a) { a.updateScore("0002", "Abc", 150, true, [] {}); },
         [](const std::string& id) { return json{android("uploadScore", {"0002", "Abc", id, 150})}; },
         {ios("uploadScoreWithScore", json{{"score", 150}, {"type", "0002"}})},
         {ios("uploadScoreWithScore", json{{"score", 150}, {"type", "0002"}})}},
        {"showEvaluationView", [](MyApp& a) { a.showEvaluationView(); },
         [](auto&) { return json{android("showEvaluationView", {1})}; }, {ios("skipToAppStoreToReviews")}, json::array()},
        {"showKtPlayView", [](MyApp& a) { a.showKtPlayView(); }, [](auto&) { return json{android("ShowKTPlay", json::array())}; },
         {ios("showKTPlayView")}, json::array()},
        {"share of an endless game", [](MyApp& a) { a.captureScreenToShare3_2(1, 150, "Classic"); },
         [](auto&) { return json{android("updateEventData", {"share_hint_01"}), android("Share", {"Classic", "A 150", 1})}; },
         json::array(),  // the capture comes first (its own test)
         json::array()},
        {"share of a rank challenge", [](MyApp& a) { a.captureScreenToShare3_2(15, 3, "Seat"); },
         [](auto&) { return json{android("updateEventData", {"share_hint_01"}), android("Share", {"Seat", "Seat 3", 15})}; },
         json::array(), json::array()},
    };
    for (std::string platform : {"android", "ios", "mac"}) {
        MyApp& app = start(platform);
        for (const Wrapper& w : wrappers) {
            // No frame runs between the call and its check. An iOS share has therefore only begun
            // its capture at this point and has sent nothing yet.
            w.run(app);
            json want = platform == "android" ? w.android(device().getDeviceId()) : platform == "ios" ? w.ios : w.mac;
            EXPECT_EQ(calls(), want) << platform << ": " << w.name;
        }
        h.stop();
    }
}

TEST_F(MyAppNativeTest, TheReviewPageMarksTheGameRatedOnEveryPlatformAndSavesOnce) {
    for (std::string platform : {"android", "mac"}) {
        MyApp& app = start(platform);
        ASSERT_FALSE(GameData.get(gd::isEvaluation));
        app.showEvaluationView();
        EXPECT_TRUE(GameData.get(gd::isEvaluation)) << platform;
        EXPECT_TRUE(gametest::recordInFile(h.dir.read("data/gameTKData.txt"))["isEvaluation"].get<bool>());
        // With the file gone, a second save would show itself by creating it again.
        std::filesystem::remove(h.dir.file("data/gameTKData.txt"));
        app.showEvaluationView();
        EXPECT_FALSE(h.dir.exists("data/gameTKData.txt")) << "a second call saves nothing";
        h.stop();
        // The next platform must start from a fresh record; a kept one would already be marked as
        // rated and fail the assertion at the top of the loop.
        std::filesystem::remove_all(h.dir.file("data"));
    }
}

TEST_F(MyAppNativeTest, AndroidVersionArrivesAfterRunAndIsKeptOnceKnown) {
    h.settingsDocument["standin"] = {{"appVersion", "2.1.0"}, {"answerDelayFrames", 3}};
    MyApp& app = start("android");
    EXPECT_FALSE(app.returnReleaseVersion());
    // With a delay of 3 the answer is still out after three frames and arrives in the fourth.
    h.frames(3);
    EXPECT_FALSE(app.returnReleaseVersion());
    h.frames(1);
    EXPECT_EQ(app.returnReleaseVersion(), "2.1.0");

    // A second question and its answer change nothing.
    h.platform().standin().set("appVersion", "9.9.9");
    // On android the question returns nothing at once. Ten frames are more than the delay of 3, so
    // the new answer has had time to arrive and must not replace the known version.
    EXPECT_FALSE(app.getVersionNo());
    h.frames(10);
    EXPECT_EQ(app.returnReleaseVersion(), "2.1.0");
}

// Answers getCurrentVersion with a fixed pair.
struct VersionAnswer : eng::IosHandler {
    // The test keeps a pointer to the handler and changes this between questions; the call itself
    // is ignored.
    eng::NativeResult answer;
    eng::NativeResult call(const eng::IosCall&) override { return answer; }
};

TEST_F(MyAppNativeTest, IosVersionIsTheAnswerOfASuccessfulCall) {
    h.settingsDocument["standin"] = {{"appVersion", "3.4"}};
    MyApp& app = start("ios");
    EXPECT_EQ(app.returnReleaseVersion(), "3.4") << "known at once";

    struct Case {
        bool ok;
        json value;
        std::optional<std::string> want;
    };
    // Both conditions are needed: the call succeeded and the value is a string. The failed call
    // carries a good "3.5" and the number 35 comes with success, and each still yields no version.
    const std::vector<Case> cases = {{true, "3.5", "3.5"}, {false, "3.5", std::nullopt}, {true, 35, std::nullopt},
                                     {true, nullptr, std::nullopt}};
    auto handler = std::make_shared<VersionAnswer>();
    h.platform().ios().setHandler(handler);
    for (const Case& c : cases) {
        handler->answer = {c.ok, c.value};
        EXPECT_EQ(app.getVersionNo(), c.want) << c.value.dump();
    }
}

TEST_F(MyAppNativeTest, CommonAlertAnswersTrueOnlyForTheSecondButton) {
    MyApp& app = start("mac");  // the alert does not test the platform
    // Buttons count from 1, so 2 is "Go" and 0 is neither of them.
    for (int button : {0, 1, 2}) {
        std::optional<bool> got;
        app.showCommonAlert({"", "Log in?", "Later", "Go", [&](bool second) { got = second; }});
        const eng::NativeAlert* open = device().openAlert();
        ASSERT_TRUE(open);
        EXPECT_EQ(open->buttons, (std::vector<std::string>{"Later", "Go"}));
        device().answerAlert(button);
        h.frames(1);
        // An unset optional equals neither true nor false, so this also requires that the callback
        // ran for each button, 0 included.
        EXPECT_EQ(got, button == 2) << button;
    }
}

TEST_F(MyAppNativeTest, IosShareSendsTheScreenCaptureFromTheDataFolder) {
    MyApp& app = start("ios");
    app.captureScreenToShare3_2(3, 25, "Song");
    EXPECT_TRUE(device().isActivityIndicatorShown());
    // Nothing may be sent before the picture exists, since the call carries the path of its file.
    // Meanwhile the activity indicator is shown.
    EXPECT_EQ(calls(), json::array());
    h.frames(3);
    EXPECT_FALSE(device().isActivityIndicatorShown());
    std::string file = h.platform().files().writablePath() + "torvek_screenshot.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(calls(), json{ios("shareGameToThird", json{{"app_index", "Song"}, {"app_score", "Song 25%"}, {"app_file", file}})});
}

TEST_F(MyAppNativeTest, IosShareWithAFailedCaptureSharesNothing) {
    MyApp& app = start("ios");
    std::vector<std::string> lines;
    // The sink writes into a local list, so the previous one is put back before that list goes out
    // of scope.
    auto previous = eng::Diagnostics::setSink([&](std::string_view l) { lines.emplace_back(l); });
    // Without its folder the picture cannot be written. The indicator must still be hidden, and
    // the failure is only logged.
    std::filesystem::remove_all(h.dir.file("data"));
    app.captureScreenToShare3_2(1, 10, "T");
    h.frames(3);
    eng::Diagnostics::setSink(previous);
    EXPECT_FALSE(device().isActivityIndicatorShown());
    EXPECT_EQ(calls(), json::array());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "------截图失败-------"), lines.end());
}

}  // namespace
