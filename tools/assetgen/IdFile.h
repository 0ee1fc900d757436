#pragma once
// The leaderboard-id file: the four ids of the settings, enciphered with the id-file key.
#include <filesystem>

namespace assetgen::idfile {

void write(const std::filesystem::path& settingsFile, const std::filesystem::path& file);

}  // namespace assetgen::idfile
