#pragma once
// The sound of each row: in a music game every cleared row sounds the song's next note and a
// miss the error sound; outside music games a clear plays the ice sound and a miss the drum.
#include <cstdint>
#include <functional>
#include <string>

class ClickMusicTable;

class MusicNotePlayer {
public:
    // Plays one effect through the sound gates.
    using PlaySound = std::function<void(const std::string& file)>;

    MusicNotePlayer(PlaySound playSound, const ClickMusicTable& songs);

    // whichMusic: the song (0 outside music games); getScoreNum: the rows counted so far,
    // this one included; isDisppear: true for a cleared row, false for a miss.
    void playSoundWhenDisppearRow(int whichMusic, int64_t getScoreNum, bool isDisppear);
    // The note at a position (from 1) of an upper-cased note string; silent for any other
    // character or a position outside the string.
    void playSoundWithIndex(const std::string& musicStr, int64_t index);
    // The song's length in notes; 0 for a number with no song.
    int getMusicLen(int whichMusic) const;

    // The position (from 1) of the note for a row count: counts past the end wrap to the
    // beginning, with a floored modulo so that counts of 0 and below stay inside the song.
    static int64_t notePosition(int64_t getScoreNum, int64_t length);
    static std::string upperCased(std::string notes);
    // floor(score / length x 100), the share of a song played; 0 for a song of no notes, so
    // that the result screen never divides by zero.
    static int64_t progressPercent(int64_t score, int length);

private:
    PlaySound playSound_;
    const ClickMusicTable& songs_;
};
