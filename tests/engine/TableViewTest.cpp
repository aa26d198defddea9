/*
 * Checks which rows a table view builds, where it puts them, when it recycles their cells and what
 * it reports. One Rows object is both data source and delegate: it answers the table's questions
 * and logs them, along with taps and scrolling. A test sets up the rows, loads or scrolls the
 * table and compares the logs, clearing `asked` first when only the latest step matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/Scene.h"
#include "engine/TableView.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// A list of `count` rows of 300 x 100 unless `sizes` says otherwise; records what it is asked.
struct Rows : TableViewDataSource, TableViewDelegate {
    Size cellSizeForTable(TableView*) override { return Size(300, 100); }
    // Falls back to the fixed size for a row missing from `sizes`, so a test lists only the odd
    // rows.
    Size tableCellSizeForIndex(TableView* table, long idx) override {
        auto it = sizes.find(idx);
        return it != sizes.end() ? it->second : cellSizeForTable(table);
    }
    long numberOfCellsInTableView(TableView*) override { return count; }
    // Takes a recycled cell first and creates one only when the queue is empty, so `created`
    // counts distinct cells while `asked` counts requests. The name is set every time because a
    // recycled cell was named for another row.
    TableViewCell* tableCellAtIndex(TableView* table, long idx) override {
        asked.push_back(idx);
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        cell->setName("row" + std::to_string(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }

    long count = 50;
    std::map<long, Size> sizes;
    std::vector<long> asked;
    std::vector<long> touched;
    int created = 0;
    int scrolled = 0;
};

// A 300 x 250 table at (0, 100) on the scene.
class TableViewTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    // Reloads once itself, so `rows` must be set up before the call; `asked` then already holds
    // the rows of the first view.
    TableView* makeTable() {
        TableView* table = TableView::create(&rows, Size(300, 250));
        table->setDelegate(&rows);
        table->setVerticalFillOrder(TableView::FillOrder::TOP_DOWN);
        table->setPosition(0, 100);
        scene->addChild(table);
        table->reloadData();
        return table;
    }

    // The offset that shows row 0 at the top: 50 rows of 100 give 250 - 5000 = -4750. Adding d to
    // it scrolls down by d.
    float topOffset(TableView* table) const { return 250.0f - table->getContainer()->getContentSize().height; }

    Scene* scene = nullptr;
    Rows rows;
};

TEST_F(TableViewTest, AsksOnlyForTheCellsInViewFilledFromTheTop) {
    TableView* table = makeTable();
    EXPECT_EQ(rows.asked, (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(table->getVisibleIndices(), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(300, 5000));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, topOffset(table)));
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    // Positions count from the content's bottom: row i lies at 5000 - 100 * (i + 1), so row 0 at
    // 4900 and row 2 at 4700.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 4900));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 4700));
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
}

TEST_F(TableViewTest, ScrollingReusesTheCellsThatLeftTheView) {
    TableView* table = makeTable();
    rows.asked.clear();
    // -4750 + 1000 = -3750 brings content y 3750 .. 4000 into view; row 12 spans 3700 .. 3800 and
    // is half visible.
    table->setContentOffset(Vec2(0, topOffset(table) + 1000));  // rows 10 .. 12 in view
    EXPECT_EQ(rows.asked, (std::vector<long>{10, 11, 12}));
    EXPECT_EQ(rows.created, 3) << "the three cells of the top were reused";
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    ASSERT_NE(table->cellAtIndex(11), nullptr);
    EXPECT_EQ(table->cellAtIndex(11)->getName(), "row11");
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 3u);
    EXPECT_EQ(table->dequeueCell(), nullptr) << "the queue was emptied by the data source";

    // Row 10 stays while any of it is in view; touching the edge is not enough.
    rows.asked.clear();
    // The view is now y 3670 .. 3920, which leaves 20 of row 10 (3900 .. 4000) and lets in row 13
    // (3600 .. 3700).
    table->setContentOffset(Vec2(0, topOffset(table) + 1080));
    EXPECT_EQ(rows.asked, (std::vector<long>{13}));
    EXPECT_EQ(table->getVisibleIndices(), (std::vector<long>{10, 11, 12, 13}));
    // The view's top is now 3900, exactly the lower edge of row 10.
    table->setContentOffset(Vec2(0, topOffset(table) + 1100));
    EXPECT_EQ(table->getVisibleIndices(), (std::vector<long>{11, 12, 13}));
}

TEST_F(TableViewTest, PerIndexSizesOverrideTheFixedSize) {
    rows.sizes = {{0, Size(300, 200)}, {1, Size(300, 50)}, {2, Size(300, 50)}};
    TableView* table = makeTable();
    EXPECT_EQ(table->getContainer()->getContentSize().height, 200.0f + 50 + 50 + 47 * 100);
    // Row 2 starts exactly at the view's bottom edge: touching is not in view.
    EXPECT_EQ(table->getVisibleIndices(), (std::vector<long>{0, 1}));
    float contentH = table->getContainer()->getContentSize().height;
    // Rows 0 and 1 take up 200 + 50, so row 1 begins 250 under the content's top.
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0, contentH - 250));
}

TEST_F(TableViewTest, ReloadGoesBackToTheTopAndAsksAgain) {
    TableView* table = makeTable();
    table->setContentOffset(Vec2(0, topOffset(table) + 2000));
    rows.count = 5;
    rows.asked.clear();
    table->reloadData();
    // topOffset follows the new content height: 250 - 500 = -250.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, topOffset(table)));
    EXPECT_EQ(table->getContainer()->getContentSize().height, 500.0f);
    EXPECT_EQ(rows.asked, (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(table->getNumberOfCells(), 5);

    rows.count = 0;
    rows.asked.clear();
    table->reloadData();
    EXPECT_TRUE(rows.asked.empty());
    EXPECT_TRUE(table->getVisibleIndices().empty());
}

TEST_F(TableViewTest, UpdateCellAsksAgainOnlyForACellInView) {
    TableView* table = makeTable();
    rows.asked.clear();
    table->updateCellAtIndex(1);
    // Row 20 exists but is out of view, and 50 and -1 lie outside 0 .. 49; all three calls must
    // ask for nothing.
    table->updateCellAtIndex(20);
    table->updateCellAtIndex(50);  // the cell count
    table->updateCellAtIndex(-1);
    EXPECT_EQ(rows.asked, (std::vector<long>{1}));
    EXPECT_EQ(table->getVisibleIndices(), (std::vector<long>{0, 1, 2}));
}

TEST_F(TableViewTest, TapsReachTheDelegateButDragsDoNot) {
    makeTable();
    // Row 1 spans y 150 .. 250 on the screen (the table stands at y 100, row 0 on top).
    tap(Vec2(150, 200));
    EXPECT_EQ(rows.touched, (std::vector<long>{1}));

    // Starts in row 0 (y 250 .. 350) and stops 3 short of the threshold, so the release still
    // counts as a tap.
    press(Vec2(150, 320));
    moveTo(Vec2(152, 320 - ScrollView::kDragThreshold + 3));  // a wobble, not a drag
    release();
    EXPECT_EQ(rows.touched, (std::vector<long>{1, 0}));

    press(Vec2(150, 200));
    moveTo(Vec2(150, 260));
    release();
    EXPECT_EQ(rows.touched, (std::vector<long>{1, 0})) << "a drag is no tap";
    EXPECT_GT(rows.scrolled, 0);

    tap(Vec2(150, 50));  // below the table
    EXPECT_EQ(rows.touched, (std::vector<long>{1, 0}));
}

}  // namespace
