#pragma once
// The preview of a background track: the track plays looped and its volume falls by 1/300 per
// displayed frame; at frame 300 the music is paused at volume 0, so the track stays loaded for
// the play field to restart. Volume and pause act whatever the sound switches; the track itself
// starts only while music is switched on.
#include <string>

class BgMusicPreview {
public:
    static constexpr int kFadeFrames = 300;

    // Starts `file` looped at full volume and the fade from frame 0.
    void playSelectSong(const std::string& file);
    // One displayed frame of the fade.
    void update();

    bool isPlaySound() const { return isPlaySound_; }
    int playcount() const { return playcount_; }
    // The volume at a frame of the fade (1 at frame 0, 0 at frame 300).
    static double volumeAt(int frame) { return 1 - 0.2 * (frame / 60.0); }

private:
    bool isPlaySound_ = true;
    int playcount_ = 0;
};
