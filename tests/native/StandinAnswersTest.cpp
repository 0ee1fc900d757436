#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Json.h"
#include "native/SeatLists.h"
#include "native/StandinFixture.h"

using nlohmann::json;

namespace {

struct AndroidCase {
    std::string method;
    json settings;
    std::string want;
};

TEST_F(StandinFixture, AndroidCallbacksAreAnsweredLaterFromTheAnswerTable) {
    const std::vector<AndroidCase> cases = {
        {"getInstalledApkVersion", json::object(), "1.0.0"},
        {"getInstalledApkVersion", {{"appVersion", "2.5"}}, "2.5"},
        {"isLoggedIn", json::object(), "true"},
        {"isLoggedIn", {{"loggedIn", false}}, "false"},
        {"canWatchUnity", json::object(), "true"},
        {"canWatchUnity", {{"videoReady", false}}, "false"},
        {"hasNewActivity", json::object(), "false"},
        {"hasNewActivity", {{"hasNewActivity", true}}, "true"},
        {"getKTPlayUserId", {{"ktUserId", "kt-7"}}, "kt-7"},
        {"getChallengeList", {{"ktUserId", "kt-7"}}, SeatLists::builtIn("kt-7")},
    };
    for (const AndroidCase& c : cases) {
        build(c.settings);
        // keep captures this by reference, so the frames that deliver the answer have to run
        // before it goes out of scope.
        Answers got;
        EXPECT_TRUE(android(c.method, {keep(got)}).ok) << c.method;
        EXPECT_TRUE(got.texts.empty()) << c.method << ": never inside the call";
        frames(1);
        EXPECT_TRUE(got.texts.empty()) << c.method << ": the stand-in waits a frame, the bridge another";
        frames(1);
        EXPECT_EQ(got.texts, std::vector<std::string>{c.want}) << c.method;
    }
}

TEST_F(StandinFixture, IosAnswersAreReturnedOrGoToTheListenerLater) {
    build({{"ktUserId", "kt-9"}, {"loggedIn", false}, {"videoReady", false}, {"appVersion", "3.0"}});
    struct Returned {
        std::string method;
        eng::NativeResult want;
    };
    // The iOS getters answer in the result and as text, so a boolean setting comes back as
    // "false". An unknown method gives ok false and a null value.
    const std::vector<Returned> returned = {{"getCurrentVersion", {true, "3.0"}}, {"isKTPlayLogin", {true, "false"}},
                                            {"getKtUserId", {true, "kt-9"}},      {"isHasVideoAd", {true, "false"}},
                                            {"noSuchMethod", {false, nullptr}}};
    for (const Returned& r : returned) {
        eng::NativeResult got = ios(r.method);
        EXPECT_EQ(got.ok, r.want.ok) << r.method;
        EXPECT_EQ(got.value, r.want.value) << r.method;
    }

    Answers activity, seats;
    // Changed after build and before the call, so the true that the listener gets shows that the
    // live table is read, not a copy taken by build.
    answers->set("hasNewActivity", true);
    ios("getKTPlayActivity", eng::IosArgs{{"listener", keepValue(activity)}});
    ios("getChallengeList", eng::IosArgs{{"listener", keepValue(seats)}});
    EXPECT_TRUE(activity.values.empty());
    frames(2);
    EXPECT_EQ(activity.values, std::vector<json>{true}) << "the badge takes the boolean";
    ASSERT_EQ(seats.values.size(), 1u);
    // The seat lists arrive as one JSON string, not as an object, so they have to be decoded
    // first. The asserts around this guard the index and the dereference, which would otherwise
    // crash the test.
    auto lists = eng::Json::decode(seats.values[0].get<std::string>());
    ASSERT_TRUE(lists && lists->is_object());
    EXPECT_EQ(lists->size(), 3u);
    EXPECT_EQ((*lists)["classic"][1]["userId"], "kt-9");
}

TEST_F(StandinFixture, AnswerDelayIsCountedInFrames) {
    build({{"answerDelayFrames", 4}});
    Answers got;
    android("getInstalledApkVersion", {keep(got)});
    frames(4);
    EXPECT_TRUE(got.texts.empty());
    frames(1);
    EXPECT_EQ(got.texts.size(), 1u);
}

TEST_F(StandinFixture, LoginChangesTheLoginStateWhenItSucceeds) {
    for (bool succeeds : {true, false}) {
        build({{"loggedIn", false}, {"loginSucceeds", succeeds}});
        Answers ios1, android1;
        ios("ktplayLogin", eng::IosArgs{{"listener", keepValue(ios1)}});
        frames(2);
        EXPECT_EQ(ios1.values, std::vector<json>{succeeds});
        // loggedIn started as false, so "true" here can only come from the login.
        EXPECT_EQ(ios("isKTPlayLogin").value, succeeds ? "true" : "false");

        // Reset so that the Android half cannot pass on the state which the iOS login left.
        answers->set("loggedIn", false);
        android("ShowKTPlayLoginCompleted");
        // Asked straight after the login with no frame between them; the answer, two frames later,
        // already shows the new state.
        android("isLoggedIn", {keep(android1)});
        frames(2);
        EXPECT_EQ(android1.texts, std::vector<std::string>{succeeds ? "true" : "false"});
    }
}

TEST_F(StandinFixture, TheGiftListenerIsKept) {
    build();
    Answers gifts;
    // With no listener registered sendGift gives false and the gift is not held back: the listener
    // added next receives the second gift alone.
    EXPECT_FALSE(standin.torvekOC->sendGift({{"typeid", "0001"}, {"award", 5}}));
    ios("pushOnKtPlayHanderId", eng::IosArgs{{"listener", keepValue(gifts)}});
    EXPECT_TRUE(standin.torvekOC->sendGift({{"typeid", "0002"}, {"award", 1}}));
    frames(2);
    EXPECT_EQ(gifts.values, (std::vector<json>{{{"typeid", "0002"}, {"award", 1}}}));
}

TEST_F(StandinFixture, UnexpectedArgumentsAreRefusedWithoutAnAnswer) {
    build();
    Answers got;
    // A missing listener, a score that is not a number and an unknown class each show up as ok
    // false. The three frames at the end are one more than an answer needs, so a late one would be
    // caught.
    EXPECT_FALSE(ios("getKTPlayActivity").ok);
    EXPECT_FALSE(ios("uploadScoreWithScore", eng::IosArgs{{"score", "lots"}, {"type", "0001"}}).ok);
    EXPECT_FALSE(iosBridge->callStaticMethod("OtherClass", "getCurrentVersion").ok);
    EXPECT_FALSE(androidBridge->callStaticMethod("OtherActivity", "isLoggedIn", {keep(got)}, "(I)V").ok);
    android("getKTPlayUserId", {"not a callback"});
    frames(3);
    EXPECT_TRUE(got.texts.empty());
}

TEST_F(StandinFixture, BothStandinsRefuseNumbersThatAreNotFinite) {
    build();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        // This result is not checked; that no scores.json exists after the loop is what shows that
        // the Android upload stored nothing.
        android("uploadScore", {"0004", "Abc", "device", bad});
        EXPECT_FALSE(ios("uploadScoreWithScore", eng::IosArgs{{"score", bad}, {"type", "0005"}}).ok);
        EXPECT_FALSE(ios("openOrCloseBaiduMobAdViewBanner", eng::IosArgs{{"isShow", bad}}).ok);
        // A number given as text is covered too: 1e999 is beyond the range of a double, so it
        // cannot become a finite score.
        EXPECT_FALSE(ios("uploadScoreWithScore", eng::IosArgs{{"score", "1e999"}, {"type", "0005"}}).ok);
    }
    EXPECT_FALSE(dir.exists("scores.json")) << dir.read("scores.json");
    // The same call with a finite score passes, so the refusals above come from the value and not
    // from the other arguments.
    EXPECT_TRUE(ios("uploadScoreWithScore", eng::IosArgs{{"score", 7}, {"type", "0005"}}).ok);
}

TEST_F(StandinFixture, SeatListsComeFromTheNamedFileAsTheyStand) {
    dir.write("seats/odd.json", R"({"classic": [], "extra": 1})");
    build({{"seatListFile", "seats/odd.json"}});
    Answers got;
    android("getChallengeList", {keep(got)});
    frames(2);
    // The file's own text comes back unchanged, extra key and empty list included, rather than
    // being parsed and written anew.
    EXPECT_EQ(got.texts, std::vector<std::string>{R"({"classic": [], "extra": 1})"});

    answers->set("seatListFile", dir.file("seats/missing.json"));
    android("getChallengeList", {keep(got)});
    frames(5);
    // got still holds the answer from the first file, so a size of 1 means that nothing was added.
    EXPECT_EQ(got.texts.size(), 1u) << "no file: no answer, as from a native part that never answers";
}

}  // namespace
