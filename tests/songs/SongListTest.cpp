// What the song page lists: per tab and filter word, the featured song, the results page's
// order after a song, the "Get More Songs" row, and the list offset kept per tab.
#include <gtest/gtest.h>

#include "SongsWorld.h"
#include "engine/Log.h"
#include "state/models/TabModel.h"

namespace {

using Ids = std::vector<int>;

class SongListTest : public SongsWorld {
protected:
    // The page opens on a tab without songs, so no cell is built before the tab asked for.
    Ids tab(int index) {
        if (!page) {
            gd()->setSongType(8);
            page = openPage(true);
        }
        gd()->setSongType(index);
        page->initLevelItems();
        return ids(page->getItems());
    }
    SongLayer* page = nullptr;
};

TEST_F(SongListTest, EachTabListsTheSongsOfItsWordsInTableOrder) {
    gd()->setIsFirstSong(true);  // past the guide song, so "All" is not led by it
    struct Case {
        int tab;
        Ids songs;
    };
    const Case cases[] = {
        {1, {1001, 1008, 1009}},                          // My: owned
        {2, {1002, 1008}},                                // Hot: SongIsHot 0, not 1
        {3, {1003, 1008}},                                // New
        {4, {1001, 1004, 1006, 1009, 1010}},              // Easy
        {5, {1002, 1007, 1008}},                          // Normal
        {6, {1003}},                                      // Hard
        {7, {1001, 1002, 1003, 1008, 1009, 1010}},        // two heroes mixed in table order
        {8, {}},                                          // a word that matches nothing
        {9, {}},                                          // no word
        {10, {1003, 1008, 1010}},                         // one hero
    };
    for (const Case& c : cases) EXPECT_EQ(tab(c.tab), c.songs) << "tab " << c.tab;
}

TEST_F(SongListTest, AllIsLedByTheGuideSongUntilACellWasBuiltThenByTheNextTopSong) {
    const Ids rest = {1001, 1002, 1003, 1004, 1006, 1007, 1008, 1010};
    Ids guideFirst = {1009};
    guideFirst.insert(guideFirst.end(), rest.begin(), rest.end());
    EXPECT_EQ(tab(0), guideFirst);
    EXPECT_EQ(page->getFeaturedSongId(), 1009);
    EXPECT_TRUE(gd()->getIsFirstSong()) << "building the first cell ends the guide song's lead";

    // Each rebuild takes the next top song that is still locked (1008 is owned).
    page->initLevelItems();
    EXPECT_EQ(ids(page->getItems()), (Ids{1003, 1001, 1002, 1004, 1006, 1007, 1008, 1009, 1010}));
    page->initLevelItems();
    EXPECT_EQ(ids(page->getItems()), (Ids{1006, 1001, 1002, 1003, 1004, 1007, 1008, 1009, 1010}));
    EXPECT_EQ(page->getFeaturedSongId(), 1006);
}

TEST_F(SongListTest, AFeaturedSongMissingFromTheTableLeavesNoGap) {
    // No top song qualifies once all are owned: the list is plain table order.
    gd()->setIsFirstSong(true);
    for (int id : {1003, 1006}) gd()->getSongByID(id)->setSongIsUnlock(0);
    const Ids plain = {1001, 1002, 1003, 1004, 1006, 1007, 1008, 1009, 1010};
    EXPECT_EQ(tab(0), plain);

    // The guide song leads only when the table has it.
    SongModel* guide = gd()->getSongByID(1009);
    guide->setSongIsUnlock(2);
    gd()->setIsFirstSong(false);
    EXPECT_EQ(tab(0), (Ids{1001, 1002, 1003, 1004, 1006, 1007, 1008, 1010}));
}

TEST_F(SongListTest, TheResultsPageOffersLockedSongsByHeroThenOwnedSongs) {
    gd()->setIsFirstSong(true);
    gd()->setCurSong(1001);  // hero A, related heroes B then D
    page = openPage(false);
    // Locked songs of A, of B, of D, of everyone else, then owned ones; never the played
    // song, the video song or the never-listed one.
    EXPECT_EQ(ids(page->getItems()), (Ids{1002, 1003, 1010, 1007, 1006, 1008, 1009}));
    EXPECT_EQ(gd()->getOverListFirstSong(), gd()->getSongByID(1002));
    EXPECT_EQ(page->getFeaturedSongId(), 1002) << "the first row carries the border";
    EXPECT_EQ(page->rowCount(), 7) << "no \"Get More Songs\" row here";
}

TEST_F(SongListTest, TheResultsPageLeadsWithTheGuideSongEvenAfterPlayingIt) {
    gd()->setCurSong(1009);
    gd()->setIsFirstSong(true);
    gd()->setGuideSong(true);
    page = openPage(false);
    EXPECT_FALSE(gd()->getGuideSong()) << "the page consumes the guide flag";
    EXPECT_EQ(ids(page->getItems()), (Ids{1009, 1002, 1003, 1006, 1007, 1010, 1001, 1008}));

    // A played song no table has: every locked song, then the owned ones.
    gd()->setCurSong(4242);
    clearLog();
    page->initLevelItems();
    EXPECT_EQ(ids(page->getItems()), (Ids{1002, 1003, 1006, 1007, 1010, 1001, 1008, 1009}));
    EXPECT_TRUE(logContains("4242"));
}

TEST_F(SongListTest, TheFirstTabEndsWithGetMoreSongsOutsideReviewMode) {
    gd()->setIsFirstSong(true);
    page = openPage(true);
    EXPECT_EQ(gd()->getSongType(), 1) << "the page never opens on the first tab";
    EXPECT_EQ(page->rowCount(), page->getItemCount());
    gd()->setSongType(0);
    page->initLevelItems();
    ASSERT_EQ(page->rowCount(), page->getItemCount() + 1);
    page->getTable()->getTableView()->setContentOffset(engine::Vec2(0, 0));
    ASSERT_EQ(visibleRows(page).back(), 0) << "the last row";

    int* shop = countPosts("addShopLayer");
    engine::Node* more = nullptr;
    for (long i : page->getTable()->getTableView()->getVisibleIndices()) {
        engine::Node* content = page->getTable()->getTableView()->cellAtIndex(i)->getChildByName("content");
        if (content && content->getChildByName("bg1")) more = content->getChildByName("bg1");
    }
    ASSERT_NE(more, nullptr);
    dynamic_cast<MySprite*>(more)->activate();
    advanceFrames(2);
    EXPECT_EQ(*shop, 1);
    EXPECT_EQ(gd()->shopTarget, 3) << "the shop opens its songs section";

    gd()->setIsGoogleSH(true);
    page->initLevelItems();
    EXPECT_EQ(page->rowCount(), page->getItemCount()) << "review mode offers no more songs";
}

TEST_F(SongListTest, TheArrowsStopAtTheEndsAndATapEndingADragDoesNotSwitch) {
    gd()->setIsFirstSong(true);
    page = openPage(true);
    engine::Node* row = findNode(page, "clipNode/mSongsTypeNode/mSongBtnNode");
    ASSERT_NE(row, nullptr);
    auto* left = findNode(page, "clipNode/mSongsTypeNode/mLeftBtn");
    auto* right = findNode(page, "clipNode/mSongsTypeNode/mRightBtn");
    page->onChangeSongs(left);
    EXPECT_EQ(gd()->getSongType(), 0);
    page->onChangeSongs(left);
    EXPECT_EQ(gd()->getSongType(), 0) << "no tab before the first";
    gd()->setSongType(10);
    page->onChangeSongs(right);
    EXPECT_EQ(gd()->getSongType(), 10) << "no tab after the last";

    page->onChangeSongs(row->getChildByName("Hot"));
    EXPECT_EQ(gd()->getSongType(), 2);
    EXPECT_EQ(ids(page->getItems()), (Ids{1002, 1008}));

    // A drag of the tab row longer than 50 swallows the tap that ends it.
    engine::Node* back = findNode(page, "clipNode/mSongsTypeNode");
    press(centreOf(back));
    moveTo(centreOf(back) + engine::Vec2(-80, 0));
    release();
    page->onChangeSongs(row->getChildByName("My"));
    EXPECT_EQ(gd()->getSongType(), 2);
    page->onChangeSongs(row->getChildByName("My"));
    EXPECT_EQ(gd()->getSongType(), 1) << "the next tap switches";

    // A name no tab has only clicks.
    gd()->setCurTabName("Nowhere");
    page->onClickSongBtn(nullptr);
    EXPECT_EQ(gd()->getSongType(), 1);
    EXPECT_EQ(gd()->getCurTabName(), "");
    gd()->setCurTabName("Hard");
    page->onClickSongBtn(nullptr);
    EXPECT_EQ(gd()->getSongType(), 6) << "another page asked for a tab by name";
}

TEST_F(SongListTest, ATabReturnedToOpensWhereItWasLeftUnlessTheListGotShorter) {
    gd()->setIsFirstSong(true);
    page = openPage(true);
    engine::TableView* view = page->getTable()->getTableView();
    engine::Node* row = findNode(page, "clipNode/mSongsTypeNode/mSongBtnNode");
    page->onChangeSongs(row->getChildByName("AandB"));  // six songs: 1020 high, taller than the list
    const float topOffset = view->getContentOffset().y;
    view->setContentOffset(engine::Vec2(0, topOffset + 20));
    page->onChangeSongs(row->getChildByName("Hard"));
    page->onChangeSongs(row->getChildByName("AandB"));
    EXPECT_FLOAT_EQ(view->getContentOffset().y, topOffset + 20);

    // The list is shorter than its saved offset allows: it opens at its top.
    page->onChangeSongs(row->getChildByName("Hard"));
    gd()->songListScrollOffsets[7] = -3000.0f;
    page->onChangeSongs(row->getChildByName("AandB"));
    EXPECT_FLOAT_EQ(view->getContentOffset().y, topOffset);

    // Leaving the page keeps the current tab's offset and the tab row's place.
    page->removeFromParent();
    EXPECT_FLOAT_EQ(gd()->songListScrollOffsets[7], topOffset);
    EXPECT_NE(gd()->songListOwnOffset, SongLayer::kNoOffset);
}

TEST_F(SongListTest, TabsBeyondTheSavedOffsetsHaveNone) {
    // A tab table of 150 tabs, as a content update may bring.
    std::string tabs = "index,name,icon,words\n";
    for (int i = 0; i < 150; ++i) tabs += std::to_string(i) + ",T" + std::to_string(i) + ",,A\n";
    writeWritable("resources/data/tablist.csv", tabs);
    gd()->setIsHotUpdate(true);
    gd()->addSongList();
    ASSERT_EQ(gd()->getTabModelCount(), 150);

    SongLayer* home = openPage(true);
    engine::TableView* view = home->getTable()->getTableView();
    for (float& offset : gd()->songListScrollOffsets) offset = 0.0f;
    engine::Node* row = findNode(home, "clipNode/mSongsTypeNode/mSongBtnNode");
    home->onChangeSongs(row->getChildByName("T140"));
    const float top = view->getContentOffset().y;
    view->setContentOffset(engine::Vec2(0, top + 10));
    home->onChangeSongs(row->getChildByName("T120"));
    EXPECT_EQ(gd()->getSongType(), 120);
    EXPECT_EQ(ids(home->getItems()).size(), 3u);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top) << "no saved offset to read";
    gd()->setSongType(145);
    home->removeFromParent();
    for (int i = 2; i < GameData::kSongListPageSlots; ++i) {
        EXPECT_EQ(gd()->songListScrollOffsets[i], 0.0f) << "slot " << i << ": nothing written for tabs past the room";
    }
}

TEST_F(SongListTest, EmptyTabAndTopSongTablesShowWhatTheyCan) {
    writeWritable("resources/data/tablist.csv", "index,name,icon,words\n");
    writeWritable("resources/data/topsong.csv", "index,song\n");
    gd()->setIsHotUpdate(true);
    gd()->addSongList();
    gd()->setIsFirstSong(true);
    clearLog();
    page = openPage(true);
    EXPECT_TRUE(logContains("the tab table is empty"));
    EXPECT_EQ(findNode(page, "clipNode/mSongsTypeNode/mSongBtnNode")->getChildrenCount(), 0u);
    EXPECT_EQ(page->getItemCount(), 0);
    EXPECT_EQ(page->rowCount(), 1) << "only \"Get More Songs\"";
}

TEST_F(SongListTest, ALanguageChangeRedrawsTheTabTitlesInTheirLooks) {
    gd()->setIsFirstSong(true);
    page = openPage(true);
    engine::Node* my = findNode(page, "clipNode/mSongsTypeNode/mSongBtnNode/My");
    engine::Node* hot = findNode(page, "clipNode/mSongsTypeNode/mSongBtnNode/Hot");
    engine::NotificationCenter::getInstance()->postNotification("notify_language");
    ASSERT_NE(my->getChildByName("Title"), nullptr);
    EXPECT_EQ(my->getChildByName("Title1")->getColor(), engine::Color3B(255, 255, 255)) << "the open tab";
    EXPECT_EQ(hot->getChildByName("Title1")->getColor(), engine::Color3B(88, 88, 144));
    EXPECT_EQ(my->getChildByName("Title")->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(findNode(page, "clipNode/mSongsTypeNode/mSongBtnNode/Heroes/mIcon")->getColor(), engine::Color3B(88, 88, 144));
}

}  // namespace
