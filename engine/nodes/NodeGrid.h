#pragma once
// A node whose children can be drawn cut into a grid of tiles, each tile squeezed on its own
// (the tile effects drive it). The grid covers a rectangle of the node's space: the node's
// content size, or where its children lie when it has none. With no grid active the children
// are drawn as usual.
#include <vector>

#include "engine/base/Node.h"

namespace eng {

class NodeGrid : public Node {
public:
    static Ptr<NodeGrid> create() { return make<NodeGrid>(); }

    // Starts a grid of cols x rows tiles, every tile whole.
    void startGrid(int cols, int rows);
    void stopGrid() { active_ = false, markChanged(); }
    bool isGridActive() const { return active_; }
    int getGridColumns() const { return cols_; }
    int getGridRows() const { return rows_; }
    // Row 0 is the bottom row. 1 draws the tile whole, 0 hides it; between, the tile is squeezed
    // to that share of its height about its middle.
    void setTileHeightScale(int col, int row, float scale);
    float getTileHeightScale(int col, int row) const;
    Rect getGridRect() const { return rect_; }

    void visit(Renderer& renderer, const DrawState& parent) override;
    bool drawsChildrenPlainly() const override { return false; }

private:
    Rect coveredRect() const;

    bool active_ = false;
    int cols_ = 0, rows_ = 0;
    Rect rect_;
    std::vector<float> scales_;
};

}  // namespace eng
