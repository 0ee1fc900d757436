/*
 * Turns the decoded song file into a checked list in which each song keeps its file position as
 * its number. An entry has to pass the shape checks and have a non-empty note string under the
 * same number; otherwise it is logged and skipped. Lookups therefore go by number and not by place
 * in the vector.
 */
#include "app/ui/MusicSongList.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/function_plus/ClickMusicTable.h"
#include "app/function_plus/FileFunctions.h"
#include "engine/core/Diagnostics.h"

namespace {

// The speed step: a number, or a numeric text; finite and not absurdly large.
std::optional<double> speedStep(const nlohmann::json& value) {
    double step = 0;
    if (value.is_number()) {
        step = value.get<double>();
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        step = std::strtod(text.c_str(), &end);
        // The whole text must be used up, so "1.5x" fails. Empty text needs its own test, because
        // there the end pointer matches the end of the text.
        if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // strtod also accepts words such as "inf" and "nan"; they are stopped here.
    if (!std::isfinite(step) || std::fabs(step) > 1000) return std::nullopt;
    return step;
}

// The medal number: a whole number from 0 to 99, the two digits of its image name.
std::optional<int> medalNumber(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    double d = value.get<double>();
    // Checked before the cast, so the conversion always fits. 3 and 3.0 pass; 3.5 and 100 do not.
    if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > 99) return std::nullopt;
    return static_cast<int>(d);
}

std::optional<MusicSongList::Song> songAt(const nlohmann::json& entry, int number, const ClickMusicTable& notes) {
    // The size is checked before any element is read. Elements after the third are ignored.
    if (!entry.is_array() || entry.size() < 3 || !entry[0].is_string()) return std::nullopt;
    auto step = speedStep(entry[1]);
    auto medal = medalNumber(entry[2]);
    const std::string* song = notes.song(number);
    if (!step || !medal || !song || song->empty()) return std::nullopt;
    return MusicSongList::Song{number, entry[0].get<std::string>(), *step, *medal};
}

}  // namespace

// Medal 7 gives "common/victory_07.png".
std::string MusicSongList::Song::medalImage() const {
    char name[40];
    std::snprintf(name, sizeof name, "common/victory_%02d.png", medal);
    return name;
}

std::optional<MusicSongList> MusicSongList::load(const ClickMusicTable& notes) {
    auto document = loadDataFromJsonToTable(kFile);
    if (!document) return std::nullopt;
    return fromJson(*document, notes);
}

std::optional<MusicSongList> MusicSongList::fromJson(const nlohmann::json& document, const ClickMusicTable& notes) {
    if (!document.is_array()) {
        eng::Diagnostics::print(std::string("song list ") + kFile + ": not a JSON list");
        return std::nullopt;
    }
    std::vector<Song> songs;
    int number = 0;
    for (const auto& entry : document) {
        // Counted before the check, so a bad entry still uses up its number. If the second of
        // three fails, songs 1 and 3 remain and the file count is 3. An empty JSON list gives an
        // empty song list, not a failure.
        ++number;
        if (auto song = songAt(entry, number, notes)) songs.push_back(std::move(*song));
        else eng::Diagnostics::print("song list: entry " + std::to_string(number) + " left out");
    }
    return MusicSongList(std::move(songs), number);
}

// The pointer leads into this list's own storage and must not outlive it.
const MusicSongList::Song* MusicSongList::song(int number) const {
    for (const auto& s : songs_)
        if (s.number == number) return &s;
    return nullptr;
}
