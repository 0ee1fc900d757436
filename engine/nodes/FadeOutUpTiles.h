#pragma once
// Breaks a NodeGrid's content into tiles that vanish from the bottom row upward: a tile's height
// shrinks with (row / (rows * t))^6, so the bottom row goes at once and the higher rows follow.
#include "engine/actions/ActionInterval.h"

namespace eng {

class FadeOutUpTiles : public ActionInterval {
public:
    FadeOutUpTiles(float duration, int cols, int rows);
    static Ptr<FadeOutUpTiles> create(float duration, int cols, int rows) {
        return make<FadeOutUpTiles>(duration, cols, rows);
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // The height share of the tile in `row` at progress t.
    static float tileScale(int row, int rows, float t);

private:
    int cols_, rows_;
};

}  // namespace eng
