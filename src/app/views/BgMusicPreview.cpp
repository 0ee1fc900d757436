/*
 * Drives the fade of a previewed track: playSelectSong restarts the frame count, and update lowers
 * the volume until it ends the fade itself.
 */
#include "app/views/BgMusicPreview.h"

#include "app/MyApp.h"

void BgMusicPreview::playSelectSong(const std::string& file) {
    app().playMusic(file, true);
    isPlaySound_ = true;
    playcount_ = 0;
}

void BgMusicPreview::update() {
    if (!isPlaySound_) return;
    ++playcount_;
    double volume = volumeAt(playcount_);
    if (volume <= 0) {
        isPlaySound_ = false;
        playcount_ = 0;
        volume = 0;
        app().pauseMusic();
    }
    app().adjustMusicVolume(volume);
}
