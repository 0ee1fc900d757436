/*
 * Adds up the row heights into a table of row tops, then keeps cells only for the rows near the
 * visible depth. reloadData() fills offsets_, sizes the inner container and calls updateCells();
 * later scrolling reaches the same updateCells() through onOffsetChanged(). Cells that leave the
 * range go from used_, keyed by row, to freed_, where the data source can pick them up with
 * dequeueCell() while build() asks it for a row. No row is built before reloadData() has run.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/core/ErrorGuard.h"

namespace eng {

Ptr<TableView> TableView::create(Size viewSize) {
    auto t = make<TableView>();
    t->setContentSize(viewSize);
    return t;
}

TableView::TableView() { setDirection(Direction::VERTICAL); }

void TableView::reloadData() {
    for (auto& [index, cell] : used_) {
        cell->removeFromParent(false);
        cell->reset();
        freed_.push_back(cell);
    }
    used_.clear();
    // Holds one entry more than there are rows: heights 40 and 60 give {0, 40, 100}.
    offsets_.assign(1, 0.f);
    size_t n = 0;
    if (source_.numberOfCells) ErrorGuard::run([&] { n = source_.numberOfCells(this); });
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        Size s;
        if (source_.cellSize) ErrorGuard::run([&] { s = source_.cellSize(this, i); });
        // A negative height counts as 0, so the tops never decrease, which the binary search in
        // indexAtDepth() needs.
        total += std::max(s.height, 0.f);
        offsets_.push_back(total);
    }
    setInnerContainerSize({getContentSize().width, total});
    updateCells();
}

Ptr<TableViewCell> TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    Ptr<TableViewCell> cell = freed_.back();
    freed_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t index) const {
    auto it = used_.find(index);
    return it == used_.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::getBuiltCells() const {
    std::vector<TableViewCell*> out;
    for (auto& [index, cell] : used_) out.push_back(cell.get());
    return out;
}

float TableView::offsetFromTopOfCell(size_t index) const {
    if (offsets_.empty()) return 0;
    return offsets_[std::min(index, offsets_.size() - 1)];
}

// The search leaves out the final total, so a depth past the end gives the last row: with {0, 40,
// 100}, depth 39 gives row 0, and both 40 and 500 give row 1. offsets_ must not be empty.
size_t TableView::indexAtDepth(float fromTop) const {
    // The last row whose top is at or above the depth.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end() - 1, fromTop);
    return it == offsets_.begin() ? 0 : size_t(it - offsets_.begin()) - 1;
}

void TableView::onOffsetChanged() { updateCells(); }

void TableView::updateCells() {
    // build() runs data source code that may scroll the table; the flag turns such a nested call
    // away, so used_ does not change under the loops.
    if (updating_ || offsets_.size() < 2) return;
    updating_ = true;
    float innerTop = getContentOffset().y + getInnerContainerSize().height;  // in view space
    float viewTop = getContentSize().height;
    // With a view 200 high, an inner height of 1000 and offset y -800, innerTop is 200 and the
    // visible depth runs from 0 to 200. A bounce past the top makes depths negative, hence the
    // clamps to 0 below.
    float depthTop = innerTop - viewTop;                  // content depth at the view's top edge
    float depthBottom = depthTop + getContentSize().height;
    size_t count = getCellCount();
    size_t first = indexAtDepth(std::max(depthTop, 0.f));
    size_t last = indexAtDepth(std::max(depthBottom, 0.f));
    // The test for 0 keeps the unsigned index from wrapping.
    first = first > 0 ? first - 1 : 0;
    last = std::min(last + 1, count - 1);
    // recycle() erases from used_, so the indices are gathered before any is removed.
    std::vector<size_t> gone;
    for (auto& [index, cell] : used_)
        if (index < first || index > last) gone.push_back(index);
    // Recycling comes before building, so the new rows can reuse the cells just released.
    for (size_t index : gone) recycle(index);
    for (size_t i = first; i <= last; ++i)
        if (!used_.count(i)) build(i);
    updating_ = false;
}

void TableView::recycle(size_t index) {
    auto it = used_.find(index);
    if (it == used_.end()) return;
    Ptr<TableViewCell> cell = it->second;
    used_.erase(it);
    cell->removeFromParent(false);
    cell->reset();
    freed_.push_back(cell);
}

void TableView::build(size_t index) {
    if (!source_.cellAtIndex) return;
    Ptr<TableViewCell> cell;
    ErrorGuard::run([&] { cell = source_.cellAtIndex(this, index); });
    // A row without a cell stays out of used_ and is asked for again on the next update.
    if (!cell) return;
    std::erase_if(freed_, [&](const Ptr<TableViewCell>& c) { return c == cell; });
    cell->setIdx(long(index));
    float height = offsets_[index + 1] - offsets_[index];
    cell->setAnchorPoint({0, 0});
    // Measured from the container's height, not the total, so short content stays at the top.
    cell->setPosition(0, getInnerContainerSize().height - offsets_[index] - height);
    if (!cell->getParent()) getInnerContainer()->addChild(cell);
    used_[index] = cell;
}

void TableView::onTapped(Vec2 world) {
    if (!touched_) return;
    Vec2 local = getInnerContainer()->convertToNodeSpace(world);
    float fromTop = getInnerContainerSize().height - local.y;
    // Rejects taps in the space below a short list, which indexAtDepth() would take for the last
    // row.
    if (fromTop < 0 || offsets_.size() < 2 || fromTop >= offsets_.back()) return;
    TableViewCell* cell = cellAtIndex(indexAtDepth(fromTop));
    if (!cell) return;
    Ptr<TableViewCell> hold(cell);
    auto callback = touched_;
    ErrorGuard::run([&] { callback(this, cell); });
}

}  // namespace eng
