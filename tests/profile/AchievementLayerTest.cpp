// The achievements page: progress and row states in both orders, claims that pay once, the
// red count, picture and banner rewards with their pop-up, the go and sort buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SubPageWorld.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "profile/AchievementLayer.h"
#include "profile/GetAchievementRewardDialog.h"
#include "stats/AchievementModel.h"
#include "stats/BannerModel.h"
#include "stats/PictureModel.h"

using engine::testing::seedStore;

namespace {

// Reads the achievements page back through its node tree: rows are found by the achievement id in
// their tag, and their state is judged from the children they show. A test sets records through
// info() or the store first and then calls open(), since the rows are expected to match what was
// recorded by then. The helpers look the nodes up on each call, so they follow a page that has
// been opened again. Claims are driven by a tap on the button or by calling onClaim() directly,
// which does not depend on the button being visible.
class AchievementPage : public SubPageWorld {
protected:
    AchievementLayer* open() {
        AchievementLayer* page = AchievementLayer::open();
        advanceFrames(1);
        return page;
    }
    engine::Node* rows() const { return container(AchievementLayer::kLayerName, AchievementLayer::kScrollName); }
    // Gives null both when the page is closed and when no row has the id; order() has no such
    // check and needs an open page.
    engine::Node* row(int id) const { return rows() ? rows()->getChildByTag(id) : nullptr; }
    MySprite* claimButton(int id) const { return button(row(id), AchievementLayer::kClaimButtonName); }

    // "claim", "claimed", or the counter text (with " go" when the row has a go button).
    std::string state(int id) const {
        engine::Node* r = row(id);
        if (!r) return "<no row>";
        MySprite* claim = button(r, AchievementLayer::kClaimButtonName);
        // A claimed row keeps its claim button as a hidden node, so visibility decides here and
        // not presence. The checks run from claimable to claimed to unfinished, and the first
        // match wins.
        if (claim && claim->isVisible()) return "claim";
        if (r->getChildByName(AchievementLayer::kStampName)) return "claimed";
        auto* counter = dynamic_cast<engine::Label*>(r->getChildByName(AchievementLayer::kProgressName));
        std::string text = counter ? counter->getString() : "?";
        if (r->getChildByName(AchievementLayer::kGoButtonName)) text += " go";
        return text;
    }
    // Row ids from the top of the list down.
    std::vector<int> order() const {
        std::vector<std::pair<float, int>> rowsByY;
        for (engine::Node* r : rows()->getChildren()) rowsByY.emplace_back(r->getPositionY(), r->getTag());
        // Sorting through reverse iterators puts the greatest y first, which is the top row
        // because y grows upwards.
        std::sort(rowsByY.rbegin(), rowsByY.rend());
        std::vector<int> ids;
        for (const auto& entry : rowsByY) ids.push_back(entry.second);
        return ids;
    }
    // Two songs with the values 3 and 4 bring achievement 3 to its goal of 2. The first song alone
    // leaves its counter at "1 / 2", so a test can stop halfway by recording only that one.
    void reachSongs() {
        info()->setSongVector(301, true, 3);
        info()->setSongVector(302, true, 4);
    }
};

TEST_F(AchievementPage, ProgressAndStatesInBothOrdersEachRowInItsOwnSlot) {
    // Achievement 2 has to be marked as claimed in the store before start(), so that the session
    // begins with it claimed.
    seedStore([&] { store()->setBoolForKey("mAchievementModel_2", true); });
    start();
    // One short of the goal of 1000, so row 1 still shows its counter; the end of the test adds
    // the missing one.
    info()->setCurSongPerfect(999);
    info()->setCurSongMisses(1);
    info()->setSongVector(301, true, 3);
    open();
    EXPECT_EQ(state(3), "1 / 2 go");
    reachSongs();

    struct Case {
        const char* word;
        std::vector<int> top_down;
    };
    // Ownership: the claimable rows lead, then the claimed one, then the rest, each in table order.
    for (const Case& c : {Case{"default", {1, 2, 3, 4, 5, 6, 7}}, Case{"Ownership", {3, 4, 5, 2, 1, 6, 7}}}) {
        SCOPED_TRACE(c.word);
        info()->setSortAchievementStr(c.word);
        AchievementLayer* page = open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(order(), c.top_down);
        std::vector<float> slots;
        for (engine::Node* r : rows()->getChildren()) slots.push_back(r->getPositionY());
        std::sort(slots.begin(), slots.end());
        // Compares the positions without regard to the ids. order() would still return a full list
        // if two rows shared a slot, but this list would then hold a duplicate. Seven rows stand
        // at 185 times 1 to 7, and the content height of 7.5 * 185 = 1387.5 leaves half a row
        // above the top one at 1295.
        EXPECT_EQ(slots, (std::vector<float>{185, 370, 555, 740, 925, 1110, 1295}));
        EXPECT_EQ(rows()->getContentSize().height, 7.5f * 185);

        EXPECT_EQ(state(1), "999 / 1000");
        EXPECT_EQ(state(2), "claimed");
        EXPECT_EQ(state(3), "claim");  // two songs of the tab at S or better
        EXPECT_EQ(state(4), "claim");
        EXPECT_EQ(state(6), "0 / 3");  // a completion count without a tab never counts
        EXPECT_EQ(state(7), "0 / 4");  // an unknown kind has no progress
    }
    // Reaching the goal exactly is enough: 1000 of 1000 is claimable, where 999 was not.
    info()->setCurSongPerfect(1000);
    open();
    EXPECT_EQ(state(1), "claim");
}

TEST_F(AchievementPage, ACoinClaimPaysOnceAndOnlyWithinTheRange) {
    struct Case {
        int reward;
        int paid;
    };
    // Amounts from 1 to 1999 are paid in full. 2000, 0 and -5 lie outside the range and pay
    // nothing, yet the claim itself is still recorded and counted.
    for (const Case& c : {Case{500, 500}, Case{1, 1}, Case{1999, 1999}, Case{2000, 0}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(c.reward);
        // The case before has claimed achievement 1 and may have changed the balance, so both are
        // put back before the session starts again.
        seedStore([&] {
            store()->setBoolForKey("mAchievementModel_1", false);
            store()->setIntegerForKey("mCurMoney", 100);
        });
        start();
        info()->setCurSongPerfect(1000);
        // The reward is replaced on the model before the page opens, so the row and the claim work
        // with the amount of this case.
        info()->getAchievementModelById(1)->setRewardNum(c.reward);
        AchievementLayer* page = open();
        MySprite* claim = claimButton(1);
        tapAndSettle(claim);
        // With a reward of 1999 the balance becomes 2099; with 2000 it stays at 100.
        EXPECT_EQ(gd()->getCurMoney(), 100 + c.paid);
        EXPECT_TRUE(store()->getBoolForKey("mAchievementModel_1", false));
        EXPECT_EQ(info()->getAchievementCompleteNum(), 1);
        EXPECT_EQ(state(1), "claimed");
        EXPECT_FALSE(claim->isVisible());

        // The hidden button is inert, and neither handler pays a claimed reward again.
        tap(claim);
        advanceFrames(2);
        // Calling the handlers directly passes by the hidden button, so it is the claimed state
        // that has to stop a second payment. The claim count must stay at 1 as well.
        page->onClaim(1, claim);
        (void)page->onRewardCallback(1);
        EXPECT_EQ(gd()->getCurMoney(), 100 + c.paid);
        EXPECT_EQ(info()->getAchievementCompleteNum(), 1);
        EXPECT_EQ(scene->getChildByName(GetAchievementRewardDialog::kDialogName), nullptr);
    }
}

TEST_F(AchievementPage, TheRedCountFallsOnlyForCountedClaimsAndPostsAtZero) {
    // The tip flags of 4 and 5 are stored before start(), which takes the red count from them.
    // That gives 2.
    store()->setBoolForKey("mAchievementModelTip_4", true);
    store()->setBoolForKey("mAchievementModelTip_5", true);
    start();
    info()->setCurSongMisses(1);
    reachSongs();  // achievement 3 is reached too, but since the count was taken
    ASSERT_EQ(info()->getCurRedAchievementNum(), 2);
    int* posts = countPosts("onUpdateRed");
    int* previews = countPosts("onAchievementNode");
    AchievementLayer* page = open();

    page->onClaim(4, claimButton(4));
    EXPECT_EQ(info()->getCurRedAchievementNum(), 1);
    // The count went from 2 to 1. onUpdateRed is posted only when it reaches zero, so nothing is
    // expected yet.
    EXPECT_EQ(*posts, 0);
    page->onClaim(5, claimButton(5));
    EXPECT_EQ(info()->getCurRedAchievementNum(), 0);
    EXPECT_EQ(*posts, 1);
    // Achievement 3 is not part of the red count and 4 has been claimed already. Neither may take
    // the count below zero.
    page->onClaim(3, claimButton(3));
    page->onClaim(4, claimButton(4));
    EXPECT_EQ(info()->getCurRedAchievementNum(), 0);
    // One post for each first claim, of 4, 5 and 3; the repeated claim of 4 adds none.
    EXPECT_EQ(*previews, 3);
    EXPECT_EQ(info()->getAchievementCompleteNum(), 3);
    EXPECT_EQ(labelText(std::string(AchievementLayer::kLayerName) + "/mTitleNode/mTitleCount"), "(3 / 7)");
}

TEST_F(AchievementPage, PictureAndBannerRewardsAreOwnedAndTheirPopUpUsesThem) {
    struct Case {
        int achievement;
        const char* ownedKey;
        const char* picture;
        // A pointer to the getter lets one loop check the current picture in one case and the
        // current banner in the other.
        int (InformationManager::*current)() const;
        int expected;
    };
    const Case cases[] = {
        {4, "mPictureModel_15", "picture/15.png", &InformationManager::getCurPictureNum, 15},
        {3, "mBannerModel_7", "banner/7.png", &InformationManager::getCurBannerNum, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.achievement);
        info()->setCurSongMisses(1);
        reachSongs();
        int* names = countPosts("onInputName");
        // The balance is noted before the claim, because a picture or banner reward must leave the
        // coins alone.
        const int coins = gd()->getCurMoney();
        open();
        tapAndSettle(claimButton(c.achievement));
        EXPECT_TRUE(store()->getBoolForKey(c.ownedKey, false));
        EXPECT_EQ(gd()->getCurMoney(), coins);
        const std::string popUp = std::string(GetAchievementRewardDialog::kDialogName) + "/mAchievementRewardGetLayer/mAchievementBottom";
        auto* reward = dynamic_cast<engine::Sprite*>(findNode(popUp + "/mRewardSp"));
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->getResourceName(), c.picture);
        EXPECT_TRUE(hasText(findNode(popUp), "NEW PICTURE"));

        // The use button makes the new reward the current one, posts onInputName once and closes
        // the pop-up.
        tapAndSettle(findNode(popUp + "/mUseBtn"));
        EXPECT_EQ((info()->*c.current)(), c.expected);
        EXPECT_EQ(*names, 1);
        EXPECT_EQ(scene->getChildByName(GetAchievementRewardDialog::kDialogName), nullptr);
        // Both cases run in one session, so the observers and counts of this one are dropped
        // before the next registers its own. Otherwise the expected single post could not be
        // checked case by case.
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
        postCounts.clear();
    }
    // Here 0 means unlocked: the models in memory follow the claim, besides the flags in the
    // store.
    EXPECT_EQ(info()->getPictureModelById(15)->getIsUnlock(), 0);
    EXPECT_EQ(info()->getBannerModelById(7)->getIsUnlock(), 0);
}

TEST_F(AchievementPage, ARewardNoTableHasPaysNothingAndCannotBeUsed) {
    info()->setCurSongMisses(1);
    // Emptied just before open(), so the line looked for below must come from opening the page.
    clearLog();
    open();
    EXPECT_TRUE(logContains("1 achievement(s) reward a picture or banner that no table has, first achievement 5"));
    auto* icon = dynamic_cast<engine::Sprite*>(row(5)->getChildByName(AchievementLayer::kRewardIconName));
    EXPECT_EQ(icon->getResourceName(), "rank/phz_bg_7_3.png");
    // The row can still be claimed although its picture 99 is in no table. No ownership flag is
    // written for it, and the use button closes the pop-up while the current picture stays a real
    // one, 14.
    tapAndSettle(claimButton(5));
    EXPECT_FALSE(store()->getBoolForKey("mPictureModel_99", false));
    const std::string popUp = std::string(GetAchievementRewardDialog::kDialogName) + "/mAchievementRewardGetLayer/mAchievementBottom";
    tapAndSettle(findNode(popUp + "/mUseBtn"));
    EXPECT_EQ(info()->getCurPictureNum(), 14);
    EXPECT_EQ(findNode(GetAchievementRewardDialog::kDialogName), nullptr);
}

TEST_F(AchievementPage, GoLeadsToTheTabAndSortFlipsAndIsRemembered) {
    int* songs = countPosts("onClickSongBtn");
    open();
    // No songs are recorded here, so row 3 is unfinished and has its go button. The tap picks the
    // tab, posts onClickSongBtn and closes the page, which is why the page is opened again below.
    tapAndSettle(button(row(3), AchievementLayer::kGoButtonName));
    EXPECT_EQ(gd()->getCurTabName(), "HardTab");
    EXPECT_EQ(*songs, 1);
    EXPECT_EQ(scene->getChildByName(AchievementLayer::kLayerName), nullptr);

    auto* page = open();
    const std::string sort = std::string(AchievementLayer::kLayerName) + "/mSortBtn";
    // The page starts in Ownership order, so the first tap leads to default and the second back.
    // The word is checked on the page and in info(), which is what a later opening reads.
    tapAndSettle(findNode(sort));
    EXPECT_EQ(page->getSortStr(), "default");
    EXPECT_EQ(info()->getSortAchievementStr(), "default");
    EXPECT_EQ(labelText(sort + "/mSortLabel"), "sort by default");
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    tapAndSettle(findNode(sort));
    EXPECT_EQ(info()->getSortAchievementStr(), "Ownership");
    EXPECT_EQ(labelText(sort + "/mSortLabel"), "sort by Ownership");

    tapAndSettle(findNode(std::string(AchievementLayer::kLayerName) + "/mCloseBtn"));
    EXPECT_EQ(scene->getChildByName(AchievementLayer::kLayerName), nullptr);
}

TEST_F(AchievementPage, TheLayerOutlivesTheProfilePageSafely) {
    // A bare node with the profile page's name takes its place in the scene. It is removed while
    // the achievements page is open, and a claim made afterwards must still reach the balance.
    engine::Node* profile = engine::Node::create();
    profile->setName("mUserDialog");
    scene->addChild(profile);
    info()->setCurSongPerfect(1000);
    open();
    scene->removeChild(profile);
    advanceFrames(1);
    tapAndSettle(claimButton(1));
    EXPECT_EQ(gd()->getCurMoney(), 600);
}

}  // namespace
