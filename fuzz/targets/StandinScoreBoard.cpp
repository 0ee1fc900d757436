// The desktop stand-in's kept leaderboards, scores.json, of any content: the input up to its
// first NUL byte is the file; what follows (if anything) is the player name sent with an upload.
// The board is loaded, summed up for its screen, given an upload (to the first stored board, or
// one named after the player) and a challenge report, and loaded again. Checks: nothing throws;
// the upload's board counts its uploads as a positive whole number and keeps a best no lower
// than the score; at most the last 100 reports are kept; the file reads back as the board held it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "fuzz/support/ScratchFolder.h"
#include "native/ScoreBoard.h"

namespace {

const std::string& folder() { return ScratchFolder::path("StandinScoreBoard"); }

std::string firstBoard(const nlohmann::json& content, const std::string& fallback) {
    const auto& boards = content.at("boards");
    return boards.empty() ? fallback : boards.begin().key();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = folder();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t nul = input.find('\0');
    std::string name = nul == std::string::npos ? "Ayla" : input.substr(nul + 1);
    if (!eng::AtomicFile::write(dir + "scores.json", input.substr(0, nul))) std::abort();

    ScoreBoard board(dir);
    board.summary();
    std::string id = firstBoard(board.content(), name);
    constexpr double kScore = 420;
    board.upload(id, kScore, name);
    board.reportChallenge({{"platform", "android"}, {"objectId", name}, {"currentScore", kScore}});

    const nlohmann::json& kept = board.content().at("boards").at(id);
    auto uploads = kept.find("uploads");
    if (uploads == kept.end() || !uploads->is_number_integer() || uploads->get<int64_t>() < 1) std::abort();
    auto best = kept.find("best");
    if (best != kept.end() && best->is_number() && best->get<double>() < kScore) std::abort();
    if (board.content().at("challenges").size() > ScoreBoard::kMaxChallenges) std::abort();

    // Texts that are not UTF-8 are kept with replacement characters.
    auto asKept = nlohmann::json::parse(board.content().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    ScoreBoard again(dir);
    if (again.content() != asKept) std::abort();
    again.summary();
    return 0;
}
