/*
 * Turns a level's number codes into play rows, one at a time. initialStack and next both draw
 * through take and its one running index, so next continues where the starting stack stopped.
 */
#include "app/views/LevelRows.h"

#include <algorithm>

using play::PlayCell;
using play::PlayRow;

std::vector<PlayRow> LevelRows::initialStack(int count) {
    std::vector<PlayRow> rows;
    // A negative count would turn into a huge size_t here.
    rows.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) rows.push_back(take(kPlainLook));
    return rows;
}

PlayRow LevelRows::next() { return take(kAppendedLook); }

PlayRow LevelRows::take(int blockLook) {
    ++curindex_;
    // curindex_ counts from 1, so with 12 file rows the 12th take reads blocks[11] and the 13th
    // gives filler.
    if (curindex_ > level_.blockline()) return fillerRow();
    return fileRow(level_.blocks[static_cast<size_t>(curindex_ - 1)], blockLook);
}

PlayRow LevelRows::fileRow(const LevelData::Row& codes, int blockLook) {
    PlayRow row;
    const bool shoot = LevelData::isShootRow(codes);
    row.isshoot = shoot ? 1 : 0;
    row.containerTag = row.isshoot;
    for (int c = 1; c <= 4; ++c) {
        const int code = codes[static_cast<size_t>(c - 1)];
        if (shoot)
            row.cell(c) = code == 0 ? PlayCell::block(kTargetLook) : PlayCell::empty();
        else
            row.cell(c) = code == 1 ? PlayCell::block(blockLook) : code == -1 ? PlayCell::ice() : PlayCell::gap();
    }
    return row;
}

PlayRow LevelRows::fillerRow() {
    PlayRow row;
    row.cells.fill(PlayCell::block(kFillerLook));
    return row;
}
