// The program's entry: the window game, or the headless driver with --headless.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "CipherKeyCheck.h"
#include "Entry.h"
#include "app/MyApp.h"
#include "engine/loop/Director.h"
#include "engine/loop/Driver.h"
#include "engine/platform/Platform.h"
#include "engine/loop/PlatformDriverCommands.h"
#include "engine/loop/StopSignals.h"
#include "engine/platform/Settings.h"

namespace {

// The settings file and the flags; nothing when the program should end with `code`.
std::optional<eng::Settings> loadSettings(int argc, char** argv, int& code) {
    try {
        eng::Settings settings = eng::Settings::load(argc, argv);
        // Help is answered before the key check, so it can be shown whatever keys the settings
        // hold.
        if (!settings.helpRequested()) {
            CipherKeyCheck::require(settings);
            return settings;
        }
        std::fputs(eng::Settings::helpText().c_str(), stdout);
        code = 0;
    } catch (const eng::SettingsError& e) {
        std::fprintf(stderr, "torvek: %s\n", e.what());
        // Exit code 2 stands for bad settings here and in runGame(); 1 is for a missing display or
        // an unreadable script.
        code = 2;
    }
    return std::nullopt;
}

// A script alone is enough: --script without --headless also runs headless.
bool isHeadless(const eng::Settings& settings) { return settings.headless() || settings.script().has_value(); }

bool hasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as no display.
        if (v && *v) return true;
    }
    return false;
}

// Must run before SDL starts, since SDL reads these variables when it opens its drivers. The last
// argument 1 replaces values already in the environment.
void useHeadlessDrivers() {
    // The same script gives the same frames, byte for byte.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_RENDER_BATCHING", "1", 1);
}

int runDriver(eng::Driver& driver, const std::string& script) {
    // An empty name or "-" takes the commands from standard input.
    if (script.empty() || script == "-") return driver.run(std::cin, std::cout);
    std::ifstream in(script);
    if (!in) {
        std::fprintf(stderr, "torvek: cannot read the script %s\n", script.c_str());
        return 1;
    }
    return driver.run(in, std::cout);
}

const char* kNoDisplay =
    "torvek: no display found; run the game headless instead: torvek --headless --script FILE "
    "(or --script - to type commands)\n";

int runGame(const eng::Settings& settings) {
    bool headless = isHeadless(settings);
    // Caught before SDL starts (it would otherwise turn them into quit events that a headless run
    // never reads); the driver stops between frames.
    std::optional<eng::StopSignals::Scope> stopSignals;
    if (headless) stopSignals.emplace(true);
    // Declared before the driver and the app so that it is destroyed after them; both are given
    // references to it.
    std::unique_ptr<eng::Platform> platform;
    try {
        platform = std::make_unique<eng::Platform>(settings);
    } catch (const eng::SettingsError& e) {
        std::fprintf(stderr, "torvek: %s\n", e.what());
        return 2;
    }
    if (!Entry::initDisplay(*platform, headless)) {
        if (!headless) std::fputs(kNoDisplay, stderr);
        // The Director is taken down by hand on each way out from here on, while the platform
        // still exists.
        eng::Director::destroy();
        return 1;
    }
    std::optional<eng::Driver> driver;
    if (headless) {
        // The driver comes before the game because startGame() is handed its command table; a
        // window run passes null instead.
        driver.emplace();
        eng::registerPlatformDriverCommands(driver->commands(), *platform);
    }
    std::unique_ptr<MyApp> app;
    try {
        app = Entry::startGame(*platform, driver ? &driver->commands() : nullptr);
    } catch (const eng::SettingsError& e) {  // a stand-in answer of the wrong kind
        std::fprintf(stderr, "torvek: %s\n", e.what());
        eng::Director::destroy();
        return 2;
    }
    // Headless without a script falls back to "-", so commands are read from standard input. A
    // window run stays in the main loop until the game ends.
    int code = driver ? runDriver(*driver, settings.script().value_or("-")) : eng::Director::getInstance().mainLoop();
    // The app goes first, while the Director and the platform it was started on are still there.
    app.reset();
    eng::Director::destroy();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    auto settings = loadSettings(argc, argv, code);
    if (!settings) return code;
    if (isHeadless(*settings)) {
        // The environment has to be set before runGame() creates the platform and the display.
        useHeadlessDrivers();
    } else if (!hasDisplay()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    code = runGame(*settings);
    // Called after runGame() has returned, when its platform, driver and app have been destroyed.
    SDL_Quit();
    return code;
}
