#pragma once
// The native side of an AppHarness run: a main-thread queue, the call log, the device, the two
// bridges (with a scripted native part behind them), an HTTP client and the user defaults.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/NativeServices.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/NativeCallLog.h"
#include "engine/platform/UserDefaults.h"
#include "game/AppHarness.h"

// Keeps the callbacks and listeners it is given, answers iOS calls from a table.
class ScriptedNative : public eng::AndroidHandler, public eng::IosHandler {
public:
    eng::NativeResult call(const eng::AndroidCall& call) override;
    eng::NativeResult call(const eng::IosCall& call) override;

    std::map<std::string, eng::NativeResult> iosAnswers;  // by method
    std::map<std::string, eng::AndroidArg::Callback> callbacks;  // the last one, by method
    std::map<std::string, eng::IosArg::Listener> listeners;  // "method listener", the last one
};

class NativeHarness {
public:
    // Hooks itself into `h`; call before h.start().
    NativeHarness(AppHarness& h, const std::string& platform);

    // The calls since the last take; "class" is left out where it is HostActivity or TorvekOC.
    nlohmann::json calls();

    eng::MainThreadQueue queue;
    eng::NativeCallLog log;
    std::unique_ptr<eng::Device> device;
    eng::AndroidBridge android{queue, log};
    eng::IosBridge ios{queue, log};
    std::unique_ptr<eng::HttpClient> http;
    std::unique_ptr<eng::UserDefaults> userDefaults;
    std::shared_ptr<ScriptedNative> native = std::make_shared<ScriptedNative>();
    std::optional<NativeServices> services;
};
