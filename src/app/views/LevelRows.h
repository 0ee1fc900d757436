#pragma once
// The rows of a level in the order the stack takes them: the file's rows, then grey filler rows
// that no shot can fill, so a short file (or one with no rows) still gives a whole stack. A row
// of the starting stack and one appended later differ only in the look of their blocks.
#include <vector>

#include "app/views/LevelData.h"
#include "app/views/PlayRow.h"

class LevelRows {
public:
    static constexpr int kAppendedLook = 10;  // blocks of a normal file row appended behind
    static constexpr int kTargetLook = 3;     // targets of a shoot row
    static constexpr int kFillerLook = 4;
    static constexpr int kPlainLook = 0;      // blocks of the starting stack: no look given

    explicit LevelRows(const LevelData& level) : level_(level) {}

    // The starting stack of `count` rows, front first.
    std::vector<play::PlayRow> initialStack(int count);
    // The next row behind the stack.
    play::PlayRow next();
    // File rows taken so far.
    int curindex() const { return curindex_; }

    static play::PlayRow fileRow(const LevelData::Row& codes, int blockLook);
    static play::PlayRow fillerRow();

private:
    play::PlayRow take(int blockLook);

    LevelData level_;
    int curindex_ = 0;
};
