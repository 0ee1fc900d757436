#include "app/function_plus/FileFunctions.h"

#include "app/MyApp.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

std::optional<nlohmann::json> loadDataFromJsonToTable(const eng::FileUtils& files, const std::string& filePath) {
    std::string fullPath = files.fullPathForFilename(filePath);
    if (fullPath.empty()) return std::nullopt;
    auto text = files.readFile(fullPath);
    if (!text) return std::nullopt;
    return eng::Json::decode(*text);
}

std::optional<nlohmann::json> loadDataFromJsonToTable(const std::string& filePath) {
    return loadDataFromJsonToTable(app().files(), filePath);
}
