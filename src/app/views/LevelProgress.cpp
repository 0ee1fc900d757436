/*
 * Turns the facts of an ended level game into stored progress and a result record. The lifetime
 * totals, the opened level and the try count are changed in memory first and then written by a
 * single call of the save function.
 */
#include "app/views/LevelProgress.h"

#include <algorithm>
#include <vector>

#include "Config.h"
#include "app/GameDataRecord.h"
#include "app/GameType.h"

namespace {

void setTryCount(GameDataRecord& data, int level, int64_t count) {
    std::vector<int64_t> tries = data.list(gd::leveltrytimes);
    // The level must be at least 1. Skipped levels are filled with 0: a list of 2 grows to 5 for
    // level 5.
    if (tries.size() < static_cast<size_t>(level)) tries.resize(static_cast<size_t>(level), 0);
    tries[static_cast<size_t>(level - 1)] = count;
    data.setList(gd::leveltrytimes, tries);
}

}  // namespace

int LevelProgress::tryCount(const GameDataRecord& data, int level) {
    std::vector<int64_t> tries = data.list(gd::leveltrytimes);
    if (level < 1 || static_cast<size_t>(level) > tries.size()) return 0;
    return static_cast<int>(std::max<int64_t>(0, tries[static_cast<size_t>(level - 1)]));
}

double LevelProgress::shareDone(int cleared, int needed) {
    if (needed <= 0) return 100;
    return static_cast<double>(cleared) / needed * 100;
}

GameOverData LevelProgress::record(const Facts& facts, GameDataRecord& data, const Save& save) {
    data.add(gd::allTotalScore, facts.currentScore);
    data.add(gd::allStarScore, facts.currentScore);

    const int level = std::clamp(facts.level, 1, CONFIG_LEVEL_NUM);
    const bool atFrontier = facts.level == data.get(gd::levelindex);
    const bool passed = facts.success && atFrontier;
    if (passed) {
        // Winning the last level stores one past it, so no later replay counts as the frontier or
        // as a new record.
        data.set(gd::levelindex, facts.level >= CONFIG_LEVEL_NUM ? CONFIG_LEVEL_NUM + 1 : facts.level + 1);
    }

    int tries = tryCount(data, level);
    int before = tries;
    // The first end counts as 1, won or lost; after that only a loss at the frontier adds one.
    // Loss, loss, win gives 1, 2, 2.
    if (tries == 0)
        tries = 1;
    else if (!facts.success && atFrontier)
        ++tries;
    if (tries != before) setTryCount(data, level, tries);
    // The totals, the opened level and the tries reach the file together: a program stopped
    // between two saves would keep the points and lose the level or its count.
    save();

    GameOverData out;
    out.type = GameType::Levels;
    out.survivalNum = tries;
    // With 18 rows cleared, 20 in the file and 4 misses, this is 18 / 24, or 75 percent.
    out.totalScore = shareDone(facts.currentScore, facts.blockline + facts.wrongNum);
    // This field carries the level number here, not the rows cleared.
    out.currentScore = facts.level;
    out.success = facts.success;
    out.isNewRecord = passed;
    out.title = facts.title;
    out.rankinx = kLevelsBoard;
    return out;
}
