#pragma once
// What an ended level game leaves behind: the rows cleared added to the lifetime totals, the
// next level opened when the frontier level is won, the level's try count, and the record of
// type 13 for the result screen, all in one save. Try counts are kept as a dense list, entry 0
// for level 1, where 0 means that the level has no count yet.
#include <functional>
#include <string>

#include "app/views/GameOverData.h"

class GameDataRecord;

class LevelProgress {
public:
    using Save = std::function<void()>;
    static constexpr int kLevelsBoard = 7;

    struct Facts {
        int level = 1;
        bool success = false;
        int currentScore = 0;  // rows cleared
        int blockline = 0;     // the file's rows
        int wrongNum = 0;      // miss rows added
        std::string title;     // the head bar's title
    };

    static GameOverData record(const Facts& facts, GameDataRecord& data, const Save& save);
    // The share of the level done, in percent; a level that asked for no row is done.
    static double shareDone(int cleared, int needed);
    static int tryCount(const GameDataRecord& data, int level);
};
