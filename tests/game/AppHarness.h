#pragma once
// One whole application over a fresh folder: its own asset tree (res/, searched first), data
// folder (data/), settings, the platform services and a headless Director. Tests write the
// files they need under res/ before start().
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MyApp.h"
#include "engine/loop/DriverCommands.h"
#include "engine/platform/Platform.h"
#include "platform/TempDir.h"

class AppHarness {
public:
    // Settings over the test defaults (test keys, English, a 640x960 screen, the harness's
    // folder and clock).
    explicit AppHarness(nlohmann::json settings = nlohmann::json::object());
    ~AppHarness();

    // Makes the platform and the application object (once) and runs its start-up.
    MyApp& start();
    // Ends this run's application, platform and Director and resets the shared globals,
    // keeping the folder for the next start().
    void stop();
    void frames(int n);

    // The running scene's class name and, for a transition, its length and incoming scene.
    std::string runningType() const;
    float fadeSeconds() const;
    eng::Scene* incomingScene() const;

    std::vector<std::string> sounds();  // "op file value" lines since the last call
    eng::Platform& platform() { return *platform_; }

    TempDir dir;
    nlohmann::json settingsDocument;
    // Asset folders searched after the harness's own res/ (the built game's, for its images).
    std::vector<std::string> extraAssetPaths;
    eng::DriverCommands commands;
    std::unique_ptr<MyApp> app;

private:
    std::unique_ptr<eng::Platform> platform_;
};
