// The gallery page: the grid in both orders and its row heights, locked cells and their tips,
// selection and its detail panel, the arrows, the red dots of new unlocks and the sort button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubPageWorld.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "profile/GalleryLayer.h"
#include "profile/GallerySelection.h"
#include "stats/GalleryModel.h"

namespace {

// Opens the gallery with a selection object that the fixture owns, then checks the grid cells, the
// detail panel and the tips through the node tree. The selection is handed to each page opened, so
// it carries the chosen character from one page to the next; replacing it stands for a new profile
// page. Cells carry the character id as their tag, and the arrow helper needs a panel, so a test
// must select an unlocked cell first.
class GalleryPage : public SubPageWorld {
protected:
    void SetUp() override {
        SubPageWorld::SetUp();
        selection = GallerySelection::create();
    }
    void TearDown() override {
        // Released before the base class takes its world down, in the reverse order of SetUp().
        selection.reset();
        SubPageWorld::TearDown();
    }
    GalleryLayer* open() {
        GalleryLayer* page = GalleryLayer::open(selection.get());
        advanceFrames(1);
        return page;
    }
    engine::Node* grid() const { return container(GalleryLayer::kLayerName, GalleryLayer::kScrollName); }
    MySprite* cell(int id) const { return grid() ? dynamic_cast<MySprite*>(grid()->getChildByTag(id)) : nullptr; }
    // Lists the ids in child order, not by position; the placement test checks the positions
    // separately against this order.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (engine::Node* c : grid()->getChildren()) out.push_back(c->getTag());
        return out;
    }
    std::string cellLabel(int id) const {
        for (engine::Node* child : cell(id)->getChildren()) {
            // The label is not a direct child of the cell but sits one level deeper, under a child
            // whose name is not known here, so each child is asked for it. A cell without a name
            // tag falls through to "<no tag>".
            if (auto* label = dynamic_cast<engine::Label*>(child->getChildByName(GalleryLayer::kCellLabelName))) {
                return label->getString();
            }
        }
        return "<no tag>";
    }
    std::string frameOf(int id) const { return cell(id)->getResourceName(); }
    // Null until an unlocked character has been selected.
    engine::Node* panel() const { return findNode(std::string(GalleryLayer::kLayerName) + "/" + GalleryLayer::kStateName); }
    std::string panelLabel() const {
        return labelText(std::string(GalleryLayer::kLayerName) + "/mGalleryStateBg/mGalleryDi/mGalleryLabel");
    }
    void arrow(const char* name) {
        tapAndSettle(panel()->getChildByName(name));
    }

    engine::RefPtr<GallerySelection> selection;
};

TEST_F(GalleryPage, RowPassesAndContentHeights) {
    struct Case {
        int entries;
        int passes;
        float height;
    };
    // Passes are the number of rows of three, rounded up, plus one; the height is 250 for each
    // pass plus 125. Seven entries fill three rows, so 4 passes and 4 * 250 + 125 = 1125. An empty
    // grid still has one pass and a height of 375.
    for (const Case& c : {Case{0, 1, 375}, Case{3, 2, 625}, Case{4, 3, 875}, Case{6, 3, 875}, Case{7, 4, 1125}}) {
        EXPECT_EQ(GalleryLayer::rowPasses(c.entries), c.passes) << c.entries;
        EXPECT_EQ(GalleryLayer::contentHeight(c.entries), c.height) << c.entries;
    }
}

TEST_F(GalleryPage, BothOrdersPlaceTheCellsFromTheTop) {
    struct Case {
        const char* word;
        std::vector<int> ids;
    };
    // Ownership leaves out the unlock value 2; table order lists it, drawn locked.
    for (const Case& c : {Case{"Ownership", {2, 4, 1, 3}}, Case{"default", {1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(c.word);
        info()->setSortGalleryStr(c.word);
        open();
        ASSERT_EQ(ids(), c.ids);
        const float centre = 360;
        // Three columns lie 230 apart around the centre and the rows 250 apart. The fourth entry
        // starts the second row at (130, 475): that is id 3 in Ownership order and id 4 in table
        // order.
        const std::vector<engine::Vec2> places = {{centre - 230, 725}, {centre, 725}, {centre + 230, 725},
                                                  {centre - 230, 475}, {centre, 475}};
        for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(cell(c.ids[i])->getPosition(), places[i]) << i;
        // Four and five entries both need two rows, hence 3 passes and the same height.
        EXPECT_EQ(grid()->getContentSize().height, 875);
    }
    // The page left open by the loop is the one in table order, the only order that lists id 5.
    EXPECT_EQ(cellLabel(5), "???");
    EXPECT_EQ(cell(5)->getChildByName(GalleryLayer::kCellPictureName)->getColor(), engine::Color3B(14, 14, 14));
    EXPECT_EQ(cell(2)->getChildByName(GalleryLayer::kCellPictureName)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(cellLabel(2), "Koda");
    EXPECT_EQ(cellLabel(1), "???");
    EXPECT_EQ(cellLabel(3), "<no tag>");
    // Two unlocked characters out of all five in the table, whatever the sort order lists.
    EXPECT_EQ(labelText(std::string(GalleryLayer::kLayerName) + "/mTitleNode/mTitleCount"), "(2 / 5)");
}

TEST_F(GalleryPage, LockedCellsTellTheirTipAndUnlockedOnesShowTheirDetails) {
    open();
    tapAndSettle(cell(1));
    EXPECT_TRUE(hasText(scene, "Play Mira's songs to unlock"));
    tapAndSettle(cell(3));
    // Character 3 has an empty name, and the tip puts it in as it is.
    EXPECT_TRUE(hasText(scene, "Play 's songs to unlock"));
    EXPECT_EQ(panel(), nullptr);
    // Taps on locked cells only show the tip: the selection keeps its value for none, -1, and no
    // panel appears.
    EXPECT_EQ(selection->getSelectGalleryId(), -1);

    tapAndSettle(cell(2));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panelLabel(), "Koda");
    EXPECT_EQ(labelText(std::string(GalleryLayer::kLayerName) + "/mGalleryStateBg/mGalleryText"), "Koda builds lanterns.");
    EXPECT_EQ(frameOf(2), GalleryLayer::kSelectedFramePicture);
    tapAndSettle(cell(4));
    EXPECT_EQ(panelLabel(), "Juno");
    // Selecting another cell has to give the former one its plain frame back, so that only one
    // looks selected.
    EXPECT_EQ(frameOf(2), GalleryLayer::kFramePicture);
    EXPECT_EQ(frameOf(4), GalleryLayer::kSelectedFramePicture);
    EXPECT_EQ(selection->getSelectGalleryId(), 4);
}

TEST_F(GalleryPage, ArrowsStepThroughTheGridAndStopAtLockedCellsAndEnds) {
    open();  // Ownership: Koda, Juno, then the locked Mira and the unnamed one
    tapAndSettle(cell(2));
    // Koda is the first in the grid, so there is nothing before it and the panel stays.
    arrow(GalleryLayer::kPreviousName);
    EXPECT_EQ(panelLabel(), "Koda");
    arrow(GalleryLayer::kNextName);
    EXPECT_EQ(panelLabel(), "Juno");
    // The next cell is locked. Its tip appears, while the panel and the selection stay on Juno.
    arrow(GalleryLayer::kNextName);
    EXPECT_TRUE(hasText(scene, "Play Mira's songs to unlock"));
    EXPECT_EQ(panelLabel(), "Juno");
    EXPECT_EQ(selection->getSelectGalleryId(), 4);
}

TEST_F(GalleryPage, TheSelectionSurvivesReopeningAndSortingButNotANewProfilePage) {
    open();
    tapAndSettle(cell(4));
    // The new page gets the same selection object and shows the panel and the frame without a tap.
    open();
    EXPECT_EQ(panelLabel(), "Juno");
    EXPECT_EQ(frameOf(4), GalleryLayer::kSelectedFramePicture);

    const std::string sort = std::string(GalleryLayer::kLayerName) + "/mSortBtn";
    // Sorting changes the neighbours but not the selection. Juno moves from position 2 to position
    // 4, so the previous arrow now meets the locked id 3 and no longer Koda.
    tapAndSettle(findNode(sort));
    EXPECT_EQ(info()->getSortGalleryStr(), "default");
    EXPECT_EQ(labelText(sort + "/mSortLabel"), "sort by default");
    EXPECT_EQ(panelLabel(), "Juno");
    arrow(GalleryLayer::kPreviousName);  // position 3 in table order: the unnamed locked one
    EXPECT_TRUE(hasText(scene, "Play 's songs to unlock"));
    tapAndSettle(findNode(sort));
    EXPECT_EQ(info()->getSortGalleryStr(), "Ownership");

    // A fresh selection has nothing chosen, so the page opens without a panel.
    selection = GallerySelection::create();
    open();
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(GalleryPage, ANewUnlockShowsItsRedDotOnceAndOpeningClearsTheCount) {
    // The flag must be stored before start(), which counts the new unlocks.
    store()->setBoolForKey("mGalleryModelRed_2", true);
    start();
    ASSERT_EQ(info()->getCurRedGalleryNum(), 1);
    engine::Node* profile = engine::Node::create();
    profile->setName("mUserDialog");
    scene->addChild(profile);
    int* posts = countPosts("onUpdateRed");

    open();
    EXPECT_EQ(info()->getCurRedGalleryNum(), 0);
    EXPECT_EQ(*posts, 1);
    // Opening clears the count and the stored flag, but the dot stays visible on this page until
    // its cell is tapped.
    EXPECT_NE(cell(2)->getChildByName(GalleryLayer::kRedDotName), nullptr);
    EXPECT_EQ(cell(4)->getChildByName(GalleryLayer::kRedDotName), nullptr);
    // The default is true, so this holds only if false was really stored; a missing key would
    // fail.
    EXPECT_FALSE(store()->getBoolForKey("mGalleryModelRed_2", true));
    tapAndSettle(cell(2));
    // The tap hides the dot but keeps its node, whereas a page opened later does not create one.
    EXPECT_FALSE(cell(2)->getChildByName(GalleryLayer::kRedDotName)->isVisible());

    // The profile page goes while the gallery is open: the gallery goes on without it.
    scene->removeChild(profile);
    open();
    EXPECT_EQ(cell(2)->getChildByName(GalleryLayer::kRedDotName), nullptr);
    tapAndSettle(findNode(std::string(GalleryLayer::kLayerName) + "/mCloseBtn"));
    EXPECT_EQ(scene->getChildByName(GalleryLayer::kLayerName), nullptr);
}

}  // namespace
