#pragma once
// One row of a TableView: a node that the table places, hides away and hands out again.
#include "engine/base/Node.h"

namespace eng {

class TableViewCell : public Node {
public:
    static constexpr long kInvalidIndex = -1;
    static Ptr<TableViewCell> create() { return make<TableViewCell>(); }

    long getIdx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    // Called when the cell is taken out of the view for reuse.
    void reset() { idx_ = kInvalidIndex; }

private:
    long idx_ = kInvalidIndex;
};

}  // namespace eng
