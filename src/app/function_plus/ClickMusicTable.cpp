/*
 * Loads the note strings into a list that song() reads by number, counting from 1.
 */
#include "app/function_plus/ClickMusicTable.h"

#include "app/function_plus/FileFunctions.h"
#include "engine/core/Diagnostics.h"

const std::string ClickMusicTable::kFileName = "Localize/gameClickMusic.JSON";

ClickMusicTable GAME_CLICK_MUSIC;

void ClickMusicTable::load(const eng::FileUtils& files) {
    // Cleared first, so a failed load leaves no songs from an earlier one.
    songs_.clear();
    auto list = loadDataFromJsonToTable(files, kFileName);
    if (list && !list->is_array()) eng::Diagnostics::print("note list " + kFileName + ": not a JSON list");
    if (!list || !list->is_array()) return;
    // An entry that is not a string keeps its place as an empty one, so later song numbers do not
    // shift.
    for (const auto& entry : *list) songs_.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
}

const std::string* ClickMusicTable::song(int whichMusic) const {
    if (whichMusic < 1 || static_cast<size_t>(whichMusic) > songs_.size()) return nullptr;
    return &songs_[static_cast<size_t>(whichMusic) - 1];
}
