/*
 * Shrinks the rows of a NodeGrid through its tile height scales. Starting the action sets up the
 * grid, and each update then rescales every tile; on a target that is not a NodeGrid both steps do
 * nothing beyond the base class's start.
 */
#include "engine/nodes/FadeOutUpTiles.h"

#include <cmath>

#include "engine/nodes/NodeGrid.h"

namespace eng {

FadeOutUpTiles::FadeOutUpTiles(float duration, int cols, int rows) : cols_(cols), rows_(rows) { setDuration(duration); }

void FadeOutUpTiles::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* grid = dynamic_cast<NodeGrid*>(target)) grid->startGrid(cols_, rows_);
}

float FadeOutUpTiles::tileScale(int row, int rows, float t) {
    float n = float(rows) * t;
    // At t = 0 the division below would fail, and every tile is still whole. With 10 rows at t =
    // 0.5, n is 5: row 4 gets 0.8^6, about 0.26, while rows 5 and up are capped at 1.
    if (n == 0) return 1;
    return std::min(1.f, std::pow(float(row) / n, 6.f));
}

void FadeOutUpTiles::update(float t) {
    auto* grid = dynamic_cast<NodeGrid*>(getTarget());
    if (!grid) return;
    for (int row = 0; row < grid->getGridRows(); ++row) {
        float s = tileScale(row, grid->getGridRows(), t);
        for (int col = 0; col < grid->getGridColumns(); ++col) grid->setTileHeightScale(col, row, s);
    }
}

}  // namespace eng
