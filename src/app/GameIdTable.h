#pragma once
// The four leaderboard ids read at start-up, counted from 1: [1] survival, [2] endless master,
// [3] best combo, [4] total score. Empty when the id file is missing or unreadable.
#include <string>
#include <vector>

class GameIdTable {
public:
    static constexpr int kSurvival = 1;
    static constexpr int kEndlessMaster = 2;
    static constexpr int kCombo = 3;
    static constexpr int kTotalScore = 4;

    void assign(std::vector<std::string> ids) { ids_ = std::move(ids); }
    void clear() { ids_.clear(); }
    bool empty() const { return ids_.empty(); }
    size_t size() const { return ids_.size(); }
    // The id at a place counted from 1, or "" when there is none.
    std::string operator[](int index) const;
    const std::vector<std::string>& all() const { return ids_; }

private:
    std::vector<std::string> ids_;
};
