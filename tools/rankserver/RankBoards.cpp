/*
 * Loads a JSON document of boards and builds the reply for one board and one device. Loading
 * checks only that the top level is an object; boards, rows and players are checked when an answer
 * is built, and those of the wrong type are passed over. Rows are copied and sorted for each
 * answer, so the stored document stays unchanged.
 */
#include "rankserver/RankBoards.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rankserver {
namespace {

double scoreOf(const nlohmann::json& entry) {
    auto it = entry.find("score");
    // A missing or non-numeric score counts as 0, so such a row still takes part in the ranking.
    return it != entry.end() && it->is_number() ? it->get<double>() : 0;
}

std::vector<nlohmann::json> sortedRows(const nlohmann::json& board) {
    std::vector<nlohmann::json> rows;
    auto list = board.find("rows");
    if (list == board.end() || !list->is_array()) return rows;
    for (const auto& entry : *list)
        if (entry.is_object()) rows.push_back(entry);
    // Stable, so rows with equal scores keep their order in the file.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const nlohmann::json& a, const nlohmann::json& b) { return scoreOf(a) > scoreOf(b); });
    return rows;
}

// The result points into board and is valid only as long as that is.
const nlohmann::json* playerOf(const nlohmann::json& board, const std::string& identity) {
    auto players = board.find("players");
    if (players == board.end() || !players->is_object()) return nullptr;
    auto it = players->find(identity);
    if (it == players->end()) it = players->find("*");  // the entry of every other device
    return it != players->end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

std::optional<RankBoards> RankBoards::load(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which the object test below
    // rejects.
    auto document = nlohmann::json::parse(text.str(), nullptr, false);
    if (!document.is_object()) return std::nullopt;
    return RankBoards(std::move(document));
}

nlohmann::json RankBoards::answer(const std::string& board, const std::string& identity, int rows) const {
    auto it = boards_.find(board);
    if (it == boards_.end() || !it->is_object()) return {{"success", false}};
    std::vector<nlohmann::json> sorted = sortedRows(*it);
    nlohmann::json reply = {{"success", true}, {"rows", nlohmann::json::array()}};
    const size_t shown = size_t(std::clamp(rows, 1, kMaxRows));
    for (size_t i = 0; i < sorted.size() && i < shown; ++i)
        reply["rows"].push_back({{"nickname", sorted[i].value("nickname", "")}, {"score", scoreOf(sorted[i])}});
    if (const nlohmann::json* player = playerOf(*it, identity)) {
        const double own = scoreOf(*player);
        // Counts all rows, not just those shown. Ties share a place: with rows 120, 100, 100 and
        // an own score of 100, one is better and the place is 2.
        auto better = std::count_if(sorted.begin(), sorted.end(), [own](const auto& r) { return scoreOf(r) > own; });
        reply["personalData"] = {
            {"place", better + 1}, {"nickname", player->value("nickname", "")}, {"score", own}};
    }
    return reply;
}

}  // namespace rankserver
