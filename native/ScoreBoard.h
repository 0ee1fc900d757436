#pragma once
// The desktop's online leaderboards: every uploaded score is kept in "scores.json" in the data
// folder, by board id: the best and the last score, the name sent with the last one and the
// number of uploads; the reports of finished rank challenges go into the same file (the last
// 100). The file is rewritten whole after every change; a failing write is told once per cause.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/FailureReport.h"

class ScoreBoard {
public:
    explicit ScoreBoard(std::string dataFolder);

    void upload(const std::string& boardId, double score, const std::string& name = "");
    void reportChallenge(nlohmann::json report);

    // {"boards": {id: {"best", "last", "name", "uploads"}}, "challenges": [...]}
    const nlohmann::json& content() const { return content_; }
    // One line per board for the leaderboard screen.
    std::string summary() const;
    const std::string& filePath() const { return path_; }

    static constexpr size_t kMaxChallenges = 100;

private:
    void load();
    void save();

    std::string path_;
    nlohmann::json content_;
    eng::FailureReport failures_;
};
