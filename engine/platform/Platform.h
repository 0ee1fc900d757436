#pragma once
// Owns the platform services of one run, built from the settings, and makes them reachable for
// the game and the driver (Platform::get()). One at a time. The entry hooks clock().advance(dt)
// and mainQueue().drain() into the Director's frame.
//
// The data folder is the setting dataDir (--data-dir) or SDL's pref path, held by this run alone
// (DataFolderLock); the user defaults live there as "UserDefault.json" and the device identifier
// as "device_id.txt". No search path is
// added here: the game adds "res/" (taken from the binary's folder).
#include <memory>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GlobalFunctions.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/IosBridge.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/NativeCallLog.h"
#include "engine/platform/Random.h"
#include "engine/platform/SavedStateStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StandinAnswers.h"
#include "engine/platform/UserDefaults.h"

namespace eng {

class Platform {
public:
    // Throws SettingsError when the data folder cannot be made or another process holds it (see
    // DataFolderLock), std::logic_error when another Platform exists.
    explicit Platform(const Settings& settings);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The running Platform; get() throws std::logic_error when there is none.
    static Platform* current();
    static Platform& get();

    const Settings& settings() const { return settings_; }
    MainThreadQueue& mainQueue() { return queue_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    FileUtils& files() { return files_; }
    UserDefaults& userDefaults() { return *userDefaults_; }
    SavedStateStore& savedState() { return *savedState_; }
    Device& device() { return *device_; }
    Audio& audio() { return *audio_; }
    HttpClient& http() { return *http_; }
    NativeCallLog& callLog() { return callLog_; }
    AndroidBridge& android() { return *android_; }
    IosBridge& ios() { return *ios_; }
    GlobalFunctions& globals() { return *globals_; }
    StandinAnswers& standin() { return *standin_; }

private:
    // Declared in the order of construction; destroyed the other way round, so the queue and the
    // log outlive everything that posts to them.
    Settings settings_;
    MainThreadQueue queue_;
    NativeCallLog callLog_;
    Clock clock_;
    Random random_;
    FileUtils files_;
    std::unique_ptr<DataFolderLock> lock_;
    std::unique_ptr<UserDefaults> userDefaults_;
    std::unique_ptr<SavedStateStore> savedState_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<AndroidBridge> android_;
    std::unique_ptr<IosBridge> ios_;
    std::unique_ptr<GlobalFunctions> globals_;
    std::unique_ptr<StandinAnswers> standin_;
};

}  // namespace eng
