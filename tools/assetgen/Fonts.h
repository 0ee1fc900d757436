#pragma once
// The game's two fonts, made from free fonts installed from Debian.
#include <filesystem>

namespace assetgen::fonts {

void copyFont(const std::filesystem::path& file, const std::filesystem::path& source);

inline const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

}  // namespace assetgen::fonts
