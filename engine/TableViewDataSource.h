#pragma once
// Supplies a table view's cells: how many, how large, and the cell of an index.
#include "engine/Types.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Size of the cell at idx; by default the fixed size of cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, long /*idx*/) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* /*table*/) { return Size::ZERO; }
    // Asked only for indices in view. May return a cell from dequeueCell(), refilled. Null
    // leaves that place empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
