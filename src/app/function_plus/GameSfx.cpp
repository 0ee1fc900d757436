/*
 * Maps note characters to sound files and lists the files by key; the list takes its letters
 * through forNote, so both share one order.
 */
#include "app/function_plus/GameSfx.h"

const std::string* GameSfx::forNote(char note) const {
    if (note == '0') return &sound_0;
    if (note == '1') return &sound_1;
    if (note < 'A' || note > 'Z') return nullptr;
    // The order must stay alphabetical, because the letter's distance from 'A' is the index: 'C'
    // gives 2, sound_C.
    const std::string* letters[] = {
        &sound_A, &sound_B, &sound_C, &sound_D, &sound_E, &sound_F, &sound_G,
        &sound_H, &sound_I, &sound_J, &sound_K, &sound_L, &sound_M, &sound_N,
        &sound_O, &sound_P, &sound_Q, &sound_R, &sound_S, &sound_T, &sound_U,
        &sound_V, &sound_W, &sound_X, &sound_Y, &sound_Z,
    };
    return letters[note - 'A'];
}

SoundTable GameSfx::entries() const {
    SoundTable table{{"sound_0", sound_0}, {"sound_1", sound_1}};
    for (char c = 'A'; c <= 'Z'; ++c) table.emplace_back(std::string("sound_") + c, *forNote(c));
    table.emplace_back("sound_error", sound_error);
    table.emplace_back("sound_cheer", sound_cheer);
    table.emplace_back("sound_lose", sound_lose);
    return table;
}
