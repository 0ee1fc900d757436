#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "native/StandinFixture.h"

using nlohmann::json;

namespace {

// The signature is what makes this count as a picture; the text after it lets the copy be compared
// byte for byte.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture";


TEST_F(StandinFixture, SharesAreKeptInTheDataFolderWithTheirPicture) {
    build();
    dir.write("shot.png", kPng);
    dir.write("fake.png", "not a picture");
    // Both bridges draw on one count, so the Android share is 0001 and the two from iOS are 0002
    // and 0003. The iOS calls carry no mode, which leaves that line empty in the text.
    android("Share", {"Classic", "I scored 150", 1});
    ios("shareGameToThird", eng::IosArgs{{"app_index", "Song"}, {"app_score", "25%"}, {"app_file", dir.file("shot.png")}});
    // The file is named .png but lacks the signature. The share is still kept and takes its
    // number; just the picture is left out.
    ios("shareGameToThird", eng::IosArgs{{"app_index", "T"}, {"app_score", "x"}, {"app_file", dir.file("fake.png")}});

    EXPECT_EQ(dir.read("shares/share-0001.txt"), "title: Classic\ntext: I scored 150\nmode: 1\n");
    EXPECT_EQ(dir.read("shares/share-0002.txt"), "title: Song\ntext: 25%\nmode: \npicture: share-0002.png\n");
    EXPECT_EQ(dir.read("shares/share-0002.png"), kPng);
    EXPECT_TRUE(dir.exists("shares/share-0003.txt"));
    EXPECT_FALSE(dir.exists("shares/share-0003.png")) << "only a PNG picture is copied";
}

TEST_F(StandinFixture, NoShareIsWrittenThroughALinkInItsWay) {
    namespace fs = std::filesystem;
    build();
    dir.write("shot.png", kPng);
    dir.write("elsewhere/keep.png", "not the game's");
    auto share = [&] {
        ios("shareGameToThird",
            eng::IosArgs{{"app_index", "T"}, {"app_score", "x"}, {"app_file", dir.file("shot.png")}});
    };
    // A link at the picture's name is replaced, its target left alone.
    fs::create_directory(dir.file("shares"));
    // The first share in an empty folder is number 0001, so the link can be planted at the
    // picture's name before the share is made.
    fs::create_symlink(dir.file("elsewhere/keep.png"), dir.file("shares/share-0001.png"));
    share();
    EXPECT_FALSE(fs::is_symlink(dir.file("shares/share-0001.png")));
    EXPECT_EQ(dir.read("shares/share-0001.png"), kPng);
    EXPECT_EQ(dir.read("elsewhere/keep.png"), "not the game's");

    // A link in place of the folder: nothing goes through it, and the link stays.
    fs::remove_all(dir.file("shares"));
    fs::create_directory_symlink(dir.file("elsewhere"), dir.file("shares"));
    share();
    EXPECT_TRUE(fs::is_symlink(dir.file("shares")));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.file("elsewhere"))) names.push_back(entry.path().filename());
    // keep.png is still the sole entry, so neither the text nor the picture of the share went
    // through the link.
    EXPECT_EQ(names, std::vector<std::string>{"keep.png"});
}

TEST_F(StandinFixture, UploadedScoresAndChallengeReportsAreKept) {
    build();
    android("uploadScore", {"0004", "Abc", "device", 300});
    // A lower score after a higher one: best stays 300 while last becomes 120, and both calls
    // count as uploads.
    android("uploadScore", {"0004", "Abc", "device", 120});
    // iOS names its arguments, and type is the board here. Scores may be fractions, so 2.5 has to
    // come back unrounded.
    ios("uploadScoreWithScore", eng::IosArgs{{"score", 2.5}, {"type", "0005"}});
    android("ShowKTPlayLoginView", {"0002", 150});
    android("pushChallengeSuccessNofi", {"obj-1", 420, "Classic", 3.5, "Ayla"});
    ios("pushChallengeSuccessNofi", eng::IosArgs{{"objectId", "obj-2"}, {"currentScore", 10}, {"rankIndex", 2}});

    json s = json::parse(dir.read("scores.json"));
    EXPECT_EQ(s["boards"]["0004"], (json{{"best", 300}, {"last", 120}, {"name", "Abc"}, {"uploads", 2}}));
    EXPECT_EQ(s["boards"]["0005"]["best"], 2.5);
    EXPECT_EQ(s["boards"]["0002"]["best"], 150) << "the login screen for a record uploads it after the login";
    ASSERT_EQ(s["challenges"].size(), 2u);
    // Android passes these by position, and the record gives them names. The whole object is
    // compared, so an added or missing field fails the test.
    EXPECT_EQ(s["challenges"][0], (json{{"platform", "android"}, {"objectId", "obj-1"}, {"currentScore", 420},
                                        {"mode", "Classic"}, {"speed", 3.5}, {"nickName", "Ayla"}}));
    EXPECT_EQ(s["challenges"][1]["rankIndex"], 2);

    standin = {};
    build();  // a later run goes on from the kept file
    android("uploadScore", {"0004", "Abc", "device", 500});
    EXPECT_EQ(json::parse(dir.read("scores.json"))["boards"]["0004"]["uploads"], 3);
}

TEST_F(StandinFixture, ScreensShowOverTheGameAndCloseOnATap) {
    build();
    struct Screen {
        std::function<void()> open;
    };
    // Each screen is opened over both bridges. Every round has to end with no page left, or the
    // next one would count two.
    const std::vector<Screen> screens = {
        {[&] { android("ShowKTPlay"); }},         {[&] { ios("showKTPlayView"); }},
        {[&] { android("ShowKTPlayLeaderBoard"); }}, {[&] { ios("showLeaderList"); }},
        {[&] { android("showEvaluationView", {1}); }}, {[&] { ios("skipToAppStoreToReviews"); }},
    };
    for (const Screen& s : screens) {
        s.open();
        EXPECT_EQ(pages(), 1u);
        tap(320, 480);
        EXPECT_EQ(pages(), 0u);
    }
}

TEST_F(StandinFixture, ARewardedVideoPlaysThenReportsWhetherItWasWatched) {
    for (bool watched : {true, false}) {
        build({{"videoFrames", 10}, {"videoWatched", watched}});
        std::vector<json> completed;
        globals->registerFunction("onVideoCompleted", [&](const json& v) { completed.push_back(v); });
        Answers skipped;

        android("ShowUnityAds");
        EXPECT_EQ(pages(), 1u);
        tap(320, 480);
        EXPECT_EQ(pages(), 1u) << "a video is not closed by a tap";
        // Nine frames leave the video one short of its end. The tenth both takes the page away and
        // reports, so the game isn't told while the video still covers it.
        frames(9);
        EXPECT_TRUE(completed.empty());
        frames(1);
        EXPECT_EQ(pages(), 0u);
        EXPECT_EQ(completed, std::vector<json>{watched ? "true" : "false"});

        ios("showGameUnityAd", eng::IosArgs{{"listener2", keepValue(skipped)}});
        frames(11);
        // The two reports have opposite senses and types. For a watched video onVideoCompleted
        // gets the string "true", while listener2 gets the boolean false.
        EXPECT_EQ(skipped.values, std::vector<json>{!watched}) << "listener2 is told whether it was skipped";
    }
}

TEST_F(StandinFixture, WithNoVideoReadyTheVideoEndsUnwatchedAtOnce) {
    build({{"videoReady", false}});
    std::vector<json> completed;
    globals->registerFunction("onVideoCompleted", [&](const json& v) { completed.push_back(v); });
    android("ShowUnityAds");
    EXPECT_EQ(pages(), 0u);
    // No page is opened, yet the game still gets its report, within two frames, so code waiting
    // for the end of the video isn't left hanging.
    frames(2);
    EXPECT_EQ(completed, std::vector<json>{"false"});
}

}  // namespace
