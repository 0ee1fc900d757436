/*
 * Chooses the sound for a row and passes its file name to the playSound callback. In a music game
 * the row count is wrapped to a position in the song's note string, and the character there
 * selects the sound. No position is kept between calls, so the caller's count alone decides which
 * note comes next.
 */
#include "app/MusicNotePlayer.h"

#include <cctype>

#include "Config.h"
#include "app/function_plus/ClickMusicTable.h"
#include "app/function_plus/GameSfx.h"
#include "engine/core/Diagnostics.h"

MusicNotePlayer::MusicNotePlayer(PlaySound playSound, const ClickMusicTable& songs)
    : playSound_(std::move(playSound)), songs_(songs) {}

void MusicNotePlayer::playSoundWhenDisppearRow(int whichMusic, int64_t getScoreNum, bool isDisppear) {
    if (whichMusic < 1) {
        playSound_(isDisppear ? GAME_SOUNDS.ice_dead : GAME_SOUNDS.drumSound);
        return;
    }
    if (!isDisppear) {
        playSound_(GAME_SFX.sound_error);
        return;
    }
    const std::string* notes = songs_.song(whichMusic);
    if (!notes || notes->empty()) return;  // no such song: nothing to sound
    // Letters are changed one byte at a time, so the length stays the one getMusicLen() reports.
    std::string musicStr = upperCased(*notes);
    playSoundWithIndex(musicStr, notePosition(getScoreNum, static_cast<int64_t>(musicStr.size())));
}

void MusicNotePlayer::playSoundWithIndex(const std::string& musicStr, int64_t index) {
    if (index < 1 || index > static_cast<int64_t>(musicStr.size())) return;
    if (const std::string* sound = GAME_SFX.forNote(musicStr[static_cast<size_t>(index - 1)])) playSound_(*sound);
}

int MusicNotePlayer::getMusicLen(int whichMusic) const {
    eng::Diagnostics::print("whichMusic.." + std::to_string(whichMusic));
    const std::string* notes = songs_.song(whichMusic);
    return notes ? static_cast<int>(notes->size()) : 0;
}

int64_t MusicNotePlayer::notePosition(int64_t getScoreNum, int64_t length) {
    if (length <= 0) return 0;
    // Counting from 0 for the modulo lets the last note be reached: with length 8, count 8 gives 8
    // and count 9 gives 1. The remainder of a negative number is negative, so count 0 gives -1, is
    // raised to 7 and returns 8.
    int64_t r = (getScoreNum - 1) % length;
    if (r < 0) r += length;
    return r + 1;
}

std::string MusicNotePlayer::upperCased(std::string notes) {
    // toupper() is undefined for negative values, which a plain char can hold, hence the unsigned
    // cast.
    for (char& c : notes) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return notes;
}

int64_t MusicNotePlayer::progressPercent(int64_t score, int length) {
    if (length <= 0) return 0;
    int64_t scaled = score * 100;
    int64_t q = scaled / length;
    // Division rounds toward zero, so an inexact negative result moves down by one: score -1 of
    // length 8 is -100 / 8 = -12, returned as -13.
    if (scaled % length != 0 && scaled < 0) --q;
    return q;
}
