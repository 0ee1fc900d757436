/*
 * Keeps the board as a list of rows with the lowest first, plus the ids of full rows whose block
 * is still on its way. The caller runs generate() first, then shoot() per shot, and passes the row
 * id of a full result to removeWaiting() when the block lands.
 */
#include "app/views/FillBlockRules.h"

#include <algorithm>

#include "app/views/GapRedraw.h"
#include "engine/platform/Random.h"

namespace play {

// The random source is kept by reference and must outlive this object.
FillBlockRules::FillBlockRules(float rowHeight, eng::Random& random) : rowHeight_(rowHeight), random_(random) {}

void FillBlockRules::generate() {
    rows_.clear();
    waiting_.clear();
    baseLine_ = kBaseLine;
    int below = 0;
    for (int r = 1; r <= kRows; ++r) {
        int hole = static_cast<int>(random_.between(1, 4));
        // below starts at 0, which no hole equals, so the first row is never redrawn.
        if (hole == below) hole = redrawRepeatedGap(hole, random_);
        FillBlockRow row;
        row.id = r;
        row.filled = {true, true, true, true};
        row.filled[static_cast<size_t>(hole - 1)] = false;
        rows_.push_back(row);
        below = hole;
    }
}

int FillBlockRules::holeColumn(const FillBlockRow& row) const {
    for (int c = 1; c <= 4; ++c)
        if (!row.filled[static_cast<size_t>(c - 1)]) return c;
    return 0;
}

FillBlockShot FillBlockRules::shoot(int column) {
    FillBlockShot shot;
    if (rows_.empty() || column < 1 || column > 4) return shot;
    const auto c = static_cast<size_t>(column - 1);
    // A filled cell in the lowest row blocks the shot, and the board stays unchanged.
    if (rows_.front().filled[c]) {
        shot.kind = FillBlockShot::Kind::Beep;
        return shot;
    }
    // On through the holes straight above, to the highest of them.
    size_t r = 0;
    while (r + 1 < rows_.size() && !rows_[r + 1].filled[c]) ++r;
    FillBlockRow& row = rows_[r];
    row.filled[c] = true;
    shot.kind = FillBlockShot::Kind::Fill;
    shot.rowId = row.id;
    shot.full = row.isFull();
    if (shot.full) {
        // The id and the full flag are copied into the shot before this erase, which makes row
        // invalid.
        waiting_.push_back(row.id);
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(r));
    }
    return shot;
}

void FillBlockRules::removeWaiting(int rowId) {
    auto it = std::find(waiting_.begin(), waiting_.end(), rowId);
    // An id that is not waiting is ignored, so reporting a row twice raises the base line once.
    if (it == waiting_.end()) return;
    waiting_.erase(it);
    baseLine_ += rowHeight_;
}

}  // namespace play
