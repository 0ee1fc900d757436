#pragma once
// Shared set-up of the game tests: a fresh data folder and asset tree each, the test cipher keys
// and the saved-record file helpers.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/TempDir.h"

namespace gametest {

inline const std::string kStoreKey = "tkvgme";
inline const std::string kPayloadKey = "8361";

// One capital letter, two small letters, three digits.
inline bool isNickShape(const std::string& nick) {
    auto in = [](char c, char lo, char hi) { return c >= lo && c <= hi; };
    return nick.size() == 6 && in(nick[0], 'A', 'Z') && in(nick[1], 'a', 'z') && in(nick[2], 'a', 'z') &&
           in(nick[3], '0', '9') && in(nick[4], '0', '9') && in(nick[5], '0', '9');
}

// Sets the cipher keys and resets the shared globals.
void freshRun();

// {"data": base64(xxtea(JSON text))} as the saved-state file holds it.
std::string savedFileFor(const nlohmann::json& record);
// The record inside a saved-state file, or null when it does not decode.
nlohmann::json recordInFile(const std::string& fileText);
// The deciphered JSON text inside a saved-state file, or "".
std::string plainTextInFile(const std::string& fileText);

// A short silent WAV file, which the mixer plays whatever the file's name says.
std::string tinyWav();
// Writes a playable file for every effect the game names into res/ of a folder.
void writeSounds(const TempDir& dir);
// Copies the game's own English texts into res/ of a folder, for a game started there.
void writeEnglishTexts(const TempDir& dir);
// The audio log as short lines: "effect sound/drum.mp3", "volume 0.8".
std::vector<std::string> soundLines(const nlohmann::json& log);

}  // namespace gametest
