// The test helper that shortens logged native calls must not hide a call sent to the wrong class.
#include <gtest/gtest.h>

#include "game/NativeCalls.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Two calls go to their own platform's class and two to the other's. All four must come back in
// order, shortened or not.
TEST(NativeCalls, OnlyThePlatformsOwnClassIsLeftOut) {
    eng::NativeCallLog log;
    log.setRecording(true);
    log.record({{"platform", "android"}, {"class", "HostActivity"}, {"method", "showAds"}, {"args", {1}}});
    log.record({{"platform", "ios"}, {"class", "TorvekOC"}, {"method", "showLeaderList"}});
    // From here the classes are swapped. The entry keeps its "class", so it differs from the
    // expected call, which has none, and a misdirected call cannot pass as a correct one.
    log.record({{"platform", "android"}, {"class", "TorvekOC"}, {"method", "showAds"}, {"args", {1}}});
    log.record({{"platform", "ios"}, {"class", "HostActivity"}, {"method", "showLeaderList"}});
    json calls = gametest::takeCalls(log);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], gametest::androidCall("showAds", {1}));
    EXPECT_EQ(calls[1], gametest::iosCall("showLeaderList"));
    EXPECT_NE(calls[2], gametest::androidCall("showAds", {1}));
    EXPECT_EQ(calls[2]["class"], "TorvekOC");
    EXPECT_NE(calls[3], gametest::iosCall("showLeaderList"));
    EXPECT_EQ(calls[3]["class"], "HostActivity");
}

}  // namespace
