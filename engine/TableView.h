#pragma once
// A scroll view of cells supplied by a data source. Only the cells in view exist; a cell that
// leaves the view goes to a reuse queue (dequeueCell). Vertical tables lay the cells out from
// the top down by default. The cell count and sizes are read when the table is made and at
// every reloadData().
#include <vector>

#include "engine/ScrollView.h"
#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace engine {

class TableView : public ScrollView {
public:
    enum class FillOrder { TOP_DOWN, BOTTOM_UP };

    // Not retained: the data source must outlive the table. The direction is VERTICAL.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    // Sets the scroll view delegate as well. Not retained.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return _tableDelegate; }

    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() const { return _fillOrder; }

    // Reads the count and sizes again, sends every cell to the reuse queue, shows the top
    // (the left end of a horizontal table) and asks for the cells then in view.
    void reloadData();
    // Asks the data source again for the cell at idx when it is in view; nothing otherwise.
    void updateCellAtIndex(long idx);
    // The cell shown at idx, null when that index is not in view.
    TableViewCell* cellAtIndex(long idx) const;
    // A cell from the reuse queue (alive until the end of the frame unless kept), or null.
    TableViewCell* dequeueCell();
    // Indices of the cells in view, ascending.
    std::vector<long> getVisibleIndices() const;
    long getNumberOfCells() const { return _count; }

protected:
    TableView() = default;
    ~TableView() override;
    bool initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onContentOffsetChanged() override;

private:
    void updateCellPositions();
    void layoutCells();
    Vec2 cellOrigin(long idx) const;
    // Index of the cell in view whose slot holds the point, or INVALID_INDEX.
    long indexAtContainerPoint(const Vec2& p) const;
    void placeCell(long idx);
    void moveCellOutOfSight(TableViewCell* cell);
    bool isVertical() const { return _direction != Direction::HORIZONTAL; }
    float contentExtent() const { return _positions.empty() ? 0.0f : _positions.back(); }

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    FillOrder _fillOrder = FillOrder::TOP_DOWN;
    long _count = 0;
    std::vector<float> _positions;  // _count + 1 starts along the axis, from the top / left
    std::vector<TableViewCell*> _cellsUsed;            // children of the container, retained
    std::vector<RefPtr<TableViewCell>> _cellsFree;     // the reuse queue
    long _touchedIdx = TableViewCell::INVALID_INDEX;
    bool _inLayout = false;
};

}  // namespace engine
