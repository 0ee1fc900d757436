#pragma once
// The boards of the desktop rank server, read from one JSON file:
//   { "0001": { "rows": [ {"nickname": "Ada", "score": 120}, ... ],
//               "players": { "<device id>": {"nickname": "Me", "score": 80} } }, ... }
// A player keyed "*" stands for every device that has no entry of its own.
// An answer lists a board's rows best first, at most the number asked for, and the asking
// device's own entry with its place among the rows.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rankserver {

class RankBoards {
public:
    static constexpr int kMaxRows = 100;
    static constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;

    explicit RankBoards(nlohmann::json boards) : boards_(std::move(boards)) {}
    // Nothing for a file that cannot be read, is too large or is not a JSON object.
    static std::optional<RankBoards> load(const std::string& path);

    // The reply for one board: {"success": false} for a board the file does not hold.
    nlohmann::json answer(const std::string& board, const std::string& identity, int rows) const;

private:
    nlohmann::json boards_;
};

}  // namespace rankserver
