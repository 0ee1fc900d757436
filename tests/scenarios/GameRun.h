#pragma once
// The real game, headless and in process, over the shipped settings in English: the platform, the
// display, the driver with the platform's commands and the start-up, driven by scripts in steps so
// that a test can look between them. Everything the run made is gone when it goes.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MyApp.h"
#include "engine/loop/Driver.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

class PlayViewNode;

class GameRun {
public:
    // What a run starts with: the shipped settings in English over a data folder, on the phone
    // screen the tests' taps are measured on and a fixed clock. Each call changes one; an empty
    // text leaves the shipped settings' own (the machine's clock).
    class Setup {
    public:
        // Not explicit: a data folder alone is the common run.
        Setup(std::string dataDir = "") : dataDir_(std::move(dataDir)) {}
        Setup& onPlatform(std::string name);
        Setup& onScreen(std::string size);
        Setup& atClock(std::string time);
        Setup& withFlags(std::vector<std::string> more);  // after the others
        Setup& assetsFirst(std::string folder);           // searched before the game's own assets
        Setup& assetsAfter(std::string folder);           // and after them

    private:
        friend class GameRun;
        std::vector<std::string> args() const;
        std::string dataDir_, platform_, screen_ = "640x960", clock_ = "2026-12-26T10:00:00";
        std::vector<std::string> flags_, assetsFirst_, assetsAfter_;
    };

    explicit GameRun(const Setup& setup);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The settings a run of `setup` starts with.
    static eng::Settings settings(const Setup& setup);

    std::vector<std::string> run(const std::string& script) { return driver_->runScript(script); }
    // The one answer line of `command`, parsed.
    nlohmann::json query(const std::string& command);

    bool displayed() const { return displayed_; }
    MyApp& game() { return *app_; }
    eng::Driver& driver() { return *driver_; }
    eng::Platform& platform() { return *platform_; }

    // The play field on the running scene, if there is one.
    static PlayViewNode* field();
    static bool onScene(const std::string& name);

private:
    std::unique_ptr<eng::Platform> platform_;
    std::unique_ptr<eng::Driver> driver_;
    std::unique_ptr<MyApp> app_;
    bool displayed_ = false;
};

// The shipped settings file.
inline const std::string kShippedSettings = std::string(TORVEK_SOURCE_DIR) + "/settings.json";

// "shot FILE" lines for a look at the screens when TORVEK_SHOTS_DIR names a folder, else nothing.
std::string shot(const std::string& name);
