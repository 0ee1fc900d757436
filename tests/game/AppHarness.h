#pragma once
// One whole application over a fresh folder: its own asset tree (res/), data folder (data/),
// settings, clock, generator, audio and a headless Director. Tests write the files they need
// under res/ before start().
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/MyApp.h"
#include "app/NativeServices.h"
#include "engine/base/DriverCommands.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "platform/TempDir.h"

class AppHarness {
public:
    explicit AppHarness(nlohmann::json settings = nlohmann::json::object());
    ~AppHarness();

    // Makes the application object (once) and runs its start-up.
    MyApp& start();
    // Ends this run's application and Director and resets the shared globals, keeping the folder.
    void stop();
    void frames(int n);

    // The running scene's class name and, for a transition, its length and incoming scene.
    std::string runningType() const;
    float fadeSeconds() const;
    eng::Scene* incomingScene() const;

    std::vector<std::string> sounds();  // "op file value" lines since the last call

    TempDir dir;
    nlohmann::json settingsDocument;
    eng::Settings settings;
    std::unique_ptr<eng::FileUtils> files;
    eng::Clock clock;
    eng::Random random;
    std::unique_ptr<eng::Audio> audio;
    eng::DriverCommands commands;
    std::unique_ptr<MyApp> app;
    // Set before start() for a run with a native side; the queue is drained once a frame.
    const NativeServices* native = nullptr;
    eng::MainThreadQueue* queue = nullptr;
};
