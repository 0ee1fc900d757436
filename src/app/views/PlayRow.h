#pragma once
// One row of the stack. Rows hang in a chain of layers: the front row sits on the field and every
// other row one pitch behind the row that holds it (`parent`), so moving the front moves them all.
#include <array>

#include "app/views/PlayCell.h"

namespace play {

struct PlayRow {
    static constexpr int kOnField = -1;

    int id = 0;
    std::array<PlayCell, 4> cells{};  // column 1 (left) to 4
    int isshoot = 0;                  // 1: a shoot-kind row (every miss row too)
    int containerTag = 0;             // the shoot flag as the clearing reads it
    int parent = kOnField;            // the row whose layer holds this one

    PlayCell& cell(int column) { return cells[static_cast<size_t>(column - 1)]; }
    const PlayCell& cell(int column) const { return cells[static_cast<size_t>(column - 1)]; }
    // No gap left: the row clears.
    bool isFull() const {
        for (const PlayCell& c : cells)
            if (c.isGap()) return false;
        return true;
    }
};

}  // namespace play
