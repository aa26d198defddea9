// The table widget: the owner's process callback builds only the cells in view, refills
// reused cells, and per-index sizes reach both the layout and the cells.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/TableViewCell.h"
#include "kit/xalUITableView.h"
#include "tests/kit/KitWorld.h"

namespace {

// A view of 700 over rows of 145 holds 4.8 rows, so a list of 20 always has rows out of view and a
// list of 3 fits whole.
const engine::Size kView(720, 700);
const engine::Size kCell(720, 145);

class TableViewTest : public KitWorld {
protected:
    // An owner as the screens write one: build a cell with a label when none is offered,
    // else refill the offered one.
    xalUITableView* makeTable(int count) {
        // Stored in the member before anything is loaded, because the process callback below
        // reaches the table through it.
        table = xalUITableView::create(kView, kCell, true);
        table->setPosition(360, 640);
        scene->addChild(table);
        table->setCellProcessCallback(engine::CallFuncN::create([this](engine::Node* cell) {
            EXPECT_EQ(cell, table->getCurrentCell());
            const int idx = table->getProcessingIndex();
            processed.push_back(idx);
            engine::TableViewCell* target = table->getCurrentCell();
            // Null means no used cell was on offer. A new one gets a label with a fixed name, by
            // which later refills and textOf find it.
            if (!target) {
                target = table->addCell();
                ++created;
                auto* label = engine::Label::createWithSystemFont("", "fonts/arial.ttf", 20);
                label->setName("text");
                target->addChild(label);
            } else {
                ++reused;
            }
            // Runs for new and reused cells alike; without it a reused cell would go on showing
            // the number of its former row.
            target->getChildByName<engine::Label*>("text")->setString(std::to_string(idx));
        }));
        // The count must be set before the reload, since the reload is what asks for cells and
        // fires the callback.
        table->setCellCount(count);
        table->reloadData();
        return table;
    }

    std::string textOf(long idx) const {
        engine::TableViewCell* cell = table->getTableView()->cellAtIndex(idx);
        // An index with no cell gives a text that matches no number, so a comparison fails with a
        // readable message instead of following a null pointer.
        if (!cell) return "<none>";
        return cell->getChildByName<engine::Label*>("text")->getString();
    }

    xalUITableView* table = nullptr;
    std::vector<int> processed;
    int created = 0;
    int reused = 0;
};

TEST_F(TableViewTest, ProcessesOnlyTheCellsInView) {
    makeTable(20);
    const std::vector<long> visible = table->getTableView()->getVisibleIndices();
    ASSERT_FALSE(visible.empty());
    EXPECT_LT(visible.size(), 20u);
    // Comparing whole lists proves that each visible row was processed once, in order, and that no
    // hidden row was.
    EXPECT_EQ(processed, std::vector<int>(visible.begin(), visible.end()));
    for (long idx : visible) EXPECT_EQ(textOf(idx), std::to_string(idx));
    EXPECT_EQ(table->getContentSize(), kView);
    EXPECT_EQ(table->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(TableViewTest, EmptyTableNeverAsksForCells) {
    makeTable(0);
    EXPECT_TRUE(processed.empty());
    EXPECT_TRUE(table->getTableView()->getVisibleIndices().empty());
}

TEST_F(TableViewTest, ScrollingReusesCells) {
    makeTable(20);
    // The number of cells built for the first screen is the yardstick for reuse further down.
    const int firstBuild = created;
    engine::TableView* view = table->getTableView();
    // Walk down the list a row at a time to its end.
    for (float y = view->minContainerOffset().y; y <= view->maxContainerOffset().y; y += kCell.height) {
        view->setContentOffset(engine::Vec2(0, y));
    }
    // The travel is 20 * 145 - 700 = 2200, and 15 whole steps cover 2175, so the loop stops short
    // of the end and the last offset is set by hand.
    view->setContentOffset(view->maxContainerOffset());
    const std::vector<long> visible = view->getVisibleIndices();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.back(), 19);
    for (long idx : visible) EXPECT_EQ(textOf(idx), std::to_string(idx));
    EXPECT_GT(reused, 0);
    // One more cell than on the first screen is allowed, because between two stops a row can be
    // cut at both the top and the bottom edge.
    EXPECT_LE(created, firstBuild + 1) << "cells leaving the view are reused";
    const std::set<int> seen(processed.begin(), processed.end());
    // The set drops repeats, so 20 entries mean that no row was skipped on the way down.
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(TableViewTest, PerIndexSizesReachLayoutAndCells) {
    table = xalUITableView::create(kView, kCell, true);
    scene->addChild(table);
    table->setTabelViewNonFixCellSizeCallback(
        [](engine::TableView*, long idx) { return engine::Size(720, 100 + 10 * idx); });
    std::vector<int> sizeTags;
    // A CallFunc carries no argument, so the index is read from the tag of the callback object
    // itself.
    table->setCellSizeCallback(engine::CallFunc::create([&sizeTags, this]() {
        sizeTags.push_back(table->getCellSizeCallback()->getTag());
    }));
    table->setCellProcessCallback(engine::CallFuncN::create([this](engine::Node*) {
        // A cell is added just when none is offered; these cells have no label, so textOf cannot
        // be used in this test.
        if (!table->getCurrentCell()) table->addCell();
    }));
    table->setCellCount(6);
    table->reloadData();

    engine::TableView* view = table->getTableView();
    // The container is as high as all six rows together, 750, and not 6 * 145 = 870 as the fixed
    // cell size would give.
    EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().height, 100 + 110 + 120 + 130 + 140 + 150);
    for (long idx : view->getVisibleIndices()) {
        SCOPED_TRACE(idx);
        EXPECT_EQ(view->cellAtIndex(idx)->getContentSize(), engine::Size(720, 100 + 10 * idx));
    }
    // Cell 1 sits right under cell 0 (100 high) at the top of the list.
    const float top = view->getContainer()->getContentSize().height;
    // Positions count upwards from the bottom of the container: cell 0 lies at 750 - 100 = 650 and
    // cell 1 at 650 - 110 = 540.
    EXPECT_FLOAT_EQ(view->cellAtIndex(0)->getPositionY(), top - 100);
    EXPECT_FLOAT_EQ(view->cellAtIndex(1)->getPositionY(), top - 210);
    EXPECT_NE(std::find(sizeTags.begin(), sizeTags.end(), 5), sizeTags.end())
        << "the size callback is told the index in its tag";
}

TEST_F(TableViewTest, UpdateAndRefresh) {
    makeTable(3);
    processed.clear();
    // With three rows the valid indices are 0 to 2, so 3 is one past the end and -1 is below the
    // start; both are ignored.
    table->updateCellAtIndex(3);
    table->updateCellAtIndex(-1);
    EXPECT_TRUE(processed.empty());
    table->updateCellAtIndex(1);
    EXPECT_EQ(processed, std::vector<int>{1});

    processed.clear();
    const int builtBefore = created;
    table->refreshTable();
    // Three rows take 435 of the 700 in view, so a refresh goes through all of them.
    EXPECT_EQ(processed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(created, builtBefore) << "refresh refills the cells in use";

    int shown = 0;
    table->setCellShowCallback(engine::CallFuncN::create([&shown](engine::Node* cell) {
        EXPECT_NE(cell, nullptr);
        ++shown;
    }));
    // Called directly; the show callback then runs once for each of the three cells on display.
    table->onShowTable();
    EXPECT_EQ(shown, 3);
}

TEST_F(TableViewTest, TapReportsTheCell) {
    makeTable(10);
    std::vector<long> touched;
    table->setCellTouchCallback(engine::CallFuncN::create([&touched, this](engine::Node* cell) {
        // The touched cell and index must already be set when the callback runs, as owners read
        // them from inside it.
        EXPECT_EQ(cell, table->getTouchedCell());
        touched.push_back(table->getTouchedIndex());
    }));
    // The view spans y 290 to 990 on screen; the cells fill it from the top.
    tap(engine::Vec2(360, 990 - kCell.height * 0.5f));
    // 2.5 rows below the top edge is y 627.5, the middle of the third row, hence index 2; the tap
    // before it hit the middle of row 0.
    tap(engine::Vec2(360, 990 - kCell.height * 2.5f));
    EXPECT_EQ(touched, (std::vector<long>{0, 2}));
}

TEST_F(TableViewTest, CallbackSettersRetainAndRelease) {
    table = xalUITableView::create(kView, kCell, true);
    // The reference held here keeps the object alive after the table lets go, so its count can
    // still be read at the end.
    engine::RefPtr<engine::CallFunc> first(engine::CallFunc::create([] {}));
    const unsigned int base = first->getReferenceCount();
    table->setCellTouchCallback(first.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    // Setting the same object again must leave the count unchanged. A setter that released before
    // it retained could destroy an object that nobody else held.
    table->setCellTouchCallback(first.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    table->setCellTouchCallback(engine::CallFunc::create([] {}));
    EXPECT_EQ(first->getReferenceCount(), base);
}

}  // namespace
