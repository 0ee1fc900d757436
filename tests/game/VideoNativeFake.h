#pragma once
// A native part that only knows rewarded videos, for tests that choose every answer: the
// readiness answer of each platform, and the iOS end-of-video listener kept for the test to call.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AndroidHandler.h"
#include "engine/platform/IosHandler.h"

namespace gametest {

class VideoNativeFake : public eng::AndroidHandler, public eng::IosHandler {
public:
    // Android's answer to canWatchUnity; none leaves the callback unanswered.
    std::optional<std::string> androidReady = "true";
    // iOS's return of isHasVideoAd.
    eng::NativeResult iosReady{true, "true"};

    std::vector<std::string> videosShown;
    eng::IosArg::Listener iosVideoEnd;  // the last showGameUnityAd's listener2

    eng::NativeResult call(const eng::AndroidCall& c) override {
        if (c.methodName == "canWatchUnity" && androidReady && !c.args.empty() && c.args[0].isCallback())
            c.args[0].callback()(*androidReady);
        if (c.methodName == "ShowUnityAds") videosShown.push_back("android");
        return {true, nullptr};
    }
    eng::NativeResult call(const eng::IosCall& c) override {
        if (c.methodName == "isHasVideoAd") return iosReady;
        if (c.methodName == "showGameUnityAd") {
            videosShown.push_back("ios");
            if (const eng::IosArg* l = c.arg("listener2")) iosVideoEnd = l->listener();
        }
        return {true, nullptr};
    }
};

}  // namespace gametest
