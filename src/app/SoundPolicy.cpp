/*
 * Passes sound requests on to the audio service, with the player's switches deciding whether a
 * sound may start. The switches are read from the record at each request, so a change counts from
 * the next one, but nothing here silences what is already playing when a switch goes off.
 */
#include "app/SoundPolicy.h"

#include "Config.h"
#include "app/GameDataRecord.h"
#include "engine/platform/Audio.h"

// Both are kept as references, so the audio service and the record must outlive this object.
SoundPolicy::SoundPolicy(eng::Audio& audio, const GameDataRecord& data) : audio_(audio), data_(data) {}

bool SoundPolicy::effectsOn() const {
    return data_.get(gd::allSoundState) == "on" && data_.get(gd::soundState) == "on";
}

bool SoundPolicy::musicOn() const {
    return data_.get(gd::allSoundState) == "on" && data_.get(gd::musicState) == "on";
}

std::optional<int> SoundPolicy::playSound(const std::string& sound) { return playSoundLoop(sound, false); }

std::optional<int> SoundPolicy::playSoundLoop(const std::string& sound, bool loop) {
    if (!effectsOn()) return std::nullopt;
    return audio_.playEffect(sound, loop);
}

void SoundPolicy::pauseSound(int handle) {
    if (effectsOn()) audio_.stopEffect(handle);
}

void SoundPolicy::playMusic(const std::string& music, bool isLoop) {
    if (!musicOn()) return;
    audio_.playMusic(music, isLoop);
    // Undoes a lower volume left by an earlier adjustMusicVolume, so a new track does not inherit
    // it.
    audio_.setMusicVolume(1.0);
}

void SoundPolicy::resumeMusic() {
    if (musicOn()) audio_.resumeMusic();
}

void SoundPolicy::stopMusic(bool release) { audio_.stopMusic(release); }

void SoundPolicy::rewindMusic() {
    audio_.setMusicVolume(1.0);
    if (musicOn()) audio_.rewindMusic();
}

void SoundPolicy::pauseMusic() { audio_.pauseMusic(); }

void SoundPolicy::adjustMusicVolume(double value) { audio_.setMusicVolume(value); }

void SoundPolicy::preloadGameSounds() {
    for (const auto& [key, file] : GAME_SOUNDS.entries()) audio_.preloadEffect(file);
}
