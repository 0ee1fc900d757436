#pragma once
// The shared reader of the game's JSON data files.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class FileUtils;
}

// The decoded content of a data file found through the asset search paths; nothing when the
// file does not exist, cannot be read or does not decode, which the console gets one line on
// (naming the file). Never shows anything to the player.
std::optional<nlohmann::json> loadDataFromJsonToTable(const eng::FileUtils& files, const std::string& filePath);
// The same through the application's file service.
std::optional<nlohmann::json> loadDataFromJsonToTable(const std::string& filePath);
