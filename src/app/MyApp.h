#pragma once
// The application object: one for the whole run, reached everywhere through app(). It runs the
// start-up, owns the two scene switches (menu and game), saves GameData and carries the
// services the screens call (sound, saving, day stamps).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/MusicNotePlayer.h"
#include "app/SceneRegistry.h"
#include "app/SoundPolicy.h"

namespace eng {
class Audio;
class Clock;
class Device;
class DriverCommands;
class FileUtils;
class Platform;
class Random;
class Settings;
}  // namespace eng
class GameState;

class MyApp {
public:
    // The platform outlives the application; commands are the headless driver's, when there is one.
    explicit MyApp(eng::Platform& platform, eng::DriverCommands* commands = nullptr);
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

    // ---- sound, under the player's switches
    std::optional<int> playSound(const std::string& sound) { return sound_.playSound(sound); }
    std::optional<int> playSoundLoop(const std::string& sound, bool loop) { return sound_.playSoundLoop(sound, loop); }
    void pauseSound(int handle) { sound_.pauseSound(handle); }
    void playMusic(const std::string& music, bool isLoop = true) { sound_.playMusic(music, isLoop); }
    void resumeMusic() { sound_.resumeMusic(); }
    void stopMusic(bool release = false) { sound_.stopMusic(release); }
    void rewindMusic() { sound_.rewindMusic(); }
    void pauseMusic() { sound_.pauseMusic(); }
    void adjustMusicVolume(double value) { sound_.adjustMusicVolume(value); }
    // The row's sound: the song's next note, the error sound, or ice and drum outside music games.
    void playSoundWhenDisppearRow(int whichMusic, int64_t getScoreNum, bool isDisppear) {
        notes_.playSoundWhenDisppearRow(whichMusic, getScoreNum, isDisppear);
    }
    void playSoundWithIndex(const std::string& musicStr, int64_t index) { notes_.playSoundWithIndex(musicStr, index); }
    // The song's number of notes; 0 for a number with no song.
    int getMusicLen(int whichMusic) const { return notes_.getMusicLen(whichMusic); }

    // The native wrappers (share, review page, community, alerts, adverts, analytics, score
    // upload, version), the remote advert switch, the rating prompt and the waiting indicator
    // join the application here with the native part.

    // ---- services for the screens
    eng::Platform& platform() { return platform_; }
    eng::FileUtils& files();
    eng::Clock& clock();
    eng::Random& random();
    eng::Audio& audio();
    eng::Device& device();
    const eng::Settings& settings() const;
    SoundPolicy& sound() { return sound_; }
    SceneRegistry& scenes() { return scenes_; }

private:
    void initLocalizeTable();
    void initGameState();
    void loadSpriteSheet();
    void registerDriverCommands(eng::DriverCommands& commands);

    eng::Platform& platform_;
    SceneRegistry scenes_;
    SoundPolicy sound_;
    MusicNotePlayer notes_;
    std::unique_ptr<GameState> gameState_;
    bool exitRequested_ = false;
};

// The one application object; throws std::logic_error when there is none.
MyApp& app();
bool hasApp();
