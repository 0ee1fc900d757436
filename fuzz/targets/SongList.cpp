// The music mode's song list of any content, read as the song list screen reads
// "Localize/musicList.JSON", paired with a fixed note table (one song of no notes, fewer songs
// than a long list names). What it keeps are songs with notes, numbered by their place in the
// file in rising order, with a finite speed step, a two-digit medal and a medal image name.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/function_plus/ClickMusicTable.h"
#include "app/function_plus/FileFunctions.h"
#include "app/ui/MusicSongList.h"
#include "fuzz/support/FuzzDataFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzing engine takes its initialisation hook only from the target itself, so the
    // diagnostics are silenced here, once.
    static FuzzDataFolder folder("SongList");
    static const ClickMusicTable notes = [] {
        ClickMusicTable t;
        t.assign({"KKRRTTR", "KMOK", "", "OOPRRPOMKK", "0F1a", "AA", "ZZZ", "K", "M"});
        return t;
    }();
    folder.write(MusicSongList::kFile, data, size);

    auto document = loadDataFromJsonToTable(folder.files(), MusicSongList::kFile);
    if (!document) return 0;
    auto list = MusicSongList::fromJson(*document, notes);
    if (!list) {
        if (document->is_array()) std::abort();
        return 0;
    }
    if (!document->is_array() || list->fileSongs() != static_cast<int>(document->size())) std::abort();
    int previous = 0;
    for (const MusicSongList::Song& song : list->songs()) {
        if (song.number <= previous || song.number > list->fileSongs()) std::abort();
        previous = song.number;
        const std::string* played = notes.song(song.number);
        if (!played || played->empty()) std::abort();
        if (!std::isfinite(song.speedStep) || std::fabs(song.speedStep) > 1000) std::abort();
        if (song.medal < 0 || song.medal > 99) std::abort();
        if (song.medalImage().size() != std::string("common/victory_00.png").size()) std::abort();
        if (list->song(song.number) != &song) std::abort();
    }
    if (list->song(0) || list->song(list->fileSongs() + 1)) std::abort();
    return 0;
}
