/*
 * Checks the card where the player picks a picture or banner and opens the rename dialog. Opening
 * the card activates the stored picture's cell, which stores it again and posts "onInputName", so
 * the post counts in these tests include that first one. A later pick takes the same path, and the
 * card and the top bar redraw on that notification. The fixture's owned and locked ids decide
 * which cells react.
 */
#include <string>
#include <vector>

#include "ProfileWorld.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "kit/MySprite.h"
#include "profile/UserDisplayDialog.h"
#include "stats/PictureModel.h"

namespace {

class UserDisplayDialogTest : public ProfileWorld {
protected:
    UserDisplayDialog* openCard() { return UserDisplayDialog::openOn(scene); }

    // Returns the node that holds a picker's cells, or null when that picker is not in the card.
    // The cells' tags are the picture or banner ids.
    engine::Node* container(const char* scroll) const {
        auto* view = dynamic_cast<engine::ScrollView*>(findNode(std::string("mUserDisplayDialog/mBgLayer/") + scroll));
        return view ? view->getContainer() : nullptr;
    }
    engine::Node* pictures() const { return container(UserDisplayDialog::kPictureScrollName); }
    engine::Node* banners() const { return container(UserDisplayDialog::kBannerScrollName); }

    // Cell tags top row first, left to right (the container keeps them in that order).
    static std::vector<int> cellTags(engine::Node* node) {
        std::vector<int> tags;
        for (engine::Node* child : node->getChildren()) {
            // The highlight is a child of the same container as the cells, so it is left out by
            // name to keep its tag from mixing with the ids.
            if (child->getName() != UserDisplayDialog::kHighlightName) tags.push_back(child->getTag());
        }
        return tags;
    }
};

TEST_F(UserDisplayDialogTest, PickersListOwnedThenLockedAndOnlyOwnedCanBePicked) {
    int* posts = countPosts("onInputName");
    openCard();
    engine::Node* grid = pictures();
    ASSERT_NE(grid, nullptr);
    // 18 is never offered; the two rows whose id or unlock is not a number are not offered.
    EXPECT_EQ(cellTags(grid), (std::vector<int>{14, 16, 17, 19, 21, 15, 20}));
    // Both bad cells are reported together in one line, not one line for each.
    EXPECT_EQ(logLinesContaining("picturelist.csv: 2 number cell(s) are not whole numbers"), 1);
    auto* view = dynamic_cast<engine::ScrollView*>(grid->getParent());
    EXPECT_FLOAT_EQ(view->getContentSize().height, 425.0f) << "2 rows of 170 and half a row";
    // With y growing upwards the top row has the larger value: 340 - 5 = 335 here, against 170 - 5
    // = 165 for the row below.
    EXPECT_FLOAT_EQ(grid->getChildByTag(14)->getPosition().y, 2 * 170 - 5.0f) << "the first row is the top one";
    EXPECT_FLOAT_EQ(grid->getChildByTag(20)->getPosition().y, 170 - 5.0f);

    // Opening activates the stored picture's cell: highlighted, stored again, announced.
    engine::Node* highlight = grid->getChildByName(UserDisplayDialog::kHighlightName);
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_EQ(highlight->getPosition(), grid->getChildByTag(14)->getPosition());
    EXPECT_EQ(*posts, 1);
    EXPECT_EQ(clicks(), 1);

    auto* locked = dynamic_cast<MySprite*>(grid->getChildByTag(15));
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_NE(locked->getChildByName("mLock"), nullptr);
    // Tried both ways, because activate() calls the cell directly and does not go through the
    // touch handling that tap() uses.
    locked->activate();
    tap(locked);
    advanceFrames(2);
    EXPECT_EQ(info()->getCurPictureNum(), 14) << "a picture not owned is not picked";
    EXPECT_EQ(*posts, 1);

    tap(grid->getChildByTag(19));
    advanceFrames(2);
    EXPECT_EQ(info()->getCurPictureNum(), 19);
    // Read from the store as well, so the pick is known to be written at once and not just held in
    // memory.
    EXPECT_EQ(store()->getIntegerForKey("mCurPictureNum", 0), 19);
    EXPECT_EQ(highlight->getPosition(), grid->getChildByTag(19)->getPosition());
    EXPECT_EQ(*posts, 2);
    EXPECT_EQ(pictureOf("mUserDisplayDialog/mBgLayer/pictureSp/mPictureSp"), "picture/19.png");
}

TEST_F(UserDisplayDialogTest, AStoredPictureNotOwnedIsStillHighlightedButLocked) {
    // The setter takes an id without asking whether it is owned, which is how a locked picture can
    // be the current one.
    info()->setCurPictureNum(15);
    int* posts = countPosts("onInputName");
    openCard();
    EXPECT_EQ(info()->getCurPictureNum(), 15);
    // The activation on opening is made for a locked cell too, unlike a player's tap on it, which
    // changes nothing.
    EXPECT_EQ(*posts, 1) << "stored again on opening";
    EXPECT_EQ(pictures()->getChildByName(UserDisplayDialog::kHighlightName)->getPosition(),
              pictures()->getChildByTag(15)->getPosition());
    EXPECT_FALSE(dynamic_cast<MySprite*>(pictures()->getChildByTag(15))->isEnabled());
}

TEST_F(UserDisplayDialogTest, AStoredIdNoTableHasShowsTheDefaultPicture) {
    // Two different ids, so each log line below can be traced to its own table.
    info()->setCurPictureNum(99);
    info()->setCurBannerNum(98);
    openCard();
    EXPECT_EQ(pictureOf("mUserDisplayDialog/mBgLayer/pictureSp/mPictureSp"), "rank/phz_bg_7_2.png");
    // No cell has the tag 99, so there is nowhere to put the highlight and it stays hidden.
    EXPECT_FALSE(pictures()->getChildByName(UserDisplayDialog::kHighlightName)->isVisible());
    EXPECT_EQ(logLinesContaining("picture 99 is in no picture table"), 1);
    EXPECT_EQ(logLinesContaining("banner 98 is in no banner table"), 1);
    EXPECT_EQ(info()->getCurPictureNum(), 99) << "nothing stored in its place";
}

TEST_F(UserDisplayDialogTest, TheBannerPickerIsBuiltOnceAndTheHiddenPickerTakesNoTaps) {
    int* posts = countPosts("onInputName");
    openCard();
    tap(findNode("mUserDisplayDialog/mBgLayer/banner"));
    advanceFrames(2);
    ASSERT_NE(banners(), nullptr);
    EXPECT_FALSE(findNode("mUserDisplayDialog/mBgLayer/mPictureScrollView")->isVisible());
    EXPECT_EQ(cellTags(banners()), (std::vector<int>{4, 7, 5}));
    // One post came from opening the card with the picture picker, the second from the first
    // showing of the banner picker.
    EXPECT_EQ(*posts, 2) << "one activation for each picker";

    tap(findNode("mUserDisplayDialog/mBgLayer/picture"));
    advanceFrames(2);
    tap(findNode("mUserDisplayDialog/mBgLayer/banner"));
    advanceFrames(2);
    EXPECT_EQ(*posts, 2) << "switching back shows the built picker without an activation";

    // A cell of the picture picker, hidden now, is ignored.
    dynamic_cast<MySprite*>(pictures()->getChildByTag(17))->activate();
    // The activated cell was 17, which is owned, so being hidden is the only thing that keeps 14
    // in place.
    EXPECT_EQ(info()->getCurPictureNum(), 14);

    tap(banners()->getChildByTag(7));
    advanceFrames(2);
    EXPECT_EQ(info()->getCurBannerNum(), 7);
    EXPECT_EQ(pictureOf("mUserDisplayDialog/mBgLayer/pictureSp/bannerSp/userBanner"), "banner/7.png");
    tap(banners()->getChildByTag(5));
    advanceFrames(2);
    EXPECT_EQ(info()->getCurBannerNum(), 7) << "banner 5 is not owned";
}

TEST_F(UserDisplayDialogTest, ALongNameIsScaledToFitAndTheTopBarFollows) {
    // The bar has to be in the scene before the notice is posted, as one post must update both
    // names.
    addBar();
    openCard();
    // Set after the card is open, so the card still shows the old name until the notice below.
    info()->setGameName("Extraordinarily");  // the 15 characters a name may have
    engine::NotificationCenter::getInstance()->postNotification("onInputName");
    auto* name = dynamic_cast<engine::Label*>(findNode("mUserDisplayDialog/mBgLayer/pictureSp/bannerSp/name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Extraordinarily");
    // The label is shrunk by its horizontal scale to exactly the limit, while its text stays
    // whole.
    EXPECT_FLOAT_EQ(name->getContentSize().width * name->getScaleX(), UserDisplayDialog::kNameMaxWidth);
    EXPECT_EQ(labelText("mUserBg/mPictureBtn/name"), name->getString());
}

TEST_F(UserDisplayDialogTest, RenameOpensOnceAndCloseRemovesTheCardOnce) {
    UserDisplayDialog* card = openCard();
    // Opened by a direct call first and then by a tap, so both ways in must respect a dialog that
    // is already up.
    card->onInputLayer();
    engine::Node* first = findNode("mInputDialog");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 9999);
    tap(findNode("mUserDisplayDialog/mBgLayer/pictureSp/bannerSp"));
    advanceFrames(2);
    EXPECT_EQ(findNode("mInputDialog"), first) << "one rename dialog at a time";
    // The rename dialog lies above the card, so it goes before the close button is tapped.
    first->removeFromParent();

    // Keeps the card alive after it leaves the scene, so that the second onExitBtn() below runs on
    // a live object. The release() at the end gives this reference back.
    card->retain();
    tap(findNode("mUserDisplayDialog/mBgLayer/mCloseBtn"));
    advanceFrames(2);
    EXPECT_EQ(findNode("mUserDisplayDialog"), nullptr);
    card->onExitBtn(nullptr);
    card->release();
}

}  // namespace
