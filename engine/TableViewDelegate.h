#pragma once
// Told about taps on a table view's cells, besides its offset changes.
#include "engine/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap: the touch began and ended on this cell without starting a drag.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

}  // namespace engine
