#pragma once
// The songs of the music mode, as "Localize/musicList.JSON" lists them: one [name, speed step,
// medal number] entry per song, song 1 first, paired in order with the note strings of
// GAME_CLICK_MUSIC. A song keeps its place in the file as its number, so that a skipped entry
// never shifts the songs after it onto another song's notes.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class ClickMusicTable;

class MusicSongList {
public:
    static constexpr const char* kFile = "Localize/musicList.JSON";

    struct Song {
        int number = 0;          // the song's place in the file, from 1: its whichMusic
        std::string name;        // the row's text, the head bar's title
        double speedStep = 0;    // added to the play field's start speed
        int medal = 1;           // the number of its medal image
        std::string medalImage() const;
    };

    // The list in the data file; nothing when it is missing or not a list.
    static std::optional<MusicSongList> load(const ClickMusicTable& notes);
    // The same from a decoded document. An entry of the wrong shape, or one whose song has no
    // notes to play, is left out; the others keep their numbers.
    static std::optional<MusicSongList> fromJson(const nlohmann::json& document, const ClickMusicTable& notes);

    // Every entry of the file, playable or not: the most songs that can be unlocked.
    int fileSongs() const { return fileSongs_; }
    const std::vector<Song>& songs() const { return songs_; }
    // Song `number`, or null when the file has no playable song of that number.
    const Song* song(int number) const;

private:
    MusicSongList(std::vector<Song> songs, int fileSongs) : songs_(std::move(songs)), fileSongs_(fileSongs) {}
    std::vector<Song> songs_;
    int fileSongs_ = 0;
};
