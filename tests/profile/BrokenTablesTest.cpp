// Achievement and gallery tables with short rows and number cells that are not numbers: the
// pages show what the rows hold, the log gets one line a table, and no claim pays a broken
// amount.
#include <gtest/gtest.h>

#include <string>

#include "SubPageWorld.h"
#include "engine/Label.h"
#include "profile/AchievementLayer.h"
#include "profile/GalleryLayer.h"
#include "state/TableNumberCheck.h"

namespace {

class BrokenTables : public SubPageWorld {};

TEST_F(BrokenTables, WholeNumbers) {
    struct Case {
        const char* cell;
        bool whole;
    };
    for (const Case& c : {Case{"12", true}, Case{" -3 ", true}, Case{"+0", true}, Case{"", false}, Case{"-", false},
                          Case{"12abc", false}, Case{"1.5", false}, Case{"lots", false}}) {
        EXPECT_EQ(TableNumberCheck::isWholeNumber(c.cell), c.whole) << '"' << c.cell << '"';
    }
}

TEST_F(BrokenTables, ThePagesShowWhatTheRowsHoldAndTheLogGetsOneLineATable) {
    clearLog();
    start("bad");
    int tableLines = 0;
    for (const auto& line : logLines()) tableLines += line.text.find("are not whole numbers") != std::string::npos;
    EXPECT_EQ(tableLines, 2);
    EXPECT_TRUE(logContains("data/achievementlist.csv: 3 number cell(s) are not whole numbers, first \"lots\" at row 2, column 5"));
    EXPECT_TRUE(logContains("data/gallerylist.csv: 1 number cell(s) are not whole numbers, first \"open\" at row 1, column 5"));

    info()->setCurSongMisses(1);
    ASSERT_EQ(info()->getAchievementCount(), 4);
    AchievementLayer* page = AchievementLayer::open();
    engine::Node* rows = container(AchievementLayer::kLayerName, AchievementLayer::kScrollName);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->getChildrenCount(), 4u);
    // A reward of "fifty" pays nothing; a goal of "lots" reads as 0, so that row is reached.
    const int coins = gd()->getCurMoney();
    page->onClaim(4, nullptr);
    EXPECT_EQ(gd()->getCurMoney(), coins);
    EXPECT_TRUE(store()->getBoolForKey("mAchievementModel_4", false));
    page->onClaim(2, nullptr);
    EXPECT_EQ(gd()->getCurMoney(), coins + 50);

    GalleryLayer::open(nullptr);
    engine::Node* grid = container(GalleryLayer::kLayerName, GalleryLayer::kScrollName);
    ASSERT_NE(grid, nullptr);
    // "open" reads as 0 (unlocked); the short row is a nameless character with id 2.
    EXPECT_EQ(grid->getChildrenCount(), 3u);
}

}  // namespace
