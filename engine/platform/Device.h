#pragma once
// Device services: the platform name, the language code, a stable device identifier, the native
// alert and the activity indicator.
//
// Alerts queue up: the first one is open until it is answered, then the next one opens. With no
// presenter an alert just stays open (the headless driver answers it with "alert N"). Answers
// reach their callback on the main thread through the MainThreadQueue, never inside the call
// that answered.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ActivityIndicatorPresenter.h"
#include "engine/platform/AlertPresenter.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/NativeAlert.h"

namespace eng {

class Device {
public:
    struct Options {
        std::string platform = "android";
        std::string language;    // "" = from the system locale
        std::string dataFolder;  // where the device identifier is kept ("" = not kept)
    };
    using AlertCallback = std::function<void(int buttonIndex)>;  // 1-based; 0 = dismissed

    Device(MainThreadQueue& queue, Options options);

    const std::string& getPlatform() const { return platform_; }
    // "cn" for Chinese, otherwise the two-letter code ("en", "fr", ...).
    const std::string& getLanguage() const { return language_; }
    // Made once per install (40 hex digits) and kept in the data folder.
    const std::string& getDeviceId() const { return deviceId_; }

    // "zh_CN.UTF-8" -> "cn", "en_US" -> "en", "C" -> "en".
    static std::string languageFromLocale(std::string_view locale);
    // LC_ALL, LC_MESSAGES or LANG, else SDL's preferred locale; "" when none is known.
    static std::string systemLocale();

    // Throws std::invalid_argument unless there are 1 to 3 buttons.
    void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   AlertCallback callback);
    // The alert waiting for an answer, or nullptr.
    const NativeAlert* openAlert() const;
    size_t pendingAlerts() const { return alerts_.size(); }
    // Answers the open alert with button n (1-based) or dismisses it (0). Throws
    // std::invalid_argument when no alert is open or it has no button n.
    void answerAlert(int n);
    // The presenter is not owned; it is dropped when it goes away.
    void setAlertPresenter(std::weak_ptr<AlertPresenter> presenter);

    void showActivityIndicator();
    void hideActivityIndicator();
    bool isActivityIndicatorShown() const { return indicatorShown_; }
    void setActivityIndicatorPresenter(std::weak_ptr<ActivityIndicatorPresenter> presenter);

private:
    struct PendingAlert {
        NativeAlert alert;
        AlertCallback callback;
    };
    void presentOpenAlert();
    std::string loadOrMakeDeviceId(const std::string& folder);

    MainThreadQueue& queue_;
    std::string platform_;
    std::string language_;
    std::string deviceId_;

    std::deque<PendingAlert> alerts_;
    uint64_t nextAlertId_ = 1;
    std::weak_ptr<AlertPresenter> alertPresenter_;

    bool indicatorShown_ = false;
    std::weak_ptr<ActivityIndicatorPresenter> indicatorPresenter_;
};

}  // namespace eng
