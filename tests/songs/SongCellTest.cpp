// What a song cell shows: its buttons by unlock state, page and entry route, its prices, its
// marks, the featured border, and the guide song's pulsing start button.
#include <gtest/gtest.h>

#include "SongsWorld.h"
#include "engine/Label.h"

namespace {

// Reads the cells of a page tall enough to show the whole list, finding each by its song id.
class SongCellTest : public SongsWorld {
protected:
    // The page on the "All" tab, every song's row in view.
    SongLayer* allSongs(bool home) {
        // Set before the page opens, so the guide song neither leads the list nor pulses.
        gd()->setIsFirstSong(true);
        SongLayer* page = openPage(home, kTallTop, 0);
        // The home page does not open on tab 0, so the tab is chosen by hand and the list rebuilt.
        if (home) {
            gd()->setSongType(0);
            page->initLevelItems();
        }
        return page;
    }

    std::string label(SongLayer* page, int songId, const std::string& path) {
        auto* text = dynamic_cast<engine::Label*>(findNode(page->liveCellOf(songId), path));
        return text ? text->getString() : "<none>";
    }
};

TEST_F(SongCellTest, ButtonsFollowTheUnlockStateAndWhereThePageIs) {
    struct Case {
        int song;
        const char* home;
        const char* results;
        const char* onlyAd;
    };
    // Each text names the buttons that are visible, separated by blanks. The prices show up only
    // on the home page: the results page and the "only_ad" route leave just the video button on
    // locked songs.
    const Case cases[] = {
        {1001, "Start", "Start", "Start"},    // owned
        {1002, "Buy Video", "Video", "Video"},  // coins
        {1003, "Video Dia", "Video", "Video"},  // diamonds
        {1004, "Video", "Video", "Video"},      // video only
        {1010, "Video", "Video", "Video"},      // a coin song with price 0
    };
    SongLayer* home = allSongs(true);
    for (const Case& c : cases) EXPECT_EQ(shownButtons(home, c.song), c.home) << c.song;
    // The song just played is left out of the results list, so one is chosen that is not among the
    // cases.
    gd()->setCurSong(1008);
    SongLayer* results = openPage(false, kTallTop, 0);
    for (const Case& c : cases) {
        if (c.song == 1004) continue;  // never offered after a song
        EXPECT_EQ(shownButtons(results, c.song), c.results) << c.song;
    }
    gd()->setNewUserGo("only_ad");
    // The route changed after the cells were drawn; the reload makes them choose their buttons
    // again.
    home->onReloadData(nullptr);
    for (const Case& c : cases) EXPECT_EQ(shownButtons(home, c.song), c.onlyAd) << c.song;
}

TEST_F(SongCellTest, TheDiamondPriceIsDiscountedTowardZeroAndTheCoinPriceNever) {
    SongLayer* page = allSongs(true);
    EXPECT_EQ(label(page, 1003, "Dia/mDiaLabel"), "12") << "25 x 0.5";
    EXPECT_EQ(label(page, 1007, "Dia/mDiaLabel"), "40") << "a discount of 1 is none";
    EXPECT_EQ(label(page, 1002, "Buy/mBuyLabel"), "100");
    SongModel song;
    song.setSongUnlockNum(25);
    struct Case {
        float discount;
        int price;
    };
    // Only a discount between 0 and 1 changes the price: 25 x 0.99 = 24.75 becomes 24, while 0, 1,
    // a negative and a huge value all leave 25.
    for (const Case& c : {Case{0.0f, 25}, Case{1.0f, 25}, Case{0.5f, 12}, Case{0.99f, 24}, Case{-2.0f, 25},
                          Case{1e30f, 25}}) {
        song.setSongDiscount(c.discount);
        EXPECT_EQ(SongLayer::diamondPrice(&song), c.price) << c.discount;
    }
}

TEST_F(SongCellTest, MarksLockAndGradeShowTheSongsState) {
    // The ratings go into the models before the page builds the cells that display them.
    gd()->getSongByID(1001)->setSongRating(2);
    gd()->getSongByID(1001)->setSongStoryRating(3);
    SongLayer* page = allSongs(true);
    auto shown = [&](int song, const char* name) {
        engine::Node* node = page->liveCellOf(song)->getChildByName(name);
        return node && node->isVisible();
    };
    EXPECT_TRUE(shown(1008, "mNewSp")) << "new and hot: the new mark wins";
    EXPECT_FALSE(shown(1008, "mHotSp"));
    EXPECT_TRUE(shown(1002, "mHotSp"));
    EXPECT_FALSE(shown(1001, "mNewSp"));
    EXPECT_FALSE(shown(1001, "mHotSp"));
    // The lock is hidden through its opacity, so checking its visibility would not tell an owned
    // song from a locked one.
    EXPECT_EQ(page->liveCellOf(1001)->getChildByName("mSongLockImg")->getOpacity(), 0);
    EXPECT_EQ(page->liveCellOf(1002)->getChildByName("mSongLockImg")->getOpacity(), 255);
    EXPECT_TRUE(shown(1001, "mSongRating"));
    EXPECT_FALSE(shown(1002, "mSongRating")) << "no grade on a locked song";
}

TEST_F(SongCellTest, OnlyTheFeaturedSongCarriesTheBorder) {
    SongLayer* page = allSongs(true);
    ASSERT_EQ(page->getFeaturedSongId(), 1003);
    for (engine::Node* bg : page->liveCells()) {
        engine::Node* border = bg->getChildByName("mBgBorder");
        // The cell's song id is read from the tag of this button.
        const bool featured = bg->getChildByName("mShiTingtBtn")->getTag() == 1003;
        // A border that was never made and one that is hidden both count as no border.
        EXPECT_EQ(border != nullptr && border->isVisible(), featured);
    }
}

TEST_F(SongCellTest, OnlyTheFirstCellEverBuiltPulsesAndOnlyWhenItIsTheGuideSong) {
    // "All" before any cell: the guide song leads and its start button pulses.
    gd()->setSongType(8);
    // Tab 8 lists no songs, so opening the page builds no cell and the first one is still to come.
    SongLayer* page = openPage(true, kTallTop, 0);
    gd()->setSongType(0);
    page->initLevelItems();
    // Building the first cell sets the flag, which is why the rebuild below finds no pulsing
    // button even on the guide song.
    EXPECT_TRUE(gd()->getIsFirstSong());
    EXPECT_GT(button(page, 1009, "Start")->getNumberOfRunningActions(), 0);
    EXPECT_EQ(button(page, 1001, "Start")->getNumberOfRunningActions(), 0);
    page->initLevelItems();
    for (engine::Node* bg : page->liveCells()) EXPECT_EQ(bg->getChildByName("Start")->getNumberOfRunningActions(), 0);

    // A first cell that is not the guide song: nothing pulses.
    store()->setBoolForKey("isFirstSong", false);
    // This tab starts with song 1001 and has the guide song 1009 further down. The first cell uses
    // up the one chance, so 1009 does not pulse when its own cell follows.
    gd()->setSongType(1);
    page->initLevelItems();
    EXPECT_TRUE(gd()->getIsFirstSong());
    for (engine::Node* bg : page->liveCells()) EXPECT_EQ(bg->getChildByName("Start")->getNumberOfRunningActions(), 0);
}

}  // namespace
