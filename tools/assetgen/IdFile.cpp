/*
 * Reads the settings, checks the key and the ids, joins the ids into one text with nothing between
 * them, enciphers it and writes the raw bytes. The checks and the encryption come before the
 * output is opened, so bad settings leave an earlier file as it was.
 */
#include "IdFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/platform/Xxtea.h"

namespace assetgen::idfile {

void write(const std::filesystem::path& settingsFile, const std::filesystem::path& file) {
    std::ifstream in(settingsFile);
    if (!in) throw std::runtime_error("cannot read " + settingsFile.string());
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded()) throw std::runtime_error(settingsFile.string() + " is not JSON");

    auto key = settings.find("gameStateEncryption");
    if (key == settings.end() || !key->is_string() || key->get<std::string>().empty())
        throw std::runtime_error("settings have no text gameStateEncryption");
    auto ids = settings.find("leaderboardIds");
    if (ids == settings.end() || !ids->is_array() || ids->size() != 4)
        throw std::runtime_error("settings need leaderboardIds: four texts");

    // The game cuts the deciphered text into four equal parts, so the ids must share one length.
    std::string plain;
    // Zero means that no id has been seen yet, which works because empty ids are refused. Lengths
    // 10, 10, 12 throw at the third.
    size_t length = 0;
    for (const auto& id : *ids) {
        if (!id.is_string() || id.get<std::string>().empty())
            throw std::runtime_error("every leaderboard id must be a non-empty text");
        const std::string& text = id.get_ref<const std::string&>();
        if (length != 0 && text.size() != length)
            throw std::runtime_error("the four leaderboard ids must have one length");
        length = text.size();
        plain += text;
    }

    std::string cipher = eng::Xxtea::encrypt(plain, key->get<std::string>());
    std::ofstream out(file, std::ios::binary);
    out.write(cipher.data(), std::streamsize(cipher.size()));
    // One test covers both steps: a failed open already sets the stream's error state, and the
    // write then does nothing.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace assetgen::idfile
