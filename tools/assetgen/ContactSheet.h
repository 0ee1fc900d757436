#pragma once
// One PNG that shows every generated image, for review.
#include <filesystem>
#include <vector>

#include "Manifest.h"

namespace assetgen {

void writeContactSheet(const std::filesystem::path& resDir, const std::vector<Asset>& assets,
                       const std::filesystem::path& sheet);

}  // namespace assetgen
