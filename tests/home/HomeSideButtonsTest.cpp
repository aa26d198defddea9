// The home scene's battle-pass button, red dots, side-button visibility and the fly-ins of
// rewards won elsewhere.
#include "HomeWorld.h"
#include "engine/Label.h"
#include "state/models/BattlePassModel.h"

using engine::testing::seedStore;

namespace {

// The buttons are read by their node paths after openHome() or after a posted notification, so
// renaming a node breaks these lookups.
class HomeSideButtonsTest : public HomeWorld {
protected:
    std::string label(const std::string& path) const {
        auto* found = dynamic_cast<engine::Label*>(findNode(path));
        return found ? found->getString() : "<none>";
    }
    // Needs the pass button to be built already, as a missing node is not checked for.
    bool claimShown() const { return findNode("mBattlePassBtn/mBattlePassClaimBtn")->isVisible(); }
};

TEST_F(HomeSideButtonsTest, FirstRefreshStoresLevelOneAndTheBonusStart) {
    // Written straight to the store's keys, so that the zeros stand in for a pass that has never
    // been refreshed. Opening the scene turns them into level 1 and a bonus start one past the
    // last row.
    seedStore([&] {
        store()->setIntegerForKey("battlePassLevel4", 0);
        store()->setIntegerForKey("battlePassSkipLevel4", 0);
    });
    openHome();
    EXPECT_EQ(gd()->getBattlePassLevel(), 1);
    EXPECT_EQ(gd()->getBattlePassSkipLevel(), gd()->getBattlePassModelCount() + 1);
}

TEST_F(HomeSideButtonsTest, PassBarShowsMicsOfTheNeedAndTheNextLevel) {
    // The fixture has no pass table, so every level needs the default 15.
    ASSERT_EQ(gd()->getBattlePassModelCount(), 0);
    // At level 3 with 6 mics the button shows the level being worked towards, 3 + 1 = 4, and a bar
    // filled to 6/15 = 0.4.
    seedStore([&] {
        gd()->setBattlePassLevel(3);
        gd()->setBattlePassExp(6);
    });
    openHome();
    EXPECT_FALSE(claimShown()) << "no rows: nothing to claim";
    EXPECT_EQ(label("mBattlePassBtn/mBattlePassBtnProLabel"), "6/15");
    EXPECT_EQ(label("mBattlePassBtn/mBattlePassBtnLevel"), "4");
    EXPECT_FLOAT_EQ(findNode("mBattlePassBtn/mBattlePassBtnPro")->getScaleX(), 6.0f / 15.0f);

    // While a mics fly-in runs the bar shows the in-flight values, then the stored ones.
    gd()->shownPassLevel = 5;
    // The in-flight level follows the same rule as the stored one: 5 shows as "6", and 9 mics show
    // as "9/15".
    gd()->shownPassExp = 9;
    post("refreshBattlePassIntro");
    EXPECT_EQ(label("mBattlePassBtn/mBattlePassBtnProLabel"), "9/15");
    EXPECT_EQ(label("mBattlePassBtn/mBattlePassBtnLevel"), "6");
    // A shown level of 0 means that nothing is in flight. The next refresh then goes back to the
    // stored 3 and 6.
    gd()->shownPassLevel = 0;
    gd()->shownPassExp = 0;
    post("refreshBattlePassIntro");
    EXPECT_EQ(label("mBattlePassBtn/mBattlePassBtnProLabel"), "6/15");
}

// Runs the parent's tests' set-up and then loads the fixture that has pass rows. It is a class of
// its own because the parent's tests count on an empty table.
class HomePassTableTest : public HomeSideButtonsTest {
protected:
    void SetUp() override {
        HomeSideButtonsTest::SetUp();
        useHomeFixture();
    }
};

TEST_F(HomePassTableTest, ClaimStateFollowsTheFirstUnclaimedFreeReward) {
    // Rows 0 to 2 carry free rewards; row 3 has none.
    ASSERT_GE(gd()->getBattlePassModelCount(), 4);
    // Level n belongs to row n - 1. Levels 1 and 2 are marked as taken, so the first free reward
    // still open is that of level 3, in row 2.
    seedStore([&] {
        gd()->setBattlePassLevel(3);
        gd()->setBattlePassExp(1);
        gd()->setIsBattlePassRewardGet(1, "free", true);
        gd()->setIsBattlePassRewardGet(2, "free", true);
    });
    openHome();
    EXPECT_TRUE(claimShown()) << "level 3's free reward is still to take";
    EXPECT_FALSE(findNode("mBattlePassBtn/mBattlePassBtnProLabel")->isVisible());

    seedStore([&] { gd()->setIsBattlePassRewardGet(3, "free", true); });
    post("refreshBattlePassIntro");
    EXPECT_FALSE(claimShown());
    // With nothing to claim the bar returns. At level 3 its need comes from row 3, the row of
    // level 4, since that is the level being filled.
    EXPECT_EQ(label("mBattlePassBtn/mBattlePassBtnProLabel"),
              "1/" + std::to_string(gd()->getBattlePassModel(3)->getBattlePassScore()));

    // Level 4 would look at row 3, which has no free reward types.
    seedStore([&] { gd()->setBattlePassLevel(4); });
    post("refreshBattlePassIntro");
    EXPECT_FALSE(claimShown());
}

TEST_F(HomeSideButtonsTest, SideButtonsFollowTheSongsStarted) {
    struct Case {
        int started;
        bool pass;
        bool daily;
        bool boss;
    };
    // The limits are 2 songs for the pass, 3 for the daily challenge and, for the boss, more than
    // 3 and at most 5. The ranking button does not depend on the count.
    const Case cases[] = {{1, false, false, false}, {2, true, false, false}, {3, true, true, false}, {5, true, true, true}};
    // The daily button also needs this flag; without it, the cases with 3 and 5 songs would not
    // show it.
    gd()->setIsFirstOpenPassPort(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started);
        gd()->setStartGameNum(c.started);
        openHome();
        EXPECT_EQ(shown("mBattlePassBtn"), c.pass);
        EXPECT_EQ(shown("mDailyChallengeBtn"), c.daily);
        EXPECT_EQ(shown("mBossBg"), c.boss);
        EXPECT_TRUE(shown("mRankBtn"));
    }
    // Other tabs hide them.
    tap(findNode("mBtnDi/mModBtn"));
    advanceSeconds(0.5f);
    EXPECT_FALSE(shown("mBattlePassBtn"));
    EXPECT_FALSE(shown("mRankBtn"));
}

TEST_F(HomeSideButtonsTest, RedDotsFollowTheirCounts) {
    seedStore([&] { gd()->setIsShopDiamondFreeTime(now() - 1); });
    openHome();
    EXPECT_TRUE(findNode("mBtnDi/mShopBtn/mShopBtnRedTip")->isVisible());
    // The offer is still due by its time, but it has been used, and that alone takes the dot away
    // on the next refresh.
    seedStore([&] { gd()->setIsShopDiamondFreeUse(true); });
    post("refreshShopFreeRed");
    EXPECT_FALSE(findNode("mBtnDi/mShopBtn/mShopBtnRedTip")->isVisible());

    // Sign-in tip: today's reward claimed hides it.
    EXPECT_TRUE(findNode("mSignInBtn/mSignInBtnTip")->isVisible());
    seedStore([&] { gd()->setNewSignInState(false); });
    openHome();
    EXPECT_FALSE(findNode("mSignInBtn/mSignInBtnTip")->isVisible());

    // The daily challenge button shows once the pass rules were closed and 3 songs started.
    gd()->setStartGameNum(3);
    // Three songs are not enough on their own: the pass rules have to be closed as well, and the
    // button appears with the notification.
    EXPECT_FALSE(shown("mDailyChallengeBtn"));
    gd()->setIsFirstOpenPassPort(true);
    post("firstDailyChallengeAppear");
    EXPECT_TRUE(shown("mDailyChallengeBtn"));
}

TEST_F(HomeSideButtonsTest, ProfileDotIsMadeHiddenAndHiddenWhenCountsClear) {
    InformationManager::getInstance()->setCurRedAchievementNum(2);
    openHome();
    engine::Node* red = findNode("mBtnDi/mUserBtn/mBtnRedTip");
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->isVisible());
    // The dot is built hidden even with two rewards open, so the test shows it by hand. The update
    // then has to leave it alone while the count is 2 and hide it at 0.
    red->setVisible(true);
    post("onUpdateRed");
    EXPECT_TRUE(red->isVisible()) << "still claimable";
    InformationManager::getInstance()->setCurRedAchievementNum(0);
    post("onUpdateRed");
    EXPECT_FALSE(red->isVisible());
}

TEST_F(HomeSideButtonsTest, PendingRewardsFlyInOnceAndAreCreditedOnce) {
    seedStore([&] { gd()->setCurMoney(100); });
    // Coins and diamonds are credited where they are won; the home scene only flies them.
    seedStore([&] {
        // The 250 are added to the balance here, at once: 100 + 250 = 350. pendingCoins only holds
        // the amount for the fly-in and is not added again.
        gd()->addPendingCoins(250);
        gd()->pendingPassExp = 5;
    });
    // Unlike the coins, the 5 mics are not in the stored value yet. They are credited when the
    // scene opens, so the baseline is taken before that.
    const int exp = gd()->getBattlePassExp();
    openHome();
    EXPECT_EQ(gd()->getCurMoney(), 350);
    EXPECT_EQ(gd()->pendingCoins, 0);
    EXPECT_EQ(gd()->pendingPassExp, 0);
    EXPECT_EQ(gd()->getBattlePassExp(), exp + 5);
    // With both pending amounts back at 0, repeated notifications must not credit anything a
    // second time.
    post("doMoneyAction");
    post("refreshBattlePassProperty");
    EXPECT_EQ(gd()->getCurMoney(), 350);
    EXPECT_EQ(gd()->getBattlePassExp(), exp + 5);

    gd()->pendingCoins = 0;
    post("doMoneyAction");
    EXPECT_EQ(gd()->getCurMoney(), 350);
    const int diamonds = gd()->getCurDiamond();
    seedStore([&] { gd()->addPendingDiamonds(7); });
    post("doDiamondAction");
    // The second post finds the pending amount already taken, so the total grows by 7 and not by
    // 14.
    post("doDiamondAction");
    EXPECT_EQ(gd()->getCurDiamond(), diamonds + 7);
}

}  // namespace
