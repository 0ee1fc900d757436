/*
 * Reads a JSON data file in three steps, path lookup, reading and decoding, and stops at the first
 * that fails with one diagnostic and an empty result.
 */
#include "app/function_plus/FileFunctions.h"

#include "app/MyApp.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

std::optional<nlohmann::json> loadDataFromJsonToTable(const eng::FileUtils& files, const std::string& filePath) {
    std::string fullPath = files.fullPathForFilename(filePath);
    if (fullPath.empty()) {
        eng::Diagnostics::print("data file " + filePath + ": not found");
        return std::nullopt;
    }
    std::string error;
    auto text = files.readFile(fullPath, &error);
    if (!text) {
        eng::Diagnostics::print("data file " + filePath + ": " + error);
        return std::nullopt;
    }
    auto value = eng::Json::decode(*text);
    // A decoding failure leaves value empty, so the return below serves both outcomes.
    if (!value) eng::Diagnostics::print("data file " + filePath + ": not JSON");
    return value;
}

// Goes through app(), so the application object must exist before this form is called.
std::optional<nlohmann::json> loadDataFromJsonToTable(const std::string& filePath) {
    return loadDataFromJsonToTable(app().files(), filePath);
}
