// The music data: the song list with its note strings, the background-track list and the
// rhythm table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "DataFiles.h"

namespace {

using datafiles::json;

constexpr const char* kSongList = "Localize/musicList.JSON";
constexpr const char* kSongNotes = "Localize/gameClickMusic.JSON";
constexpr const char* kTrackList = "Localize/bgMusicList.JSON";
constexpr const char* kRhythmTable = "Localize/MusicProcessConfig.JSON";

// Every note is a sound of its own: "0", "1" and "A" to "Z" (one chromatic scale, C4 to D#6).
constexpr const char* kNoteCharacters = "01ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kShortestSong = 100, kLongestSong = 322;  // notes, one row each
constexpr int kMedalImages = 3;                            // common/victory_01.png to _03.png
constexpr int kPointsPerTrack = 5000;                      // total score that opens the next track
constexpr double kBaseSpeed = 2;  // points per frame, before a song's step or a rhythm value

json loadOrFail(const char* relative) {
    datafiles::Loaded loaded = datafiles::load(relative);
    if (!loaded.value) {
        ADD_FAILURE() << loaded.error;
        return json();
    }
    return *loaded.value;
}

TEST(SongList, EveryRowIsANameATempoStepAndAMedal) {
    json songs = loadOrFail(kSongList);
    ASSERT_TRUE(songs.is_array()) << kSongList << " is not a list";
    EXPECT_GE(songs.size(), 5u);
    std::set<std::string> names;
    for (size_t i = 0; i < songs.size(); ++i) {
        SCOPED_TRACE("song " + std::to_string(i + 1));
        const json& song = songs[i];
        ASSERT_TRUE(song.is_array() && song.size() == 3) << song.dump();
        ASSERT_TRUE(song[0].is_string() && !song[0].get<std::string>().empty()) << song.dump();
        EXPECT_TRUE(names.insert(song[0].get<std::string>()).second) << "name used twice";
        // The step is added to the start speed, and the music bars step every 0.5 / step seconds.
        ASSERT_TRUE(song[1].is_number()) << song.dump();
        EXPECT_GT(song[1].get<double>(), 0);
        EXPECT_GT(kBaseSpeed + song[1].get<double>(), 0);
        ASSERT_TRUE(song[2].is_number_integer()) << song.dump();
        EXPECT_GE(song[2].get<int>(), 1);
        EXPECT_LE(song[2].get<int>(), kMedalImages);
    }
}

TEST(SongNotes, OneNoteStringPerSongOfPlayableNotes) {
    json songs = loadOrFail(kSongList);
    json notes = loadOrFail(kSongNotes);
    ASSERT_TRUE(songs.is_array());
    ASSERT_TRUE(notes.is_array()) << kSongNotes << " is not a list";
    EXPECT_EQ(notes.size(), songs.size()) << "song list and note strings must pair up in order";
    const std::string known = kNoteCharacters;
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE("song " + std::to_string(i + 1));
        ASSERT_TRUE(notes[i].is_string());
        std::string song = notes[i].get<std::string>();
        EXPECT_GE(song.size(), kShortestSong);
        EXPECT_LE(song.size(), kLongestSong);
        size_t odd = song.find_first_not_of(known);
        EXPECT_TRUE(odd == std::string::npos) << "note " << odd + 1 << " is '" << song[odd] << "', which sounds nothing";
    }
}

TEST(TrackList, EveryTrackNamesItsPreviewAndTheScoreThatOpensIt) {
    json tracks = loadOrFail(kTrackList);
    ASSERT_TRUE(tracks.is_array()) << kTrackList << " is not a list";
    EXPECT_GE(tracks.size(), 4u);
    std::set<std::string> names;
    for (size_t i = 0; i < tracks.size(); ++i) {
        SCOPED_TRACE("track " + std::to_string(i + 1));
        const json& track = tracks[i];
        ASSERT_TRUE(track.is_array() && track.size() == 2) << track.dump();
        ASSERT_TRUE(track[0].is_string()) << track.dump();
        std::string name = track[0].get<std::string>();
        // The name is also the preview file "sample/<name>.mp3": keep it a plain file name.
        bool plain = !name.empty() && std::isalnum(static_cast<unsigned char>(name[0])) &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                         return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
                     });
        EXPECT_TRUE(plain) << name;
        EXPECT_TRUE(names.insert(name).second) << "name used twice";
        // The strip shows this number on a locked track; it must be the score that opens it.
        ASSERT_TRUE(track[1].is_number_integer()) << track.dump();
        EXPECT_EQ(track[1].get<int>(), static_cast<int>(i) * kPointsPerTrack);
    }
}

TEST(RhythmTable, FirstListGivesAPositiveSpeedForEverySecond) {
    json table = loadOrFail(kRhythmTable);
    ASSERT_TRUE(table.is_array() && !table.empty()) << kRhythmTable << " is not a list";
    const json& seconds = table[0];
    ASSERT_TRUE(seconds.is_array() && !seconds.empty()) << "its first element is not a list of numbers";
    for (size_t i = 0; i < seconds.size(); ++i) {
        ASSERT_TRUE(seconds[i].is_number()) << "second " << i << ": " << seconds[i].dump();
        double speed = kBaseSpeed + seconds[i].get<double>();
        EXPECT_TRUE(std::isfinite(speed) && speed > 0) << "second " << i;
    }
}

}  // namespace
