#pragma once
// Sound over SDL_mixer: one music track and any number of effects, by file name relative to the
// asset search paths. Headless runs use SDL's dummy audio driver; when no device opens at all the
// service carries on silently (one diagnostic line) and keeps its bookkeeping, so the game and
// the operation log behave the same.
//
// The operation log (driver command "sounds") lists what was carried out: {"op": "effect" |
// "music" | "pause" | "resume" | "stop" | "rewind" | "volume" | "preload", "file"?, "value"?}.
// A request that does nothing (pausing with no music playing, a missing file) is not listed.
// Only the latest kLogLimit operations are kept, for runs that never ask.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/RecentLog.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

class FileUtils;

class Audio {
public:
    static constexpr size_t kLogLimit = 10000;

    Audio(const FileUtils& files, bool headless);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool isSilent() const { return silent_; }

    // Music: one track at a time.
    void preloadMusic(const std::string& file);
    // Starts `file` from its beginning, looped or once.
    void playMusic(const std::string& file, bool loop = true);
    void pauseMusic();
    void resumeMusic();
    // Restarts the loaded track from its beginning, also after a pause or a stop.
    void rewindMusic();
    // releaseData frees the track; otherwise it stays loaded for rewindMusic().
    void stopMusic(bool releaseData = false);
    void setMusicVolume(double volume);  // 0 to 1
    double getMusicVolume() const { return volume_; }
    bool isMusicPlaying() const;

    // Effects.
    void preloadEffect(const std::string& file);
    // A handle above 0, or 0 when nothing plays.
    int playEffect(const std::string& file, bool loop = false);
    void stopEffect(int handle);
    void unloadEffect(const std::string& file);

    void setRecording(bool on) { recording_ = on; }
    // The operations since the last call (a JSON array, at most kLogLimit), then forgets them.
    nlohmann::ordered_json takeLog();

private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Playing {
        int channel;
        std::string file;
    };

    bool loadMusic(const std::string& file);
    void releaseMusic();
    Mix_Chunk* chunkFor(const std::string& file);  // loads when needed; nullptr on failure
    bool effectLoaded(const std::string& file) const;
    bool startMusic();
    void record(const char* op, const std::string& file = {});
    void recordValue(const char* op, const std::string& file, double value);

    const FileUtils& files_;
    bool silent_ = false;
    bool recording_ = false;
    RecentLog log_{kLogLimit};

    _Mix_Music* music_ = nullptr;
    std::string musicFile_;  // the loaded track ("" = none)
    bool musicLoop_ = true;
    MusicState musicState_ = MusicState::Stopped;
    double volume_ = 1.0;

    std::map<std::string, Mix_Chunk*> chunks_;   // silent: the names, with nullptr
    std::map<int, Playing> effects_;             // by handle
    std::map<int, int> channelHandle_;           // the handle last started on each channel
    int nextHandle_ = 1;
};

}  // namespace eng
