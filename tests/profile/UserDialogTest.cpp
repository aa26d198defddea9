/*
 * Checks the profile page's figures, previews, entries and refreshes, against statistics each test
 * sets before or after the page is built. Two static text functions are tested on their own; the
 * other tests build the page with openPage() and read its labels by node path. Setting a value
 * does not redraw an open page: the refresh tests set the statistics first and then post the
 * notification the page listens to. The last tests follow taps to the pages it opens and check
 * that those leave with it.
 */
#include <climits>
#include <string>

#include "ProfileWorld.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/ScrollView.h"
#include "profile/UserDialog.h"
#include "state/models/SongModel.h"
#include "stats/AchievementModel.h"

namespace {

class UserDialogTest : public ProfileWorld {
protected:
    // Adds the page before initView(), as the page's content is built on a node already in the
    // scene. No frame is run here, so a test that taps has to advance frames itself.
    UserDialog* openPage() {
        UserDialog* page = UserDialog::create();
        page->setName("mUserDialog");
        scene->addChild(page, 1);
        page->initView();
        return page;
    }

    static void post(const std::string& name) { engine::NotificationCenter::getInstance()->postNotification(name); }

    // The panels hang in the scroll view's container and not under the page directly, so their
    // paths start from here. Gives null when the scroll view is not found.
    engine::Node* column(UserDialog* page) const {
        auto* scroll = dynamic_cast<engine::ScrollView*>(findNode(page, UserDialog::kScrollName));
        return scroll ? scroll->getContainer() : nullptr;
    }
    engine::Node* achievementPanel(UserDialog* page) const {
        return findNode(column(page), UserDialog::kAchievementPanelName);
    }
    engine::Node* galleryPanel(UserDialog* page) const { return findNode(column(page), UserDialog::kGalleryPanelName); }

    std::string slotName(UserDialog* page, int slot) const {
        engine::Node* node = achievementPanel(page)->getChildByTag(UserDialog::kFirstPreviewSlotTag + slot);
        return node ? labelText("mAchievementName", node) : "<no slot>";
    }

    // Sets by hand the two things the page reads: the model's flag, which orders the previews, and
    // the separate count, which the "(1 / 10)" text shows. Calling it twice for one id would count
    // it twice. An open page needs "onAchievementNode" posted afterwards.
    void claim(int id) {
        info()->getAchievementModelById(id)->setIsComplete(true);
        info()->setAchievementCompleteNum(info()->getAchievementCompleteNum() + 1);
    }
};

// The gap is divided by 5, cut to a whole number and then held within 1 to 80. For 120 against 150
// that is 30 / 5 = 6; against 1000 it is 176, held at 80; against 124 it is 0, raised to 1. The
// pair 129 and 130 sits on either side of a step. The INT_MAX rows check both ends of the range,
// and a zero score, a zero last place or the black flag gives no ranking at all.
TEST(TopPercentTest, OnePercentPerFivePointsBelowTheLastPlaceWithinOneToEighty) {
    const struct {
        int score, lastPlace;
        bool black;
        const char* text;
    } cases[] = {
        {120, 150, false, "Top 6%"},      {120, 1000, false, "Top 80%"}, {150, 120, false, "Top 1%"},
        {120, 124, false, "Top 1%"},      {120, 129, false, "Top 1%"},   {120, 130, false, "Top 2%"},
        {1, INT_MAX, false, "Top 80%"},   {INT_MAX, 1, false, "Top 1%"},
        {0, 150, false, "No Ranking"},    {120, 0, false, "No Ranking"}, {120, 150, true, "No Ranking"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " below " + std::to_string(c.lastPlace));
        EXPECT_EQ(UserDialog::topPercentText(c.score, c.lastPlace, c.black), c.text);
    }
}

TEST_F(UserDialogTest, AverageCompletionCountsUnlockedSongsCappedAtOneHundred) {
    SongModel** songs = gd()->getSongList();
    // The test writes to the first two songs by index, so it stops here if the list is shorter.
    ASSERT_GE(gd()->getSongCount(), 2);
    EXPECT_EQ(UserDialog::averageCompletionText(), "0.00%") << "no song above 0";
    songs[0]->setSongBar(150);
    songs[1]->setSongBar(50);
    EXPECT_EQ(UserDialog::averageCompletionText(), "75.00%") << "150 counts as 100";
    // For both setters 1 means locked and 0 unlocked, the reverse of what the names suggest. A
    // song counts while at least one of the two is 0.
    songs[1]->setSongIsUnlock(1);
    songs[1]->setSongStoryIsUnlock(0);
    EXPECT_EQ(UserDialog::averageCompletionText(), "75.00%") << "unlocked in the story is enough";
    songs[1]->setSongStoryIsUnlock(1);
    // Raised to 90 so that leaving the song out can be told apart from counting it: counted, the
    // average would be (100 + 90) / 2 = 95.
    songs[1]->setSongBar(90);
    EXPECT_EQ(UserDialog::averageCompletionText(), "100.00%") << "a song locked both ways is left out";
}

TEST_F(UserDialogTest, ShowsTheCardFiguresAndEntries) {
    info()->setCurPictureNum(16);
    info()->setGameName("Mira");
    info()->setSongRating5(3);
    info()->setSongRating4(1);
    info()->setSongRating3(2);
    info()->setRankingLastPlaceScore(200);  // score 10*3 + 5 + 3*2 = 41: (200 - 41) / 5 = 31.8
    info()->setCurRedAchievementNum(1);
    UserDialog* page = openPage();

    EXPECT_EQ(pictureOf("userBottom/userIcon", page), "picture/16.png");
    EXPECT_EQ(pictureOf("userBottom/userBanner", page), "banner/4.png");
    EXPECT_EQ(labelText("userBottom/name", page), "Mira");
    engine::Node* grades = findNode(column(page), "mGradeHolder");
    // The labels run from the best grade down: index 0 shows the rating 5 count, 1 the rating 4
    // count and 2 the rating 3 count. Index 4 was given nothing and shows 0.
    EXPECT_EQ(labelText("mGradeCount0", grades), "*3");
    EXPECT_EQ(labelText("mGradeCount1", grades), "*1");
    EXPECT_EQ(labelText("mGradeCount2", grades), "*2");
    EXPECT_EQ(labelText("mGradeCount4", grades), "*0");
    // The 31.8 is cut, not rounded, so it reads 31 and not 32.
    EXPECT_EQ(labelText("mRankPanel/mRankValue", column(page)), "Top 31%");
    EXPECT_EQ(labelText("mRankPanel/mWeeklyRankValue", column(page)), "No Ranking");
    EXPECT_EQ(labelText("mAchievementNum", achievementPanel(page)), "(0 / 10)");
    EXPECT_TRUE(findNode(achievementPanel(page), "mBtnRedTip")->isVisible());
    EXPECT_EQ(labelText("mGalleryNum", galleryPanel(page)), "(2 / 5)");
    EXPECT_FALSE(findNode(galleryPanel(page), "mBtnRedTip")->isVisible());

    auto* scroll = dynamic_cast<engine::ScrollView*>(findNode(page, UserDialog::kScrollName));
    // The visible height is 905 and the content 1380 high, so the offset is -475. Because y grows
    // upwards, an offset of 0 would show the bottom of the column instead.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, (1280 - 375) - 1380.0f) << "opened at its top";
}

TEST_F(UserDialogTest, AStoredNameIsShownCleaned) {
    // Names an older build or a broken store left behind.
    const struct {
        std::string stored, shown;
    } cases[] = {
        {"\xe2\x80\xae" "Bob\x07 the sixteenth!", "Bob the sixteen"},
        {"Bad\xff", "Bad\xef\xbf\xbd"},
        {"Mira", "Mira"},
    };
    // The first name loses its direction override and control character and is then cut to 15
    // characters, which ends it at "sixteen". In the second the stray byte is replaced by the
    // U+FFFD character rather than dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written straight to the store because setGameName() would clean or refuse the name;
        // start() then loads it as a new launch would.
        store()->setStringForKey("mGameName", c.stored);
        start();
        UserDialog* page = openPage();
        EXPECT_EQ(labelText("userBottom/name", page), c.shown);
        post("onInputName");
        EXPECT_EQ(labelText("userBottom/name", page), c.shown) << "and after a rename notice";
        scene->removeChildByName("mUserDialog");
    }
}

TEST_F(UserDialogTest, ANegativeGradeCountIsRecountedAndShownAsZero) {
    info()->setSongRating5(2);
    // The negative count is what sets off the recount. The rating 5 label has been filled by then
    // and keeps its 2, while the 7 set for rating 3 is overwritten with 0 before its label is
    // read.
    info()->setSongRating4(-4);
    info()->setSongRating3(7);
    UserDialog* page = openPage();
    engine::Node* grades = findNode(column(page), "mGradeHolder");
    EXPECT_EQ(labelText("mGradeCount0", grades), "*2") << "read before the recount";
    EXPECT_EQ(labelText("mGradeCount1", grades), "*0");
    EXPECT_EQ(labelText("mGradeCount2", grades), "*0") << "the recount from the songs (none played)";
}

TEST_F(UserDialogTest, PreviewsShowClaimedAchievementsAndUnlockedCharactersFirst) {
    // Claimed out of order on purpose: the slots must follow the table, 2, 7, 9, and not the order
    // of claiming.
    for (int id : {7, 2, 9}) claim(id);
    UserDialog* page = openPage();
    EXPECT_EQ(slotName(page, 0), "A2");
    EXPECT_EQ(slotName(page, 1), "A7");
    EXPECT_EQ(slotName(page, 2), "A9");
    EXPECT_EQ(slotName(page, 3), "A1") << "then the first unclaimed in table order";

    // Unlocked L2 and L5, then the locked ones (the one without a name has no tag); the
    // character with unlock 2 is never previewed, so the last two cells stay empty frames.
    engine::Node* gallery = galleryPanel(page);
    EXPECT_EQ(labelText("mGalleryCell0/mNameTag/mGalleryLabel", gallery), "L2");
    EXPECT_EQ(labelText("mGalleryCell1/mNameTag/mGalleryLabel", gallery), "L5");
    EXPECT_EQ(labelText("mGalleryCell2/mNameTag/mGalleryLabel", gallery), "???");
    EXPECT_EQ(findNode(gallery, "mGalleryCell3")->getChildrenCount(), 1u) << "picture only, no name tag";
    EXPECT_EQ(findNode(gallery, "mGalleryCell4")->getChildrenCount(), 0u);
    EXPECT_EQ(findNode(gallery, "mGalleryCell5")->getChildrenCount(), 0u);
}

TEST_F(UserDialogTest, NotificationsRefreshTheCardTheDotAndThePreview) {
    info()->setCurRedAchievementNum(2);
    UserDialog* page = openPage();
    engine::Node* avatar = findNode(page, "userBottom/userIcon");
    const engine::Vec2 place = avatar->getPosition();

    info()->setCurPictureNum(17);
    info()->setGameName("Koda");
    post("onInputName");
    // Compares node addresses, so a rebuilt avatar would fail even if it looked the same. The
    // checks below rely on this pointer still being the shown node.
    EXPECT_EQ(findNode(page, "userBottom/userIcon"), avatar) << "replaced in place";
    EXPECT_EQ(pictureOf("userBottom/userIcon", page), "picture/17.png");
    EXPECT_EQ(avatar->getPosition(), place);
    EXPECT_EQ(avatar->getLocalZOrder(), 1);
    EXPECT_EQ(labelText("userBottom/name", page), "Koda");

    engine::Node* dot = findNode(achievementPanel(page), "mBtnRedTip");
    // The dot follows whether the count is above 0, so going from 2 to 1 must leave it lit and
    // only 0 hides it.
    info()->setCurRedAchievementNum(1);
    post("onUpdateRed");
    EXPECT_TRUE(dot->isVisible()) << "one claim still waits";
    info()->setCurRedAchievementNum(0);
    post("onUpdateRed");
    EXPECT_FALSE(dot->isVisible());

    claim(5);
    post("onAchievementNode");
    EXPECT_EQ(slotName(page, 0), "A5");
    EXPECT_EQ(slotName(page, 1), "A1");
    EXPECT_EQ(labelText("mAchievementNum", achievementPanel(page)), "(1 / 10)");
}

TEST_F(UserDialogTest, TheCardAndTheEntriesOpenTheirPages) {
    UserDialog* page = openPage();
    tap(findNode(page, "userBottom"));
    advanceFrames(2);
    engine::Node* card = findNode("mUserDisplayDialog");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLocalZOrder(), 9999);
    EXPECT_EQ(clicks(), 2) << "the card's tap, and the picker's activation of the current picture";
    // Taken away before the next tap, since the card lies above the page at order 9999.
    card->removeFromParent();

    // Taps a preview slot instead of the panel's own area, so a slot must open the achievement
    // page as well.
    tap(achievementPanel(page)->getChildByTag(UserDialog::kFirstPreviewSlotTag + 3));
    advanceFrames(2);
    ASSERT_NE(findNode("mAchievementLayer"), nullptr);
    EXPECT_EQ(findNode("mAchievementLayer")->getLocalZOrder(), 999);
    scene->removeChildByName("mAchievementLayer");

    tap(galleryPanel(page));
    advanceFrames(2);
    EXPECT_NE(findNode("mGalleryLayer"), nullptr);
}

TEST_F(UserDialogTest, SubPagesGoWithTheProfilePage) {
    UserDialog* page = openPage();
    page->onAchievementLayer();
    page->onGalleryLayer();
    ASSERT_NE(findNode("mAchievementLayer"), nullptr);
    // The home scene takes the profile tab away while the pages are up.
    page->removeFromParent();
    advanceFrames(1);
    EXPECT_EQ(findNode("mAchievementLayer"), nullptr);
    EXPECT_EQ(findNode("mGalleryLayer"), nullptr);
    // These taps have no expectation of their own; they pass if touches still run through without
    // reaching a node that has left.
    tap(engine::Vec2(360, 170));
    tap(engine::Vec2(360, 640));
    advanceFrames(2);
}

}  // namespace
