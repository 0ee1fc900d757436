/*
 * Runs the whole game headless inside a unit test. The constructor only gathers settings; start()
 * writes them to a file, loads them, builds the Platform and the display and then the app, and
 * stop() takes these down. The frame and scene queries go through the global Director, while
 * sounds() needs the platform that start() makes.
 */
#include "game/AppHarness.h"

#include "Entry.h"
#include "app/Globals.h"
#include "engine/loop/Director.h"
#include "engine/loop/TransitionScene.h"
#include "game/GameTestSupport.h"

AppHarness::AppHarness(nlohmann::json overrides) {
    settingsDocument = {{"gameStateEncryption", gametest::kStoreKey},
                        {"gameStateEncryptionXxtea", gametest::kPayloadKey},
                        {"language", "en"},
                        {"screen", "640x960"},  // the unit tests' layouts are measured on the 960-high screen
                        {"dataDir", dir.file("data")}};
    // Only top-level keys are merged: an override replaces the default of the same name and leaves
    // the rest.
    settingsDocument.update(overrides);
}

AppHarness::~AppHarness() { stop(); }

MyApp& AppHarness::start() {
    // A second call returns the running app, so changed settings take effect only after stop().
    if (app) return *app;
    gametest::freshRun();
    dir.write("settings.json", settingsDocument.dump());
    eng::Settings settings = eng::Settings::load(
        {"--headless", "--settings", dir.file("settings.json"), "--clock", "2026-12-26T10:00:00"}, "");
    platform_ = std::make_unique<eng::Platform>(settings);
    platform_->files().addSearchPath(dir.file("res"));
    for (const std::string& path : extraAssetPaths) platform_->files().addSearchPath(path);
    platform_->audio().setRecording(true);
    Entry::initDisplay(*platform_, true);
    commands = eng::DriverCommands();
    app = Entry::startGame(*platform_, &commands);
    return *app;
}

void AppHarness::stop() {
    // The app was started with a reference to *platform_, so it goes first and the platform after
    // it.
    app.reset();
    eng::Director::destroy();
    platform_.reset();
    resetGlobals();
}

void AppHarness::frames(int n) {
    // Tests read nodes, not pixels: the frames are drawn dry (a capture still draws its frame).
    for (int i = 0; i < n; ++i) eng::Director::getInstance().stepUnseenFrame();
}

std::string AppHarness::runningType() const {
    eng::Scene* s = eng::Director::getInstance().getRunningScene();
    return s ? s->getTypeName() : "";
}

float AppHarness::fadeSeconds() const {
    auto* t = dynamic_cast<eng::TransitionScene*>(eng::Director::getInstance().getRunningScene());
    return t ? t->getDuration() : 0;
}

eng::Scene* AppHarness::incomingScene() const {
    eng::Scene* s = eng::Director::getInstance().getRunningScene();
    // Casting null gives null, so with no running scene the result is null.
    auto* t = dynamic_cast<eng::TransitionScene*>(s);
    return t ? t->getInScene() : s;
}

std::vector<std::string> AppHarness::sounds() { return gametest::soundLines(platform_->audio().takeLog()); }
