#pragma once
// Every sound of the game starts here, under the player's switches in GameData: effects play
// only while allSoundState and soundState are "on", music only while allSoundState and
// musicState are "on" (any other value is off). Stopping, pausing and the volume always act.
#include <optional>
#include <string>

namespace eng {
class Audio;
}
class GameDataRecord;

class SoundPolicy {
public:
    SoundPolicy(eng::Audio& audio, const GameDataRecord& data);

    bool effectsOn() const;
    bool musicOn() const;

    // The audio service's handle of the effect (0 when it could not play), or none when the
    // effects are switched off.
    std::optional<int> playSound(const std::string& sound);
    std::optional<int> playSoundLoop(const std::string& sound, bool loop);
    void pauseSound(int handle);

    // Starts the track and sets the music volume to 1.
    void playMusic(const std::string& music, bool isLoop = true);
    void resumeMusic();
    void stopMusic(bool release = false);
    // Sets the volume to 1 whatever the switches; restarts the loaded track only when music is on.
    void rewindMusic();
    void pauseMusic();
    void adjustMusicVolume(double value);

    // Loads every effect of GAME_SOUNDS.
    void preloadGameSounds();
    eng::Audio& audio() { return audio_; }

private:
    eng::Audio& audio_;
    const GameDataRecord& data_;
};
