/*
 * Produces the seat-list JSON text, either generated in code when no file is named, or read from
 * the named file and handed back without parsing. A file that cannot be measured, is over the cap
 * or cannot be read gives a console line and no text, so a caller must be ready for nothing.
 */
#include "native/SeatLists.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/core/Diagnostics.h"

namespace {

// The figures follow from the seat number n, which must start at 1, as n - 1 indexes the names.
// Seat 1 scores 600 - 80 = 520; seat 3 has an empty text as its score while its scoreTag is still
// the number 360. Names repeat after six seats.
nlohmann::json seat(int n, const std::string& modeId, const std::string& mode, const std::string& userId) {
    static const char* kNames[] = {"Ayla", "", "Bram", "Chen", "Dara", "Emil"};
    nlohmann::json s = {{"headerUrl", ""},
                        {"nickName", kNames[(n - 1) % 6]},
                        {"score", n == 3 ? nlohmann::json("") : nlohmann::json(600 - n * 80)},
                        {"scoreTag", 600 - n * 80},
                        {"tryTotal", n * 7},
                        {"userId", userId.empty() ? "seat-" + modeId + "-" + std::to_string(n) : userId},
                        {"energy", n <= 2 ? 3 : 2},
                        {"speed", 3.5 - n * 0.25},
                        {"mode", mode},
                        {"modeId", modeId},
                        {"objectId", "obj-" + modeId + "-" + std::to_string(n)}};
    return s;
}

nlohmann::json list(const std::string& modeId, const std::string& mode, const std::string& ownId, int count) {
    nlohmann::json seats = nlohmann::json::array();
    // Only seat 2 of mode 0001 gets the player's own id; the empty text passed for the others
    // makes seat() build one, such as "seat-0002-3".
    for (int n = 1; n <= count; ++n) seats.push_back(seat(n, modeId, mode, modeId == "0001" && n == 2 ? ownId : ""));
    return seats;
}

}  // namespace

std::string SeatLists::builtIn(const std::string& ownUserId) {
    nlohmann::ordered_json lists;
    lists["classic"] = list("0001", "Classic", ownUserId, 6);
    lists["ice"] = list("0002", "Ice", ownUserId, 5);
    lists["mirror"] = list("0003", "Mirror", ownUserId, 4);
    return lists.dump();
}

std::optional<std::string> SeatLists::answer(const std::string& seatListFile, const std::string& dataFolder,
                                             const std::string& ownUserId) {
    if (seatListFile.empty()) return builtIn(ownUserId);
    std::filesystem::path path(seatListFile);
    if (path.is_relative()) path = std::filesystem::path(dataFolder) / path;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // With ec passed in, file_size reports a missing file here instead of throwing, and the size
    // is known before any content is loaded.
    if (ec || size > kMaxFileBytes) {
        eng::Diagnostics::print("stand-in: cannot serve the seat lists from " + path.string() +
                                (ec ? ": " + ec.message() : ": larger than 4 MB") + "; no answer");
        return std::nullopt;
    }
    auto text = eng::AtomicFile::read(path.string());
    if (!text) {
        eng::Diagnostics::print("stand-in: cannot read the seat lists " + path.string() + "; no answer");
        return std::nullopt;
    }
    return text;
}
