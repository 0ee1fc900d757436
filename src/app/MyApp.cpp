#include "app/MyApp.h"

#include <stdexcept>

#include "Config.h"
#include "app/GameState.h"
#include "app/Globals.h"
#include "app/LocalizeLoader.h"
#include "app/SceneSwitch.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/scenes/GameScenes.h"
#include "engine/base/Director.h"
#include "engine/base/DriverCommands.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

namespace {
MyApp* theApp = nullptr;
}  // namespace

MyApp& app() {
    if (!theApp) throw std::logic_error("the application object does not exist");
    return *theApp;
}

bool hasApp() { return theApp != nullptr; }

MyApp::MyApp(AppServices services)
    : services_(services),
      sound_(services.audio, GameData),
      notes_([this](const std::string& file) { sound_.playSound(file); }, GAME_CLICK_MUSIC) {
    if (theApp) throw std::logic_error("the application object exists already");
    theApp = this;
    setGameStateEncryptionKeys(services_.settings.gameStateEncryption(), services_.settings.gameStateEncryptionXxtea());
    setConfigHostName(services_.settings.rankServerBase());
    registerGameScenes(scenes_);
    registerDriverCommands();
}

MyApp::~MyApp() {
    if (theApp == this) theApp = nullptr;
}

void MyApp::run() {
    services_.files.addSearchPath("res/");
    GAME_CLICK_MUSIC.load(services_.files);
    initLocalizeTable();
    initGameState();
    sound_.preloadGameSounds();
    enterMenuScene("first");
    // On Android the version comes later through the native answer, which is then kept.
    auto version = getVersionNo();
    if (!releaseNum) releaseNum = version;
    isAdCanShow();
}

void MyApp::initLocalizeTable() {
    LocalizeLoader::loadTexts(services_.files, services_.settings.language(), localizeTable);
    LocalizeLoader::loadIds(services_.files, GAME_STATE_ENCRYPTION(), GameIDTable);
}

void MyApp::initGameState() {
    gameState_ = std::make_unique<GameState>(GameData, services_.clock, services_.random);
    gameState_->init(services_.files.writablePath());
}

void MyApp::enterMenuScene(const std::string& type) {
    services_.audio.setMusicVolume(0.8);
    stopMusic();
    SceneSwitch::replace(scenes_.create("MenuScene", {}), type == "first" ? 0.0f : 0.3f);
}

void MyApp::enterTorvekScene2(std::optional<int> type, std::optional<int> level) {
    if (type == 3 || type == 4) services_.audio.setMusicVolume(0.5);
    SceneSwitch::replace(scenes_.create("MainScene", {type, level}), 0.6f);
}

void MyApp::exit() {
    exitRequested_ = true;
    eng::Director::getInstance().end();
}

void MyApp::saveGameState() {
    if (gameState_) gameState_->save();
}

int64_t MyApp::getTipGiftGameState() const { return gameState_ ? gameState_->getTipGiftGameState() : 0; }

void MyApp::saveTipGiftGameState() {
    if (gameState_) gameState_->saveTipGiftGameState();
}

void MyApp::registerDriverCommands() {
    if (!services_.commands) return;
    services_.commands->add("data", [](const std::string&) -> std::optional<std::string> {
        return GameData.text();
    });
}
