/*
 * Turns two asset files into the tables the caller passes in: interface texts chosen by device
 * language, and leaderboard ids cut from one deciphered string. Both loads empty their table first
 * and fill it as the last step, so an early return leaves nothing from a previous load. Neither
 * returns a result; a failure shows only as a diagnostic line and an empty table.
 */
#include "app/LocalizeLoader.h"

#include "app/GameIdTable.h"
#include "app/LocalizeTable.h"
#include "app/function_plus/FileFunctions.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"

std::string LocalizeLoader::languageFor(const std::string& deviceLanguage) {
    return deviceLanguage == "cn" ? "cn" : "en";
}

std::string LocalizeLoader::textFileFor(const std::string& language) {
    return "Localize/Localize_" + language + ".JSON";
}

namespace {

// Whether any key holds a string: a file of numbers or nested objects would blank every label.
bool holdsText(const nlohmann::json& texts) {
    // Looks at top-level values only; an empty object gives false.
    for (const auto& value : texts)
        if (value.is_string()) return true;
    return false;
}

}  // namespace

void LocalizeLoader::loadTexts(const eng::FileUtils& files, const std::string& deviceLanguage, LocalizeTable& table) {
    table.clear();
    std::string file = textFileFor(languageFor(deviceLanguage));
    auto texts = loadDataFromJsonToTable(files, file);
    if (!texts) return;
    if (!texts->is_object()) eng::Diagnostics::print("texts " + file + ": not a JSON object");
    else if (!holdsText(*texts)) eng::Diagnostics::print("texts " + file + ": holds no text");
    // Reached after either diagnostic too: the message does not stop the assignment.
    table.assign(std::move(*texts));
}

void LocalizeLoader::loadIds(const eng::FileUtils& files, const std::string& key, GameIdTable& ids) {
    ids.clear();
    std::string fullPath = files.fullPathForFilename(kIdFile);
    if (fullPath.empty()) {
        eng::Diagnostics::print("leaderboard ids " + kIdFile + ": not found");
        return;
    }
    std::string error;
    auto cipher = files.readFile(fullPath, &error);
    if (!cipher) {
        eng::Diagnostics::print("leaderboard ids " + kIdFile + ": " + error);
        return;
    }
    auto plain = eng::Xxtea::decrypt(*cipher, key);
    // An empty plaintext must stop here, since splitting it would give four empty ids and the
    // table would no longer count as empty.
    if (!plain || plain->empty()) {
        eng::Diagnostics::print("leaderboard ids " + kIdFile + ": does not decipher");
        return;
    }
    ids.assign(splitIds(*plain));
}

std::vector<std::string> LocalizeLoader::splitIds(const std::string& text) {
    std::vector<std::string> parts;
    size_t n = text.size();
    for (size_t i = 0; i < 4; ++i) {
        // Multiplying before dividing makes neighbouring parts share a bound, so no character is
        // lost: length 10 gives bounds 0, 2, 5, 7, 10.
        size_t from = i * n / 4, to = (i + 1) * n / 4;
        parts.push_back(text.substr(from, to - from));
    }
    return parts;
}
