#pragma once
// The application object: one for the whole run, reached everywhere through app(). It runs the
// start-up, owns the two scene switches (menu and game), saves GameData and carries the
// services the screens call (sound, saving, day stamps, the native part's wrappers, the advert
// switch, the rating prompt and the waiting indicator).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AdSwitch.h"
#include "app/CommonAlertParams.h"
#include "app/MusicNotePlayer.h"
#include "app/SceneRegistry.h"
#include "app/SoundPolicy.h"
#include "app/WaitingIndicator.h"
#include "engine/platform/AndroidArg.h"
#include "engine/platform/IosArg.h"
#include "engine/platform/NativeResult.h"

namespace eng {
class Audio;
class Clock;
class Device;
class DriverCommands;
class FileUtils;
class Node;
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

    // ---- the native part's wrappers (MyAppNative.cpp); each takes the Android or the iOS path
    // by the platform name, and most send nothing on any other platform
    void captureScreenToShare3_2(int mode, double score, const std::string& titlestr);
    void showEvaluationView();
    void showKtPlayView();
    void showCommonAlert(CommonAlertParams params);
    // 1 shows and 0 hides the adverts; nothing while the advert switch has turned them off.
    void showAd(int isShow);
    void eventClickUpdate(const std::string& eventName);
    // isUpdate and listener are accepted and not used; there is no answer. Also sent on "mac".
    void updateScore(const std::string& gameId, const std::string& name, double score, bool isUpdate = false,
                     std::function<void()> listener = {});
    // iOS answers at once; on Android the version arrives later and is kept then.
    std::optional<std::string> getVersionNo();
    // The installed version, or nothing while it is not known.
    const std::optional<std::string>& returnReleaseVersion() const { return releaseNum; }

    // ---- remote advert switch: allows adverts and asks the maker's file host
    void isAdCanShow();
    bool adsAllowed() const { return canShowAds; }

    // ---- the rating card, while the game has not been rated (MyAppRating.cpp)
    void showUserToEvaluationAlertCustom();

    // ---- the waiting spinner on a layer; one held at a time
    void startWaitingIndicator(eng::Node& layer) { waitingIndicator.start(layer); }
    void stopWaitingIndicator() { waitingIndicator.stop(); }
    const WaitingIndicator& waitingSpinner() const { return waitingIndicator; }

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
    const std::string& platformName() const;
    bool onAndroid() const { return platformName() == "android"; }
    bool onIos() const { return platformName() == "ios"; }
    void callAndroid(const std::string& method, std::vector<eng::AndroidArg> args = {},
                     std::optional<std::string> signature = std::nullopt);
    eng::NativeResult callIos(const std::string& method, std::optional<eng::IosArgs> args = std::nullopt);
    void shareCapturedScreen(const std::string& titlestr, const std::string& text);

    eng::Platform& platform_;
    SceneRegistry scenes_;
    SoundPolicy sound_;
    MusicNotePlayer notes_;
    std::unique_ptr<GameState> gameState_;
    bool exitRequested_ = false;

    // Native state: the installed version, the advert switch's verdict, the spinner.
    std::optional<std::string> releaseNum;
    bool canShowAds = true;
    AdSwitch adSwitch_;
    WaitingIndicator waitingIndicator;
    // Late native answers and captures reach the application only while it exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The one application object; throws std::logic_error when there is none.
MyApp& app();
bool hasApp();
