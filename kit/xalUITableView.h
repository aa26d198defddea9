#pragma once
// A table view that is its own data source and delegate and hands the work on each cell to
// its owner through call-function callbacks: the owner sets a cell count and a cell-process
// callback, and builds or refills the current cell when that callback runs.
#include <functional>

#include "engine/Node.h"
#include "engine/TableView.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"

namespace engine {
class CallFunc;
}  // namespace engine

class xalUITableView : public engine::Node,
                       public engine::TableViewDelegate,
                       public engine::TableViewDataSource {
public:
    using CellSizeFunc = std::function<engine::Size(engine::TableView*, long)>;

    static xalUITableView* create(const engine::Size& viewSize, const engine::Size& cellSize,
                                  bool vertical);

    // The engine table's questions and reports.
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long idx) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long idx) override;
    long numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    // Each setter retains the new action and releases the old one. A node-taking call-function
    // gets the cell concerned.
    virtual engine::CallFunc* getCellTouchCallback() const { return m_cellTouchCallback; }
    virtual void setCellTouchCallback(engine::CallFunc* callback);
    virtual engine::CallFunc* getCellProcessCallback() const { return m_cellProcessCallback; }
    virtual void setCellProcessCallback(engine::CallFunc* callback);
    virtual engine::CallFunc* getCellSizeCallback() const { return m_cellSizeCallback; }
    virtual void setCellSizeCallback(engine::CallFunc* callback);
    virtual engine::CallFunc* getCellShowCallback() const { return m_cellShowCallback; }
    virtual void setCellShowCallback(engine::CallFunc* callback);
    virtual engine::Vec2 getOriginContentOffset() const { return m_originContentOffset; }
    virtual void setOriginContentOffset(const engine::Vec2& offset) { m_originContentOffset = offset; }

    // The owner sets the count before reloading.
    void setCellCount(int count) { m_cellCount = count; }
    int getCellCount() const { return m_cellCount; }
    // The index of the cell being processed.
    int getProcessingIndex() const { return m_processingIndex; }
    engine::TableViewCell* getTouchedCell() const { return m_touchedCell; }
    long getTouchedIndex() const { return m_touchedIndex; }

    void reloadData();
    // Only below the cell count.
    void updateCellAtIndex(int idx);
    engine::TableView* getTableView() const { return m_tableView; }
    engine::TableViewCell* getCurrentCell() const { return m_currentCell; }
    // A new cell for the processing index, sized, made the current cell; the table takes it
    // when the process callback returns.
    engine::TableViewCell* addCell();
    // Per-index cell sizes in place of the fixed one (the name is kept as the screens use it).
    void setTabelViewNonFixCellSizeCallback(const CellSizeFunc& callback) { m_sizeForIndex = callback; }
    // Runs the process callback, or the show callback, again on every cell in use.
    void refreshTable();
    void onShowTable();

    void setDirection(engine::ScrollView::Direction direction);
    void setBounceable(bool bounceable);

protected:
    xalUITableView() = default;
    ~xalUITableView() override;
    bool initWithSizes(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);

private:
    void runOnCell(engine::CallFunc* callback, engine::TableViewCell* cell);
    void runOnCellsInUse(engine::CallFunc* callback);
    static void replaceCallback(engine::CallFunc*& slot, engine::CallFunc* callback);

    engine::CallFunc* m_cellTouchCallback = nullptr;
    engine::CallFunc* m_cellProcessCallback = nullptr;
    engine::CallFunc* m_cellSizeCallback = nullptr;
    engine::CallFunc* m_cellShowCallback = nullptr;
    int m_cellCount = 0;
    int m_processingIndex = 0;
    engine::Size m_fixedCellSize;
    engine::Size m_viewSize;
    engine::TableViewCell* m_touchedCell = nullptr;
    long m_touchedIndex = 0;
    engine::Vec2 m_originContentOffset;
    engine::TableView* m_tableView = nullptr;
    engine::TableViewCell* m_currentCell = nullptr;
    CellSizeFunc m_sizeForIndex;
};
