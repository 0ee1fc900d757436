#pragma once
// The rewarded-video link to the app's native part: whether a video is ready, and playing one.
// Android answers the readiness test through a callback and reports the end of a video through
// the global onVideoCompleted; every other platform answers the test at once and reports the
// end through the listener handed to it.
#include <functional>

#include <nlohmann/json_fwd.hpp>

class RewardedVideo {
public:
    // ready(true) when the native part has a video and the user default "isCanShowAd" (true
    // when absent) allows adverts; ready(false) when either says no. No call when the native
    // part gives no answer. On Android the answer comes later, on other platforms at once.
    static void checkReady(std::function<void(bool ready)> ready);

    // Plays a video. On Android the end comes through onVideoCompleted and `ended` is not
    // called; elsewhere `ended(watched)` is called when the native part reports the end, where
    // its value true or "true" means the player skipped the video.
    static void show(std::function<void(bool watched)> ended);

    // The native part's yes: the boolean true or the text "true".
    static bool isTrue(const nlohmann::json& value);
};
