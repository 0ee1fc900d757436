// The songs' note file of any content, read as the game reads "Localize/gameClickMusic.JSON",
// and each song played row by row as the music board sounds it: one note per cleared row, the
// song wrapping at its end. Each call sounds at most one effect, never an empty name; a song's
// progress runs from 0 to 100 over its rows.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/MusicNotePlayer.h"
#include "app/function_plus/ClickMusicTable.h"
#include "fuzz/support/FuzzDataFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzing engine takes its initialisation hook only from the target itself, so the
    // diagnostics are silenced here, once.
    static FuzzDataFolder folder("NoteList");
    folder.write(ClickMusicTable::kFileName, data, size);

    ClickMusicTable table;
    table.load(folder.files());
    int sounded = 0;
    MusicNotePlayer player(
        [&sounded](const std::string& file) {
            if (file.empty()) std::abort();
            ++sounded;
        },
        table);

    const int songs = static_cast<int>(table.size());
    for (int whichMusic = 0; whichMusic <= songs + 1; ++whichMusic) {
        const int length = player.getMusicLen(whichMusic);
        const std::string* notes = table.song(whichMusic);
        if ((notes ? static_cast<int>(notes->size()) : 0) != length) std::abort();
        // Each row of the song once, and one past its end (the wrap), a miss and a count of 0.
        for (int64_t row = 0; row <= length + 1; ++row) {
            for (bool cleared : {true, false}) {
                sounded = 0;
                player.playSoundWhenDisppearRow(whichMusic, row, cleared);
                if (sounded > 1) std::abort();
            }
            if (length > 0 && row <= length) {
                const int64_t percent = MusicNotePlayer::progressPercent(row, length);
                if (percent < 0 || percent > 100) std::abort();
                const int64_t at = MusicNotePlayer::notePosition(row, length);
                if (at < 1 || at > length) std::abort();
            }
        }
    }
    return 0;
}
