/*
 * Builds the application around the platform and, in run(), loads the data and opens the menu. The
 * constructor publishes the object through theApp, which app() returns and the destructor clears,
 * so there is one at a time. Construction sets keys, host name, scenes and native functions; run()
 * follows and depends on them. The service accessors simply forward to the platform.
 */
#include "app/MyApp.h"

#include <stdexcept>

#include "Config.h"
#include "app/GameState.h"
#include "app/Globals.h"
#include "app/LocalizeLoader.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/scenes/GameScenes.h"
#include "engine/loop/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/platform/Platform.h"

namespace {
MyApp* theApp = nullptr;
}  // namespace

MyApp& app() {
    if (!theApp) throw std::logic_error("the application object does not exist");
    return *theApp;
}

bool hasApp() { return theApp != nullptr; }

MyApp::MyApp(eng::Platform& platform, eng::DriverCommands* commands)
    : platform_(platform),
      sound_(platform.audio(), GameData),
      notes_([this](const std::string& file) { sound_.playSound(file); }, GAME_CLICK_MUSIC) {
    // A constructor that throws runs no destructor for its object, so the one that exists already
    // stays registered.
    if (theApp) throw std::logic_error("the application object exists already");
    theApp = this;
    // The keys have to be set before run(), which deciphers the ids and the saved record.
    setGameStateEncryptionKeys(settings().gameStateEncryption(), settings().gameStateEncryptionXxtea());
    setConfigHostName(settings().rankServerBase());
    registerGameScenes(scenes_);
    // The global functions that the native part calls by name.
    registerGameGlobals(platform.globals());
    if (commands) registerDriverCommands(*commands);
}

eng::FileUtils& MyApp::files() { return platform_.files(); }
eng::Clock& MyApp::clock() { return platform_.clock(); }
eng::Random& MyApp::random() { return platform_.random(); }
eng::Audio& MyApp::audio() { return platform_.audio(); }
eng::Device& MyApp::device() { return platform_.device(); }
const eng::Settings& MyApp::settings() const { return platform_.settings(); }

MyApp::~MyApp() {
    if (theApp == this) theApp = nullptr;
}

void MyApp::run() {
    // Comes before the loads below, which look for their files through files().
    files().addSearchPath("res/");
    GAME_CLICK_MUSIC.load(files());
    initLocalizeTable();
    // GameData is filled before the sounds are preloaded and the menu opens, so neither meets the
    // empty record.
    initGameState();
    loadSpriteSheet();
    sound_.preloadGameSounds();
    enterMenuScene("first");
    // On Android the version comes later through the native answer, which is then kept.
    auto version = getVersionNo();
    // A releaseNum that is already set is kept.
    if (!releaseNum) releaseNum = version;
    isAdCanShow();
}

void MyApp::initLocalizeTable() {
    LocalizeLoader::loadTexts(files(), device().getLanguage(), localizeTable);
    LocalizeLoader::loadIds(files(), GAME_STATE_ENCRYPTION(), GameIDTable);
}

void MyApp::initGameState() {
    // gameState_ is null until here, so anything that needs it must wait for this step of run().
    gameState_ = std::make_unique<GameState>(GameData, platform_.savedState(), clock(), random());
    gameState_->init();
}

void MyApp::loadSpriteSheet() {
    auto& director = eng::Director::getInstance();
    // Without an initialized director the sprite sheet is skipped and the start-up goes on.
    if (director.isInitialized())
        director.getSpriteFrameCache().addSpriteFramesWithFile(GAME_TEXTURE_DATA_FILENAME, GAME_TEXTURE_IMAGE_FILENAME);
}
