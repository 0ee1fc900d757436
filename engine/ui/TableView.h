#pragma once
// A vertical scroll view whose rows are built on demand: only the rows in view (and one more at
// each edge) exist; a row that scrolls out is taken back and handed out again by dequeueCell().
// Row 0 stands at the top. The data source is a set of functions, so the screen that fills the
// table holds itself weakly in them.
#include <functional>
#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace eng {

class TableView : public ScrollView {
public:
    struct DataSource {
        std::function<size_t(TableView*)> numberOfCells;
        std::function<Size(TableView*, size_t index)> cellSize;
        std::function<Ptr<TableViewCell>(TableView*, size_t index)> cellAtIndex;
    };
    using CellTouched = std::function<void(TableView* sender, TableViewCell* cell)>;

    static Ptr<TableView> create(Size viewSize);
    TableView();

    void setDataSource(DataSource source) { source_ = std::move(source); }
    void setCellTouchedListener(CellTouched callback) { touched_ = std::move(callback); }
    // Drops every row and builds the visible ones again from the data source.
    void reloadData();
    // A row taken out of view earlier, ready to be filled again; null when there is none.
    Ptr<TableViewCell> dequeueCell();
    TableViewCell* cellAtIndex(size_t index) const;
    // The rows that exist now (in view).
    std::vector<TableViewCell*> getBuiltCells() const;
    size_t getBuiltCellCount() const { return used_.size(); }
    size_t getCellCount() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }
    // Distance from the top of the content to the top of row `index`.
    float offsetFromTopOfCell(size_t index) const;

protected:
    void onOffsetChanged() override;
    void onTapped(Vec2 world) override;

private:
    void updateCells();
    void recycle(size_t index);
    void build(size_t index);
    size_t indexAtDepth(float fromTop) const;

    DataSource source_;
    CellTouched touched_;
    std::vector<float> offsets_;  // from the top: offsets_[i] is the top of row i, the last the total
    std::map<size_t, Ptr<TableViewCell>> used_;
    std::vector<Ptr<TableViewCell>> freed_;
    bool updating_ = false;
};

}  // namespace eng
