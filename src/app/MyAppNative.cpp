// The application's wrappers of the app's native part: share, review page, community screen,
// common alert, adverts, analytics, score upload and the installed version; and the remote
// advert switch that gates the adverts.
#include <cmath>

#include "Config.h"
#include "app/Globals.h"
#include "app/MyApp.h"
#include "app/ShareText.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDefaults.h"
#include "engine/loop/ScreenCapture.h"

namespace {

// The class names and the signature must match the native part, since calls find their target by
// these strings.
const std::string kAndroidClass = "HostActivity";
const std::string kIosClass = "TorvekOC";
const std::string kCallbackSignature = "(I)V";
const std::string kScreenshotFile = "torvek_screenshot.png";

// Whole numbers go to the native part as integers, others as they are.
std::optional<int64_t> whole(double value) {
    // The finite test keeps NaN and infinity out of the cast, and the 9e15 limit stays below 2^53,
    // where doubles still hold every whole number exactly. So 120.0 becomes the integer 120, while
    // 12.5 and 1e16 stay doubles.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9e15) return int64_t(value);
    return std::nullopt;
}
eng::AndroidArg androidNumber(double value) {
    if (auto w = whole(value)) return *w;
    return value;
}
eng::IosArg iosNumber(double value) {
    if (auto w = whole(value)) return *w;
    return value;
}

}  // namespace

const std::string& MyApp::platformName() const { return platform_.device().getPlatform(); }

void MyApp::callAndroid(const std::string& method, std::vector<eng::AndroidArg> args,
                        std::optional<std::string> signature) {
    platform_.android().callStaticMethod(kAndroidClass, method, std::move(args), std::move(signature));
}

eng::NativeResult MyApp::callIos(const std::string& method, std::optional<eng::IosArgs> args) {
    return platform_.ios().callStaticMethod(kIosClass, method, std::move(args));
}

void MyApp::captureScreenToShare3_2(int mode, double score, const std::string& titlestr) {
    eventClickUpdate(EVENT_NAME.share_hint_01);
    playSound(GAME_SOUNDS.camera_sound);
    auto text = ShareText::build(mode, score, titlestr);
    // The click event and the camera sound have already gone out by now, so a mode without a text,
    // such as 14, still gives both.
    if (!text) return;  // no screen shares any other game type
    if (onAndroid()) {
        // Android gets no picture from here, only the title, the text and the mode; the iOS branch
        // captures the screen first.
        callAndroid("Share", {titlestr, *text, int64_t(mode)});
    } else if (onIos()) {
        shareCapturedScreen(titlestr, *text);
    }
}

void MyApp::shareCapturedScreen(const std::string& titlestr, const std::string& text) {
    device().showActivityIndicator();
    // The capture answers through a callback that may come after the application is gone. The
    // callback holds only a weak copy of alive_ and tests it before it touches `this`; the other
    // callbacks here follow the same rule.
    std::weak_ptr<bool> alive = alive_;
    std::string file = files().writablePath() + kScreenshotFile;
    eng::ScreenCapture::captureScreen(
        [this, alive, titlestr, text](bool succeeded, const std::string& path) {
            if (!alive.lock()) return;
            // Hidden before the result is tested, so a failed capture does not leave the indicator
            // on the screen.
            device().hideActivityIndicator();
            if (!succeeded) {
                eng::Diagnostics::print("------截图失败-------");
                return;
            }
            callIos("shareGameToThird", eng::IosArgs{{"app_index", titlestr}, {"app_score", text}, {"app_file", path}});
        },
        file);
}

void MyApp::showEvaluationView() {
    if (onAndroid()) callAndroid("showEvaluationView", {int64_t(1)});
    else if (onIos()) callIos("skipToAppStoreToReviews");
    // The flag is set on the request to open the page, whatever the native part did with it, and
    // it keeps showUserToEvaluationAlertCustom from showing the card again. The record is saved
    // only when the flag changes.
    if (!GameData.get(gd::isEvaluation)) {
        GameData.set(gd::isEvaluation, true);
        saveGameState();
    }
}

void MyApp::showKtPlayView() {
    if (onAndroid()) callAndroid("ShowKTPlay");
    else if (onIos()) callIos("showKTPlayView");
}

void MyApp::showCommonAlert(CommonAlertParams params) {
    std::weak_ptr<bool> alive = alive_;
    auto listener = std::move(params.listener);
    device().showAlert(params.title, params.content, {params.btn1, params.btn2}, [alive, listener](int button) {
        // Buttons count from 1, so btn2 gives the listener true and another number gives false. An
        // empty listener is skipped.
        if (alive.lock() && listener) listener(button == 2);
    });
}

void MyApp::showAd(int isShow) {
    // Until isAdCanShow has set this flag to true, or after the switch has answered no, nothing
    // reaches the native part, whatever isShow holds.
    if (!canShowAds) return;
    if (onAndroid()) {
        callAndroid("showAds", {int64_t(isShow)});
    } else if (onIos()) {
        callIos("openOrCloseBaiduMobAdViewBanner", eng::IosArgs{{"isShow", int64_t(isShow)}});
        callIos("openFullScreenBaiduMobAdView", eng::IosArgs{{"isShow", int64_t(isShow)}});
    }
}

void MyApp::eventClickUpdate(const std::string& eventName) {
    if (onAndroid()) callAndroid("updateEventData", {eventName});
}

void MyApp::updateScore(const std::string& gameId, const std::string& name, double score, bool, std::function<void()>) {
    if (onAndroid()) {
        // Android is sent the player's name and the device identifier with the score; the other
        // branch sends the score and the game id alone, and also serves "mac" through the iOS
        // bridge.
        callAndroid("uploadScore", {gameId, name, device().getDeviceId(), androidNumber(score)});
    } else if (onIos() || platformName() == "mac") {
        callIos("uploadScoreWithScore", eng::IosArgs{{"score", iosNumber(score)}, {"type", gameId}});
    }
}

// Callers on Android get nothing back and must read releaseNum later, when the callback has filled
// it. On iOS the version is the return value and releaseNum is left alone; a failed call or an
// answer that is not a string gives nothing.
std::optional<std::string> MyApp::getVersionNo() {
    if (onAndroid()) {
        std::weak_ptr<bool> alive = alive_;
        callAndroid("getInstalledApkVersion",
                    {[this, alive](const std::string& version) {
                         // The version is kept once known; a later answer changes nothing.
                         if (alive.lock() && !releaseNum) releaseNum = version;
                     }},
                    kCallbackSignature);
        return std::nullopt;
    }
    if (onIos()) {
        eng::NativeResult answer = callIos("getCurrentVersion");
        if (answer.ok && answer.value.is_string()) return answer.value.get<std::string>();
    }
    return std::nullopt;
}

void MyApp::isAdCanShow() {
    // Adverts are allowed until the switch says otherwise, so a platform without an address, or a
    // request that brings no answer, keeps them on.
    canShowAds = true;
    auto address = AdSwitch::address(platformName(), settings().adSwitchHost());
    if (!address) return;
    std::weak_ptr<bool> alive = alive_;
    adSwitch_.start(platform_.http(), *address, [this, alive](bool enabled) {
        if (!alive.lock()) return;
        canShowAds = enabled;
        // Stored as well as kept in canShowAds, because RewardedVideo reads the user default and
        // not the member. Without a new answer the value of an earlier run stays in force there.
        platform_.userDefaults().setBool(AdSwitch::kUserDefaultKey, enabled);
        platform_.userDefaults().flush();
    });
}
