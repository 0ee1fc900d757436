#pragma once
// Sprite sheets in the standard plist format (frames + metadata).
#include <filesystem>
#include <string>

namespace assetgen::sheets {

constexpr int kWaitingFrames = 8;
constexpr int kWaitingFrameSize = 64;

// The frame list of the waiting spinner sheet, laid out left to right in `image`.
void writeWaiting(const std::filesystem::path& file, const std::string& image);

}  // namespace assetgen::sheets
