#include "engine/TableView.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new (std::nothrow) TableView();
    if (table && table->initWithDataSource(dataSource, viewSize)) {
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

TableView::~TableView() {
    for (TableViewCell* cell : _cellsUsed) cell->release();
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!initWithViewSize(viewSize, nullptr)) return false;
    _dataSource = dataSource;
    _direction = Direction::VERTICAL;
    updateCellPositions();
    _container->setPosition(isVertical() ? topOffset() : Vec2::ZERO);
    _lastNotified = _container->getPosition();
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    _tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(FillOrder order) {
    if (_fillOrder == order) return;
    _fillOrder = order;
    for (TableViewCell* cell : _cellsUsed) cell->setPosition(cellOrigin(cell->getIdx()));
    layoutCells();
}

void TableView::updateCellPositions() {
    _count = _dataSource ? std::max(0L, _dataSource->numberOfCellsInTableView(this)) : 0;
    _positions.assign(static_cast<size_t>(_count) + 1, 0.0f);
    for (long i = 0; i < _count; ++i) {
        Size s = _dataSource->tableCellSizeForIndex(this, i);
        _positions[i + 1] = _positions[i] + (isVertical() ? s.height : s.width);
    }
    Size content = isVertical() ? Size(_viewSize.width, contentExtent()) : Size(contentExtent(), _viewSize.height);
    Node::setContentSize(content);
    _container->setContentSize(content);
}

Vec2 TableView::cellOrigin(long idx) const {
    if (!isVertical()) return Vec2(_positions[idx], 0.0f);
    if (_fillOrder == FillOrder::BOTTOM_UP) return Vec2(0.0f, _positions[idx]);
    return Vec2(0.0f, contentExtent() - _positions[idx + 1]);
}

void TableView::reloadData() {
    while (!_cellsUsed.empty()) moveCellOutOfSight(_cellsUsed.back());
    updateCellPositions();
    setContentOffset(isVertical() ? topOffset() : Vec2::ZERO, false);
    layoutCells();
}

void TableView::onContentOffsetChanged() { layoutCells(); }

void TableView::layoutCells() {
    if (_inLayout || !_dataSource) return;
    _inLayout = true;
    long first = 0;
    long last = -1;
    if (_count > 0) {
        // The view in the container's space, as distances along the fill direction.
        Vec2 o = _container->getPosition();
        float lo = 0, hi = 0;
        if (isVertical()) {
            float sy = _container->getScaleY() != 0 ? _container->getScaleY() : 1.0f;
            float yMin = -o.y / sy, yMax = (_viewSize.height - o.y) / sy;
            if (_fillOrder == FillOrder::TOP_DOWN) {
                lo = contentExtent() - yMax;
                hi = contentExtent() - yMin;
            } else {
                lo = yMin;
                hi = yMax;
            }
        } else {
            float sx = _container->getScaleX() != 0 ? _container->getScaleX() : 1.0f;
            lo = -o.x / sx;
            hi = (_viewSize.width - o.x) / sx;
        }
        // In view: the cell's span overlaps (lo, hi); touching an edge is not enough.
        first = static_cast<long>(std::upper_bound(_positions.begin() + 1, _positions.end(), lo) -
                                  (_positions.begin() + 1));
        last = static_cast<long>(std::lower_bound(_positions.begin(), _positions.end() - 1, hi) -
                                 _positions.begin()) - 1;
    }
    std::vector<TableViewCell*> leaving;
    for (TableViewCell* cell : _cellsUsed)
        if (cell->getIdx() < first || cell->getIdx() > last) leaving.push_back(cell);
    for (TableViewCell* cell : leaving) moveCellOutOfSight(cell);
    for (long idx = first; idx <= last; ++idx)
        if (!cellAtIndex(idx)) placeCell(idx);
    _inLayout = false;
}

void TableView::placeCell(long idx) {
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    if (!cell) {
        log::warn("table", "the data source gave no cell for index " + std::to_string(idx));
        return;
    }
    cell->retain();
    // A data source may hand back a queued cell without dequeuing it, or a cell in use.
    _cellsFree.erase(std::remove_if(_cellsFree.begin(), _cellsFree.end(),
                                    [cell](const RefPtr<TableViewCell>& c) { return c.get() == cell; }),
                     _cellsFree.end());
    auto used = std::find(_cellsUsed.begin(), _cellsUsed.end(), cell);
    if (used != _cellsUsed.end()) {
        _cellsUsed.erase(used);
        cell->release();
    }
    cell->setIdx(idx);
    cell->setPosition(cellOrigin(idx));
    if (cell->getParent() != _container) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        _container->addChild(cell);
    }
    auto at = std::lower_bound(_cellsUsed.begin(), _cellsUsed.end(), idx,
                               [](const TableViewCell* c, long i) { return c->getIdx() < i; });
    _cellsUsed.insert(at, cell);  // keeps the reference taken above
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    auto it = std::find(_cellsUsed.begin(), _cellsUsed.end(), cell);
    if (it == _cellsUsed.end()) return;
    _cellsFree.emplace_back(cell);
    _cellsUsed.erase(it);
    cell->release();
    // Without cleanup: the buttons of a reused cell keep their listeners.
    cell->removeFromParentAndCleanup(false);
    cell->reset();
}

void TableView::updateCellAtIndex(long idx) {
    if (idx < 0 || idx >= _count || !_dataSource) return;
    TableViewCell* cell = cellAtIndex(idx);
    if (!cell) return;
    moveCellOutOfSight(cell);
    placeCell(idx);
}

TableViewCell* TableView::cellAtIndex(long idx) const {
    for (TableViewCell* cell : _cellsUsed)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (_cellsFree.empty()) return nullptr;
    TableViewCell* cell = _cellsFree.front().get();
    cell->retain();
    cell->autorelease();
    _cellsFree.erase(_cellsFree.begin());
    return cell;
}

std::vector<long> TableView::getVisibleIndices() const {
    std::vector<long> indices;
    for (const TableViewCell* cell : _cellsUsed) indices.push_back(cell->getIdx());
    return indices;
}

long TableView::indexAtContainerPoint(const Vec2& p) const {
    for (const TableViewCell* cell : _cellsUsed) {
        long idx = cell->getIdx();
        float extent = _positions[idx + 1] - _positions[idx];
        Vec2 origin = cellOrigin(idx);
        Rect slot = isVertical() ? Rect(0, origin.y, _viewSize.width, extent)
                                 : Rect(origin.x, 0, extent, _viewSize.height);
        if (slot.containsPoint(p)) return idx;
    }
    return TableViewCell::INVALID_INDEX;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    _touchedIdx = indexAtContainerPoint(_container->convertToNodeSpace(touch->getLocation()));
    return true;
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (touch->getId() != _touchId) return;
    bool tap = !_dragging && _touchedIdx != TableViewCell::INVALID_INDEX &&
               getViewRect().containsPoint(touch->getLocation()) &&
               indexAtContainerPoint(_container->convertToNodeSpace(touch->getLocation())) == _touchedIdx;
    long idx = _touchedIdx;
    _touchedIdx = TableViewCell::INVALID_INDEX;
    ScrollView::onTouchEnded(touch, event);
    if (!tap || !_tableDelegate) return;
    RefPtr<TableView> keepTable(this);
    RefPtr<TableViewCell> keepCell(cellAtIndex(idx));
    if (keepCell) _tableDelegate->tableCellTouched(this, keepCell.get());
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    if (touch->getId() == _touchId) _touchedIdx = TableViewCell::INVALID_INDEX;
    ScrollView::onTouchCancelled(touch, event);
}

}  // namespace engine
