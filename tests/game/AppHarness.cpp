#include "game/AppHarness.h"

#include "app/Globals.h"
#include "engine/base/Director.h"
#include "engine/base/TransitionScene.h"
#include "game/GameTestSupport.h"

AppHarness::AppHarness(nlohmann::json overrides) {
    settingsDocument = {{"gameStateEncryption", gametest::kStoreKey},
                        {"gameStateEncryptionXxtea", gametest::kPayloadKey},
                        {"language", "en"}};
    settingsDocument.update(overrides);
    clock.setIso("2026-12-26T10:00:00");
}

AppHarness::~AppHarness() { stop(); }

MyApp& AppHarness::start() {
    if (app) return *app;
    gametest::freshRun();
    settings = eng::Settings::fromJson(settingsDocument, "test settings");
    files = std::make_unique<eng::FileUtils>(dir.path());
    files->setWritablePath(dir.file("data"));
    audio = std::make_unique<eng::Audio>(*files, true);
    audio->setRecording(true);
    eng::Director::getInstance().init(eng::DirectorConfig{});
    if (queue) eng::Director::getInstance().addFrameHook([q = queue](double) { q->drain(); });
    commands = eng::DriverCommands();
    app = std::make_unique<MyApp>(AppServices{settings, *files, clock, random, *audio, &commands, native});
    app->run();
    return *app;
}

void AppHarness::stop() {
    app.reset();
    eng::Director::destroy();
    audio.reset();
    files.reset();
    resetGlobals();
}

void AppHarness::frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance().stepFrame();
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
    auto* t = dynamic_cast<eng::TransitionScene*>(s);
    return t ? t->getInScene() : s;
}

std::vector<std::string> AppHarness::sounds() { return gametest::soundLines(audio->takeLog()); }
