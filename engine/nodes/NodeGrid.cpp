/*
 * Draws a node's children once per grid tile, each pass clipped to the tile and squeezed
 * vertically about the tile's middle line. startGrid fixes the tile counts, the covered rectangle
 * and one scale per tile, and visit reads them until stopGrid returns it to plain drawing. The
 * scales lie row by row in one vector.
 */
#include "engine/nodes/NodeGrid.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace eng {

Rect NodeGrid::coveredRect() const {
    Size s = getContentSize();
    if (s.width > 0 && s.height > 0) return {0, 0, s.width, s.height};
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The union starts from the first child's box, not from zero, so children away from the origin
    // do not stretch the rectangle back to it.
    for (auto& c : getChildren()) {
        Rect b = c->getBoundingBox();
        if (!any) {
            x0 = b.getMinX(), y0 = b.getMinY(), x1 = b.getMaxX(), y1 = b.getMaxY();
            any = true;
            continue;
        }
        x0 = std::min(x0, b.getMinX()), y0 = std::min(y0, b.getMinY());
        x1 = std::max(x1, b.getMaxX()), y1 = std::max(y1, b.getMaxY());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void NodeGrid::startGrid(int cols, int rows) {
    markChanged();
    // At least one column and row keeps visit's divisions defined.
    cols_ = std::max(cols, 1);
    rows_ = std::max(rows, 1);
    // Measured once; later changes of size or children wait for the next startGrid.
    rect_ = coveredRect();
    scales_.assign(size_t(cols_) * size_t(rows_), 1.f);
    active_ = true;
}

void NodeGrid::setTileHeightScale(int col, int row, float scale) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    markChanged();
    scales_[size_t(row) * size_t(cols_) + size_t(col)] = std::clamp(scale, 0.f, 1.f);
}

float NodeGrid::getTileHeightScale(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return 0;
    return scales_[size_t(row) * size_t(cols_) + size_t(col)];
}

void NodeGrid::visit(Renderer& renderer, const DrawState& parent) {
    if (!isVisible()) return;
    if (!active_) return Node::visit(renderer, parent);
    DrawState self = childState(parent);
    sortChildrenIfNeeded();
    float w = rect_.size.width / float(cols_), h = rect_.size.height / float(rows_);
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            float s = getTileHeightScale(col, row);
            if (s <= 0) continue;
            float x = rect_.getMinX() + float(col) * w, cy = rect_.getMinY() + (float(row) + 0.5f) * h;
            // y' = s * y + cy * (1 - s): the tile squeezed about its middle line.
            AffineTransform squeeze{1, 0, 0, s, 0, cy * (1 - s)};
            DrawState tile = self;
            tile.world = self.world.concat(squeeze);
            tile.worldId = 0;
            // With h 100, cy 50 and s 0.5 the clip spans y 25 to 75, exactly where the squeeze
            // puts the tile.
            renderer.pushClip(self.world.applyRect({x, cy - s * h / 2, w, s * h}));
            if (!renderer.isClipEmpty()) {
                visitChildren(renderer, tile, true);
                draw(renderer, tile);
                visitChildren(renderer, tile, false);
            }
            // Popped even when the clip is empty, to match the push.
            renderer.popClip();
        }
    }
}

}  // namespace eng
