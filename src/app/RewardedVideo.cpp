/*
 * Asks the native part for a rewarded video and plays it, through the Android bridge on "android"
 * and the iOS bridge everywhere else. The readiness answer is combined with the user default that
 * MyApp::isAdCanShow stores, so the advert switch governs these videos too.
 */
#include "app/RewardedVideo.h"

#include <nlohmann/json.hpp>

#include "app/AdSwitch.h"
#include "app/MyApp.h"
#include "engine/platform/Platform.h"

namespace {

const std::string kAndroidClass = "HostActivity";
const std::string kIosClass = "TorvekOC";
const std::string kCallbackSignature = "(I)V";

bool onAndroid() { return app().platform().device().getPlatform() == "android"; }

bool advertsAllowed() { return app().platform().userDefaults().getBool(AdSwitch::kUserDefaultKey, true); }

}  // namespace

void RewardedVideo::checkReady(std::function<void(bool ready)> ready) {
    eng::Platform& platform = app().platform();
    // Read before the native call, so a switch that changes while Android's answer is pending does
    // not affect this check.
    const bool allowed = advertsAllowed();
    if (onAndroid()) {
        platform.android().callStaticMethod(
            kAndroidClass, "canWatchUnity",
            {[ready, allowed](const std::string& answer) { ready(allowed && answer != "false"); }}, kCallbackSignature);
        return;
    }
    eng::NativeResult answer = platform.ios().callStaticMethod(kIosClass, "isHasVideoAd");
    if (answer.ok) ready(allowed && answer.value != "false");
}

void RewardedVideo::show(std::function<void(bool watched)> ended) {
    eng::Platform& platform = app().platform();
    if (onAndroid()) {
        platform.android().callStaticMethod(kAndroidClass, "ShowUnityAds");
        return;
    }
    platform.ios().callStaticMethod(
        kIosClass, "showGameUnityAd",
        eng::IosArgs{{"listener2", [ended](const nlohmann::json& skipped) { ended(!isTrue(skipped)); }}});
}

bool RewardedVideo::isTrue(const nlohmann::json& value) { return value == true || value == "true"; }
