#pragma once
// The application object: one for the whole run, reached everywhere through app(). It runs the
// start-up, owns the two scene switches (menu and game), saves GameData and carries the
// services the screens call (sound, saving, day stamps).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/SceneRegistry.h"

namespace eng {
class Clock;
class DriverCommands;
class FileUtils;
class Random;
class Settings;
}  // namespace eng
class GameState;

// The platform services the application works through; they outlive it.
struct AppServices {
    const eng::Settings& settings;
    eng::FileUtils& files;
    eng::Clock& clock;
    eng::Random& random;
    eng::DriverCommands* commands = nullptr;  // the headless driver's, when there is one
};

class MyApp {
public:
    explicit MyApp(AppServices services);
    ~MyApp();
    MyApp(const MyApp&) = delete;
    MyApp& operator=(const MyApp&) = delete;

    // The start-up: asset path, texts and ids, saved state, sprite sheet, sound preloads, menu.
    void run();

    // ---- the two scene switches
    // "first" shows the menu at once; any other type (or none) fades for 0.3 s.
    void enterMenuScene(const std::string& type = "");
    // The game scene for a game type and its level argument, under a 0.6 s fade.
    void enterTorvekScene2(std::optional<int> type = std::nullopt, std::optional<int> level = std::nullopt);
    // Ends the main loop; the process ends when it returns.
    void exit();
    bool exitRequested() const { return exitRequested_; }

    // ---- saved state
    void saveGameState();
    int64_t getTipGiftGameState() const;
    void saveTipGiftGameState();

    // ---- services for the screens
    eng::FileUtils& files() { return services_.files; }
    eng::Clock& clock() { return services_.clock; }
    eng::Random& random() { return services_.random; }
    const eng::Settings& settings() const { return services_.settings; }
    SceneRegistry& scenes() { return scenes_; }

private:
    void initLocalizeTable();
    void initGameState();
    void loadSpriteSheet();
    void registerDriverCommands();

    AppServices services_;
    SceneRegistry scenes_;
    std::unique_ptr<GameState> gameState_;
    bool exitRequested_ = false;
};

// The one application object; throws std::logic_error when there is none.
MyApp& app();
bool hasApp();
