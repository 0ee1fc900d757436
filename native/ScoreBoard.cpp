#include "native/ScoreBoard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/AtomicFile.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/Json.h"

namespace {

nlohmann::json number(double v) {
    if (std::isfinite(v) && std::fabs(v) < 9e15 && std::trunc(v) == v) return int64_t(v);
    return v;
}

// A board's count of uploads after one more; a stored count below zero counts as none, and the
// count stops at the largest whole number it can hold.
int64_t nextUploadCount(const nlohmann::json& board) {
    int64_t before = std::max<int64_t>(0, eng::Json::getInt(board, "uploads").value_or(0));
    return before < std::numeric_limits<int64_t>::max() ? before + 1 : before;
}

// One field of a kept board as the leaderboard screen shows it; 0 when there is none.
std::string shown(const nlohmann::json& board, const char* key) {
    if (!board.is_object() || !board.contains(key)) return "0";
    return eng::Json::encode(board.at(key));
}

}  // namespace

ScoreBoard::ScoreBoard(std::string dataFolder) : path_(std::move(dataFolder) + "scores.json") { load(); }

void ScoreBoard::load() {
    content_ = {{"boards", nlohmann::json::object()}, {"challenges", nlohmann::json::array()}};
    auto text = eng::AtomicFile::read(path_);
    if (!text) return;
    auto stored = eng::Json::decode(*text);
    if (!stored || !stored->is_object()) {
        eng::Diagnostics::print("stand-in: " + path_ + " is not a score file; starting afresh");
        eng::AtomicFile::keepAside(path_);
        return;
    }
    if (auto* boards = eng::Json::getObject(*stored, "boards")) content_["boards"] = *boards;
    if (auto* challenges = eng::Json::getArray(*stored, "challenges")) content_["challenges"] = *challenges;
}

void ScoreBoard::save() {
    std::string error;
    // A name that is not UTF-8 is kept with replacement characters rather than not kept at all.
    std::string text = content_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (eng::AtomicFile::write(path_, text, &error)) failures_.succeeded();
    else if (failures_.isNew(error)) eng::Diagnostics::print("stand-in: cannot keep the scores: " + error);
}

void ScoreBoard::upload(const std::string& boardId, double score, const std::string& name) {
    nlohmann::json& board = content_["boards"][boardId];
    if (!board.is_object()) board = nlohmann::json::object();
    auto best = eng::Json::getDouble(board, "best");
    if (!best || score > *best) board["best"] = number(score);
    board["last"] = number(score);
    if (!name.empty()) board["name"] = name;
    board["uploads"] = nextUploadCount(board);
    save();
}

void ScoreBoard::reportChallenge(nlohmann::json report) {
    nlohmann::json& list = content_["challenges"];
    list.push_back(std::move(report));
    while (list.size() > kMaxChallenges) list.erase(list.begin());
    save();
}

std::string ScoreBoard::summary() const {
    std::string lines;
    for (const auto& [id, board] : content_["boards"].items()) {
        lines += id + ": best " + shown(board, "best") + ", last " + shown(board, "last") + "\n";
    }
    return lines.empty() ? "no scores yet\n" : lines;
}
