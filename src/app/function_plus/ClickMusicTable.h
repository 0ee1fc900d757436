#pragma once
// The songs' note strings, one per song in the order of the song list: song number i (counted
// from 1) is entry i. Each character is one note: "0", "1" or a letter (upper-cased before use).
#include <string>
#include <vector>

namespace eng {
class FileUtils;
}

class ClickMusicTable {
public:
    static const std::string kFileName;

    // Reads the note strings from the song data file; a missing or malformed file leaves none.
    void load(const eng::FileUtils& files);
    void assign(std::vector<std::string> songs) { songs_ = std::move(songs); }
    void clear() { songs_.clear(); }

    // The note string of a song, or null for a number with no song.
    const std::string* song(int whichMusic) const;
    size_t size() const { return songs_.size(); }

private:
    std::vector<std::string> songs_;
};

extern ClickMusicTable GAME_CLICK_MUSIC;
