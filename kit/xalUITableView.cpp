#include "kit/xalUITableView.h"

#include "engine/Actions.h"

xalUITableView* xalUITableView::create(const engine::Size& viewSize, const engine::Size& cellSize,
                                       bool vertical) {
    auto* table = new (std::nothrow) xalUITableView();
    if (!table || !table->initWithSizes(viewSize, cellSize, vertical)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool xalUITableView::initWithSizes(const engine::Size& viewSize, const engine::Size& cellSize,
                                   bool vertical) {
    if (!engine::Node::init()) return false;
    m_viewSize = viewSize;
    m_fixedCellSize = cellSize;
    m_tableView = engine::TableView::create(this, viewSize);
    if (!m_tableView) return false;
    m_tableView->setDirection(vertical ? engine::ScrollView::Direction::VERTICAL
                                       : engine::ScrollView::Direction::HORIZONTAL);
    m_tableView->setDelegate(this);
    m_tableView->setVerticalFillOrder(engine::TableView::FillOrder::TOP_DOWN);
    m_tableView->setContentOffset(engine::Vec2::ZERO);
    addChild(m_tableView);
    setContentSize(viewSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

xalUITableView::~xalUITableView() {
    // The engine table keeps a plain pointer to this data source.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    replaceCallback(m_cellTouchCallback, nullptr);
    replaceCallback(m_cellProcessCallback, nullptr);
    replaceCallback(m_cellSizeCallback, nullptr);
    replaceCallback(m_cellShowCallback, nullptr);
}

void xalUITableView::replaceCallback(engine::CallFunc*& slot, engine::CallFunc* callback) {
    if (slot == callback) return;
    if (callback) callback->retain();
    if (slot) slot->release();
    slot = callback;
}

void xalUITableView::setCellTouchCallback(engine::CallFunc* callback) {
    replaceCallback(m_cellTouchCallback, callback);
}

void xalUITableView::setCellProcessCallback(engine::CallFunc* callback) {
    replaceCallback(m_cellProcessCallback, callback);
}

void xalUITableView::setCellSizeCallback(engine::CallFunc* callback) {
    replaceCallback(m_cellSizeCallback, callback);
}

void xalUITableView::setCellShowCallback(engine::CallFunc* callback) {
    replaceCallback(m_cellShowCallback, callback);
}

void xalUITableView::runOnCell(engine::CallFunc* callback, engine::TableViewCell* cell) {
    if (!callback) return;
    // The owner's callback may replace the callback it runs from.
    engine::RefPtr<engine::CallFunc> keep(callback);
    if (auto* withNode = dynamic_cast<engine::CallFuncN*>(callback)) {
        withNode->execute(cell);
    } else {
        callback->execute();
    }
}

engine::TableViewCell* xalUITableView::tableCellAtIndex(engine::TableView* table, long idx) {
    m_currentCell = table ? table->dequeueCell() : nullptr;
    m_processingIndex = static_cast<int>(idx);
    if (m_cellProcessCallback) runOnCell(m_cellProcessCallback, m_currentCell);
    if (m_sizeForIndex && m_currentCell) m_currentCell->setContentSize(m_sizeForIndex(table, idx));
    return m_currentCell;
}

engine::Size xalUITableView::tableCellSizeForIndex(engine::TableView* table, long idx) {
    if (m_cellSizeCallback) {
        m_cellSizeCallback->setTag(static_cast<int>(idx));
        runOnCell(m_cellSizeCallback, nullptr);
    }
    if (m_sizeForIndex) return m_sizeForIndex(table, idx);
    return m_fixedCellSize;
}

engine::Size xalUITableView::cellSizeForTable(engine::TableView*) {
    return m_fixedCellSize;
}

long xalUITableView::numberOfCellsInTableView(engine::TableView*) {
    return m_cellCount;
}

void xalUITableView::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    m_touchedCell = cell;
    if (m_cellTouchCallback && cell) {
        m_touchedIndex = cell->getIdx();
        runOnCell(m_cellTouchCallback, cell);
    }
}

void xalUITableView::reloadData() {
    m_tableView->reloadData();
}

void xalUITableView::updateCellAtIndex(int idx) {
    if (idx < 0 || idx >= m_cellCount) return;
    m_tableView->updateCellAtIndex(idx);
}

engine::TableViewCell* xalUITableView::addCell() {
    auto* cell = engine::TableViewCell::create();
    cell->setIdx(m_processingIndex);
    cell->setContentSize(m_sizeForIndex ? m_sizeForIndex(m_tableView, m_processingIndex)
                                        : m_fixedCellSize);
    m_currentCell = cell;
    return cell;
}

void xalUITableView::runOnCellsInUse(engine::CallFunc* callback) {
    if (!callback) return;
    for (long idx : m_tableView->getVisibleIndices()) {
        engine::TableViewCell* cell = m_tableView->cellAtIndex(idx);
        if (!cell) continue;
        m_currentCell = cell;
        m_processingIndex = static_cast<int>(idx);
        runOnCell(callback, cell);
    }
}

void xalUITableView::refreshTable() {
    runOnCellsInUse(m_cellProcessCallback);
}

void xalUITableView::onShowTable() {
    runOnCellsInUse(m_cellShowCallback);
}

void xalUITableView::setDirection(engine::ScrollView::Direction direction) {
    m_tableView->setDirection(direction);
}

void xalUITableView::setBounceable(bool bounceable) {
    m_tableView->setBounceable(bounceable);
}
