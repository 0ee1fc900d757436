// The program's entry: the window game, or the headless driver with --headless.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Driver.h"
#include "engine/base/Scene.h"

namespace {

struct LaunchOptions {
    bool headless = false;
    std::string script;  // a file, "-" for standard input; empty: standard input when headless
};

// The flags this entry needs; the settings parser takes this over, so it stays in one place.
// Other flags (and the value after them) are left to it and ignored here.
std::optional<LaunchOptions> parseLaunchOptions(int argc, char** argv) {
    LaunchOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--script") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "torvek: --script needs a file name, or - for standard input\n");
                return std::nullopt;
            }
            o.script = argv[++i];
            o.headless = true;  // a script only makes sense headless
        }
    }
    return o;
}

bool hasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        if (v && *v) return true;
    }
    return false;
}

void useHeadlessDrivers() {
    // The same script gives the same frames, byte for byte.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_RENDER_BATCHING", "1", 1);
}

int runDriver(const std::string& script) {
    eng::Driver driver;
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

}  // namespace

int main(int argc, char** argv) {
    auto options = parseLaunchOptions(argc, argv);
    if (!options) return 2;
    if (!options->headless && !hasDisplay()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    if (options->headless) useHeadlessDrivers();

    eng::DirectorConfig config;
    config.headless = options->headless;
    eng::Director& director = eng::Director::getInstance();
    if (!director.init(config)) {
        if (!options->headless) std::fputs(kNoDisplay, stderr);
        eng::Director::destroy();
        return 1;
    }
    // An empty stage until the game takes it over.
    director.runWithScene(eng::Scene::create());

    int code = options->headless ? runDriver(options->script) : director.mainLoop();
    eng::Director::destroy();
    SDL_Quit();
    return code;
}
