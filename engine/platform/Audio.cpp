/*
 * Plays one music track and overlapping sound effects through SDL_mixer, or runs silent when no
 * audio device opens. Silent mode skips the mixer calls but still looks files up and keeps the
 * state, the loops' handles and the log. Music passes through loadMusic and then startMusic, with
 * musicState_ holding what was last asked for. Effects are cached as one chunk per file; effects_
 * maps a handle to its channel and channelHandle_ maps the channel back to its latest handle.
 */
#include "engine/platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

}  // namespace

Audio::Audio(const FileUtils& files, bool headless) : files_(files) {
    // Must be set before the audio subsystem starts, which is when SDL picks its driver.
    if (headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Diagnostics::print(std::string("audio: no audio device (") + SDL_GetError() + "); running silent");
        silent_ = true;
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Diagnostics::print(std::string("audio: cannot open the audio device (") + Mix_GetError() + "); running silent");
        // Undoes the steps that did succeed, because the destructor returns early when silent.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        silent_ = true;
        return;
    }
    Mix_AllocateChannels(kStartChannels);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

Audio::~Audio() {
    if (silent_) return;
    // Playback stops before the chunks and the music it reads are freed, and both are freed before
    // the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::record(const char* op, const std::string& file) {
    if (!recording_) return;
    nlohmann::ordered_json entry = {{"op", op}};
    if (!file.empty()) entry["file"] = file;
    log_.push(std::move(entry));
}

void Audio::recordValue(const char* op, const std::string& file, double value) {
    if (!recording_) return;
    nlohmann::ordered_json entry = {{"op", op}};
    if (!file.empty()) entry["file"] = file;
    // Whole values are logged as integers: 1.0 becomes 1, while 0.5 stays 0.5.
    if (value == std::floor(value)) entry["value"] = int64_t(value);
    else entry["value"] = value;
    log_.push(std::move(entry));
}

nlohmann::ordered_json Audio::takeLog() { return log_.take(); }

// ---- music ----

bool Audio::loadMusic(const std::string& file) {
    // When silent, music_ stays null, so the name alone shows that the track is loaded.
    if (file == musicFile_ && (music_ || silent_)) return true;
    std::string path = files_.fullPathForFilename(file);
    if (path.empty()) {
        Diagnostics::print("audio: no music file " + file);
        return false;
    }
    Mix_Music* loaded = nullptr;
    if (!silent_) {
        loaded = Mix_LoadMUS(path.c_str());
        if (!loaded) {
            Diagnostics::print("audio: cannot play " + file + " (" + Mix_GetError() + ")");
            return false;
        }
    }
    // The old track goes only once the new one has loaded, so a missing or broken file leaves the
    // current music playing.
    releaseMusic();
    music_ = loaded;
    musicFile_ = file;
    return true;
}

void Audio::releaseMusic() {
    if (!silent_) Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
    musicState_ = MusicState::Stopped;
}

bool Audio::startMusic() {
    if (!silent_) {
        Mix_HaltMusic();
        // -1 repeats without end, 0 plays the track once.
        if (Mix_PlayMusic(music_, musicLoop_ ? -1 : 0) != 0) {
            Diagnostics::print("audio: cannot play " + musicFile_ + " (" + Mix_GetError() + ")");
            musicState_ = MusicState::Stopped;
            return false;
        }
    }
    musicState_ = MusicState::Playing;
    return true;
}

void Audio::preloadMusic(const std::string& file) {
    if (file == musicFile_) return;
    if (loadMusic(file)) record("preload", file);
}

void Audio::playMusic(const std::string& file, bool loop) {
    if (!loadMusic(file)) return;
    // Kept in a member so that rewindMusic restarts the track with the same looping.
    musicLoop_ = loop;
    if (startMusic()) record("music", file);
}

void Audio::pauseMusic() {
    // A track that has run out by itself is not paused, so resumeMusic does nothing for it.
    if (!isMusicPlaying()) return;
    if (!silent_) Mix_PauseMusic();
    musicState_ = MusicState::Paused;
    record("pause");
}

void Audio::resumeMusic() {
    if (musicState_ != MusicState::Paused) return;
    if (!silent_) Mix_ResumeMusic();
    musicState_ = MusicState::Playing;
    record("resume");
}

void Audio::rewindMusic() {
    if (musicFile_.empty()) return;
    // Starts from the beginning whatever the state, so a paused or stopped track plays again as
    // long as it is still loaded.
    if (startMusic()) record("rewind", musicFile_);
}

void Audio::stopMusic(bool releaseData) {
    if (musicFile_.empty()) return;
    // Copied because releaseMusic clears musicFile_ before the name is logged.
    std::string file = musicFile_;
    bool wasOn = musicState_ != MusicState::Stopped;
    if (!silent_) Mix_HaltMusic();
    musicState_ = MusicState::Stopped;
    if (releaseData) releaseMusic();
    if (wasOn || releaseData) record("stop", file);
}

void Audio::setMusicVolume(double volume) {
    // NaN and infinities count as full volume; other values are clamped to 0..1 and then scaled to
    // the mixer's range, so 0.5 gives 64 of 128.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0;
    if (!silent_) Mix_VolumeMusic(int(std::lround(volume_ * MIX_MAX_VOLUME)));
    recordValue("volume", {}, volume_);
}

bool Audio::isMusicPlaying() const {
    if (musicState_ != MusicState::Playing) return false;
    // With no mixer to ask, a silent track counts as playing until it is paused, stopped or
    // replaced.
    return silent_ || Mix_PlayingMusic() != 0;  // a track played once may have ended
}

// ---- effects ----

bool Audio::effectLoaded(const std::string& file) const { return chunks_.count(file) > 0; }

// Null means failure, except when silent: there a found file is cached with a null chunk, so
// callers also check effectLoaded. Failures are not cached, and the next call tries again.
Mix_Chunk* Audio::chunkFor(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::string path = files_.fullPathForFilename(file);
    if (path.empty()) {
        Diagnostics::print("audio: no sound file " + file);
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (!silent_) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            Diagnostics::print("audio: cannot play " + file + " (" + Mix_GetError() + ")");
            return nullptr;
        }
    }
    chunks_[file] = chunk;
    return chunk;
}

void Audio::preloadEffect(const std::string& file) {
    if (effectLoaded(file)) return;
    if (chunkFor(file) || (silent_ && effectLoaded(file))) record("preload", file);
}

int Audio::playEffect(const std::string& file, bool loop) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk && !(silent_ && effectLoaded(file))) return 0;
    int channel = -1;
    if (!silent_) {
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        // -1 only asks for the current count. When every channel is busy the count doubles, 32 to
        // 64, 128 and at most 256, and the play is tried once more; after that the effect is
        // dropped with 0.
        int allocated = Mix_AllocateChannels(-1);
        if (channel < 0 && allocated < kMaxChannels) {
            Mix_AllocateChannels(std::min(allocated * 2, kMaxChannels));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) return 0;
        // The channel's earlier effect is over; its handle goes.
        if (auto old = channelHandle_.find(channel); old != channelHandle_.end()) effects_.erase(old->second);
        channelHandle_[channel] = nextHandle_;
    }
    int handle = nextHandle_++;
    if (!silent_ || loop) effects_[handle] = {channel, file};  // silently, only a loop goes on
    record("effect", file);
    return handle;
}

void Audio::stopEffect(int handle) {
    auto it = effects_.find(handle);
    if (it == effects_.end()) return;
    Playing playing = it->second;
    effects_.erase(it);
    if (!silent_) {
        auto owner = channelHandle_.find(playing.channel);
        // The handle may outlive its sound: the channel can have finished. Halting only while the
        // channel still belongs to this handle keeps a later effect from being cut off.
        if (owner == channelHandle_.end() || owner->second != handle || !Mix_Playing(playing.channel)) return;
        Mix_HaltChannel(playing.channel);
        channelHandle_.erase(owner);
    }
    recordValue("stop", playing.file, handle);
}

void Audio::unloadEffect(const std::string& file) {
    auto it = chunks_.find(file);
    if (it == chunks_.end()) return;
    // Every play of this file is halted and forgotten first, since its channel reads the chunk
    // freed below.
    for (auto e = effects_.begin(); e != effects_.end();) {
        if (e->second.file != file) {
            ++e;
            continue;
        }
        if (!silent_) {
            Mix_HaltChannel(e->second.channel);
            channelHandle_.erase(e->second.channel);
        }
        e = effects_.erase(e);
    }
    if (it->second) Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

}  // namespace eng
