#include "native/ScoreBoard.h"

#include <cmath>

#include "engine/platform/AtomicFile.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/Json.h"

namespace {

nlohmann::json number(double v) {
    if (std::isfinite(v) && std::fabs(v) < 9e15 && std::trunc(v) == v) return int64_t(v);
    return v;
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

void ScoreBoard::save() const {
    std::string error;
    if (!eng::AtomicFile::write(path_, content_.dump(2), &error))
        eng::Diagnostics::print("stand-in: cannot keep the scores: " + error);
}

void ScoreBoard::upload(const std::string& boardId, double score, const std::string& name) {
    nlohmann::json& board = content_["boards"][boardId];
    if (!board.is_object()) board = nlohmann::json::object();
    auto best = eng::Json::getDouble(board, "best");
    if (!best || score > *best) board["best"] = number(score);
    board["last"] = number(score);
    if (!name.empty()) board["name"] = name;
    board["uploads"] = eng::Json::getInt(board, "uploads").value_or(0) + 1;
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
        lines += id + ": best " + eng::Json::encode(board.value("best", nlohmann::json(0))) + ", last " +
                 eng::Json::encode(board.value("last", nlohmann::json(0))) + "\n";
    }
    return lines.empty() ? "no scores yet\n" : lines;
}
