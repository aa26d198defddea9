// The home scene's routing after a song, its tab pages and notifications, and the automatic
// pop-ups.
#include "HomeWorld.h"
#include "challenges/BattlePassDialog.h"
#include "challenges/BossDialog.h"
#include "challenges/DailyChallengeDialog.h"
#include "events/SevenSignInDialog.h"
#include "home/DCJoinDialog.h"
#include "play/ScenarioDialog.h"
#include "shop/ShopDialog.h"
#include "songs/NewStoryLayer.h"

using engine::testing::seedStore;

namespace {

// Most tests set the stored state first and then call openHome(), because the scene chooses its
// tab and its automatic pop-ups from that state while it opens.
class HomeRoutingTest : public HomeWorld {};

TEST_F(HomeRoutingTest, ModeOfTheLastSongChoosesTheTab) {
    struct Case {
        int mode;
        const char* page;
        int tab;
    };
    // 0 free play, 1 mod, 2 story, 3 boss, 4 story challenge, 5 daily; 9 is out of range.
    const Case cases[] = {{0, "mSongLayer", 0}, {1, "mModLayer", 2}, {2, "mModLayer", 2}, {3, "mSongLayer", 0},
                          {4, "mModLayer", 2},  {5, "mSongLayer", 0}, {9, "mSongLayer", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Opening the home scene stores the tab it chose. Without this reset, the 2 left by mode 1
        // could carry over into a later case and hide a wrong choice.
        gd()->setHomeSceneTabIndex(0);
        gd()->setCurModel(c.mode);
        openHome();
        EXPECT_TRUE(shown(c.page));
        EXPECT_EQ(gd()->getHomeSceneTabIndex(), c.tab);
        // The first page stands in its place at once; only a change of tab slides pages.
        EXPECT_FLOAT_EQ(findNode(c.page)->getPosition().x, 0.0f);
    }
    EXPECT_TRUE(logContains("play mode 9 out of range"));
}

TEST_F(HomeRoutingTest, GoToShopFlagOpensTheShopAtTheCoinsAndClearsIt) {
    // The flag works once: opening the home scene uses it and clears it, so a later visit would
    // not land in the shop again. Page 2 of the shop is the coins, and tab 1 is the shop.
    gd()->setCurGotoShop(true);
    openHome();
    auto* shop = dynamic_cast<ShopDialog*>(findNode("mShopLayer"));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPage(), 2);
    EXPECT_FALSE(gd()->getCurGotoShop());
    EXPECT_EQ(gd()->getHomeSceneTabIndex(), 1);
}

TEST_F(HomeRoutingTest, StoredTabOutOfRangeBuildsTheSongTab) {
    // An index that names no tab is replaced, not just ignored: the song tab is built, 0 is stored
    // in place of 42, and the bad value is logged.
    gd()->setHomeSceneTabIndex(42);
    openHome();
    EXPECT_TRUE(shown("mSongLayer"));
    EXPECT_EQ(gd()->getHomeSceneTabIndex(), 0);
    EXPECT_TRUE(logContains("stored tab index 42"));
}

TEST_F(HomeRoutingTest, PagesSlideFromTheirSideAndGoAfterTheSlide) {
    openHome();
    const float width = runningScene()->getContentSize().width;
    tap(findNode("mBtnDi/mShopBtn"));
    // Two frames are enough to build the page and start its slide, so its side of entry can still
    // be read from the sign of x.
    advanceFrames(2);
    engine::Node* shop = findNode("mShopLayer");
    ASSERT_NE(shop, nullptr);
    EXPECT_LT(shop->getPosition().x, 0.0f) << "from the song tab the shop comes in from the left";
    advanceSeconds(0.4f);

    tap(findNode("mBtnDi/mUserBtn"));
    // The slide lasts between 0.3 s and 0.4 s. The old page must still exist at the first mark and
    // be gone at the second, so a changed slide time means changing both waits.
    advanceSeconds(0.3f);
    EXPECT_NE(findNode("mShopLayer"), nullptr) << "still sliding out";
    EXPECT_LT(findNode("mShopLayer")->getPosition().x, 0.0f);
    EXPECT_LT(findNode("mUserBg")->getPosition().x, 0.0f) << "the bar slides out with the shop";
    advanceSeconds(0.1f);
    EXPECT_EQ(findNode("mShopLayer"), nullptr);
    EXPECT_NE(findNode("mUserDialog"), nullptr);
    // The song page is treated differently from the others: leaving it hides it, while the shop,
    // profile and wardrobe pages are removed after their slide.
    EXPECT_FALSE(shown("mSongLayer")) << "the song page is kept, hidden";
    EXPECT_NE(findNode("mSongLayer"), nullptr);
    EXPECT_FALSE(shown("mUserBg"));

    // Leaving the profile brings the bar back from the side of the new page (the left, for
    // the wardrobe).
    tap(findNode("mBtnDi/mClothingBtn"));
    advanceFrames(2);
    EXPECT_LT(findNode("mClothingLayer")->getPosition().x, 0.0f);
    EXPECT_TRUE(shown("mUserBg"));
    EXPECT_LT(findNode("mUserBg")->getPosition().x, 0.0f);
    advanceSeconds(0.4f);
    EXPECT_EQ(findNode("mUserDialog"), nullptr);
    // The bar is placed by its centre, so half the window width is its resting place, while a page
    // rests at x = 0.
    EXPECT_FLOAT_EQ(findNode("mUserBg")->getPosition().x, width / 2);

    // From the wardrobe the song page comes in from the left.
    tap(findNode("mBtnDi/mSongBtn"));
    advanceFrames(2);
    EXPECT_LT(findNode("mSongLayer")->getPosition().x, 0.0f);
    advanceSeconds(0.4f);
    EXPECT_TRUE(shown("mSongLayer"));
    EXPECT_EQ(findNode("mClothingLayer"), nullptr);
}

TEST_F(HomeRoutingTest, SameTabTapsAndQuickSecondTapsChangeNothing) {
    openHome();
    // Clicks are compared with this count, because opening the scene may already have played some.
    const int before = clicks();
    tap(findNode("mBtnDi/mSongBtn"));
    advanceFrames(2);
    // The notification takes the same route as the tap and must be just as quiet when its page is
    // already shown.
    post("onClickSongBtn");
    EXPECT_EQ(clicks(), before) << "the song page is already shown";

    tap(findNode("mBtnDi/mModBtn"));
    advanceFrames(2);
    EXPECT_EQ(clicks(), before + 1);
    tap(findNode("mBtnDi/mShopBtn"));  // within the 0.1 s tap block
    advanceFrames(2);
    EXPECT_EQ(findNode("mShopLayer"), nullptr);
    // Tab 2 is the mod page, so the first tap won and the blocked one left no trace in the stored
    // index either.
    EXPECT_EQ(gd()->getHomeSceneTabIndex(), 2);
}

TEST_F(HomeRoutingTest, ShopNotificationClicksTwiceAndFreeOfferOpensTheCoins) {
    openHome();
    int before = clicks();
    post("addShopLayer");
    // Opening the shop by notification plays the click twice, unlike a tab tap, which plays it
    // once. When the shop is already shown it plays none.
    EXPECT_EQ(clicks(), before + 2);
    EXPECT_EQ(dynamic_cast<ShopDialog*>(findNode("mShopLayer"))->getPage(), 2);
    before = clicks();
    post("addShopLayer");
    EXPECT_EQ(clicks(), before) << "the shop is already shown";

    // Half a second covers both the 0.1 s tap block and the page slide. With a shorter wait the
    // next tap could be swallowed or the old shop page found instead of the new one.
    advanceSeconds(0.5f);
    tap(findNode("mBtnDi/mSongBtn"));
    advanceSeconds(0.5f);
    // The stored value is the moment the free offer falls due. Ten seconds ahead the shop opens on
    // page 1, and ten seconds past it opens on page 2, the coins.
    seedStore([&] { gd()->setIsShopDiamondFreeTime(now() + 10); });
    tap(findNode("mBtnDi/mShopBtn"));
    advanceSeconds(0.5f);
    EXPECT_EQ(dynamic_cast<ShopDialog*>(findNode("mShopLayer"))->getPage(), 1) << "the offer is not due yet";
    tap(findNode("mBtnDi/mSongBtn"));
    advanceSeconds(0.5f);
    seedStore([&] { gd()->setIsShopDiamondFreeTime(now() - 10); });
    tap(findNode("mBtnDi/mShopBtn"));
    advanceSeconds(0.5f);
    EXPECT_EQ(dynamic_cast<ShopDialog*>(findNode("mShopLayer"))->getPage(), 2);
}

TEST_F(HomeRoutingTest, ClosingNotificationsWithoutTheirPage) {
    gd()->setStartGameNum(2);  // the battle-pass button shows
    // Before the view is built nothing happens.
    HomeScene* home = HomeScene::create();
    // The scene is run by hand here so that the three notifications arrive before a single frame
    // has passed. They must do no harm then, and the view must still get built within the next 0.4
    // s.
    runScene(home);
    post("close_battle_pass");
    post("onUpdateRed");
    post("addChristmasBtnRed");
    advanceSeconds(0.4f);
    EXPECT_TRUE(home->getIsViewBuilt());

    // Now the view is built but no pass page is open, so the close has nothing to remove and must
    // cope with that.
    post("close_battle_pass");
    tap(findNode("mBattlePassBtn"));
    advanceFrames(2);
    auto* pass = dynamic_cast<BattlePassDialog*>(findNode("mBattlePassLayer"));
    ASSERT_NE(pass, nullptr);
    pass->onExitBtn();
    EXPECT_EQ(findNode("mBattlePassLayer"), nullptr);

    // A boss close without a boss page still runs the automatic pop-ups.
    gd()->setStartGameNum(7);
    // The count was raised from 2 to 7 just above, since the invitation is not due before the
    // seventh song.
    post("close_boss_challenge");
    EXPECT_NE(findNode("mDCJoinDialog"), nullptr);
}

TEST_F(HomeRoutingTest, BossSongReturnOpensTheRankingAndHoldsThePopUps) {
    gd()->setStartGameNum(7);
    gd()->setCurModel(3);
    // This flag marks the return from a boss song. The home scene clears it when it opens the
    // page, so the page does not come back on the next visit.
    gd()->setIsBossChallenge(true);
    openHome();
    auto* boss = dynamic_cast<BossDialog*>(findNode("mBossLayer"));
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(findNode("mBossLayer/mBossFirstLayer"), nullptr) << "state 1 with no boss chosen: the chooser";
    EXPECT_FALSE(gd()->getIsBossChallenge());
    EXPECT_TRUE(shown("mSongLayer"));
    // Seven songs make the invitation due, but it waits while the boss page is up. The close
    // notification then removes the page and runs the pop-ups.
    EXPECT_EQ(findNode("mDCJoinDialog"), nullptr);
    post("close_boss_challenge");
    EXPECT_EQ(findNode("mBossLayer"), nullptr);
    EXPECT_NE(findNode("mDCJoinDialog"), nullptr);
}

TEST_F(HomeRoutingTest, DailySongReturnOpensTheDailyPageAndLeavesItsMics) {
    seedStore([&] {
        gd()->setStartGameNum(7);
        gd()->setCurModel(5);
        gd()->setIsDailyChallenge(true);
        gd()->pendingPassExp = 40;
    });
    // Both values are read before the scene opens, since the pending 40 are credited during the
    // opening.
    const int exp = gd()->getBattlePassExp();
    const int level = gd()->getBattlePassLevel();
    openHome();
    auto* daily = dynamic_cast<DailyChallengeDialog*>(findNode("mDailyChallengeLayer"));
    ASSERT_NE(daily, nullptr);
    // The home scene leaves them to the daily page, which credits them and flies them to its bar.
    EXPECT_EQ(gd()->pendingPassExp, 0);
    // Crediting 40 can lift the pass to a new level, and the rest may then be below exp + 40.
    // Either a higher level or the full sum therefore counts as credited.
    EXPECT_TRUE(gd()->getBattlePassLevel() > level || gd()->getBattlePassExp() >= exp + 40);
    EXPECT_FALSE(gd()->getIsDailyChallenge());
    EXPECT_EQ(findNode("mDCJoinDialog"), nullptr);
    // Closing the page by its own button must reach the home scene, which then runs the pop-ups it
    // had held back.
    daily->onExitBtn();
    EXPECT_EQ(findNode("mDailyChallengeLayer"), nullptr);
    EXPECT_NE(findNode("mDCJoinDialog"), nullptr);
}

TEST_F(HomeRoutingTest, InvitationOpensOnceAtTheSeventhSongThenDailyUntilAccepted) {
    // One song short of the limit: 6 opens nothing, 7 does.
    gd()->setStartGameNum(6);
    openHome();
    EXPECT_EQ(findNode("mDCJoinDialog"), nullptr);

    gd()->setStartGameNum(7);
    openHome();
    EXPECT_NE(findNode("mDCJoinDialog"), nullptr);
    EXPECT_TRUE(gd()->getIsfirstOpenDiscordWnd());
    EXPECT_TRUE(gd()->getIsShowOpenDiscordWnd());

    openHome();
    EXPECT_EQ(findNode("mDCJoinDialog"), nullptr) << "shown today already";

    // Clearing only the shown-today flag brings the invitation back, although it has been opened
    // before.
    gd()->setIsShowOpenDiscordWnd(false);  // a new game day
    openHome();
    EXPECT_NE(findNode("mDCJoinDialog"), nullptr);

    // The same reset as before, but this time with the invitation accepted. That outweighs the new
    // day.
    gd()->setIsShowOpenDiscordWnd(false);
    gd()->setIsChooseOpenDiscordWnd();
    openHome();
    EXPECT_EQ(findNode("mDCJoinDialog"), nullptr) << "accepted";
}

TEST_F(HomeRoutingTest, DueCalendarOpensOnceAndStopsTheChain) {
    gd()->setStartGameNum(7);
    // With the first invitation marked as done and none shown today, the daily one is due. If it
    // is missing below, that is because the chain stopped at the calendar.
    gd()->setIsfirstOpenDiscordWnd();
    gd()->setIsShowSignDialog(true);
    HomeScene* home = openHome();
    auto* calendar = dynamic_cast<SevenSignInDialog*>(findNode("mSignInDialog"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->getIsBuilt());
    // The flag is used up by the opening. It has to be set again below to make the second run find
    // the calendar due once more.
    EXPECT_FALSE(gd()->getIsShowSignDialog());
    EXPECT_EQ(findNode("mDCJoinDialog"), nullptr) << "the chain stops at the calendar";

    // A second run while the calendar shows opens no second one and still stops.
    gd()->setIsShowSignDialog(true);
    home->doAutoOpen(nullptr);
    EXPECT_EQ(findNode("mDCJoinDialog"), nullptr);
    int calendars = 0;
    for (engine::Node* child : runningScene()->getChildren()) calendars += child->getName() == "mSignInDialog";
    EXPECT_EQ(calendars, 1);

    // Its close updates the sign-in button.
    seedStore([&] {
        // Day 7 with nothing left to claim. On closing, the calendar has to make the home scene
        // refresh, which hides the whole button and its tip.
        gd()->setNewSignInState(false);
        gd()->setNewCurSignInDay(7);
    });
    calendar->onExitBtn();
    EXPECT_FALSE(shown("mSignInBtn"));
    EXPECT_FALSE(findNode("mSignInBtn/mSignInBtnTip")->isVisible());
}

TEST_F(HomeRoutingTest, ReviewModeOpensNothingByItself) {
    gd()->setIsGoogleSH(true);
    // Each of these three settings opens something in a normal launch: the dialogue, the
    // invitation and the calendar. Here none of them may, and the song page must show at once.
    gd()->setFirstGame(true);
    gd()->setStartGameNum(7);
    gd()->setIsShowSignDialog(true);
    openHome();
    EXPECT_EQ(findNode("mDCJoinDialog"), nullptr);
    EXPECT_EQ(findNode("mSignInDialog"), nullptr);
    EXPECT_TRUE(shown("mSongLayer"));
    EXPECT_FALSE(shown("mBtnDi/mShopBtn"));
    // The profile button must be missing from the tree, not just hidden, so code that looks it up
    // has to allow for null here.
    EXPECT_EQ(findNode("mBtnDi/mUserBtn"), nullptr);
    // The wardrobe button opens the shop in review mode.
    tap(findNode("mBtnDi/mClothingBtn"));
    advanceSeconds(0.5f);
    EXPECT_NE(findNode("mShopLayer"), nullptr);
    EXPECT_EQ(findNode("mClothingLayer"), nullptr);
    EXPECT_FALSE(findNode("mBtnDi/mSongBtn/spLabel")->isVisible());
    // The close handlers still run the chain.
    post("close_daily_challenge");
    // Only the opening of the scene is kept quiet. The calendar flag set above is still standing,
    // so closing a page brings the calendar up.
    EXPECT_NE(findNode("mSignInDialog"), nullptr);
}

TEST_F(HomeRoutingTest, FirstLaunchPlaysTheDialogueThenOpensTheSongTab) {
    gd()->setFirstGame(true);
    openHome();
    // The dialogue is found by its type among the scene's direct children.
    ScenarioDialog* dialogue = nullptr;
    for (engine::Node* child : runningScene()->getChildren()) {
        if (auto* found = dynamic_cast<ScenarioDialog*>(child)) dialogue = found;
    }
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(findNode("mSongLayer"), nullptr);
    // Until the dialogue ends no song page exists at all. Finishing it is what builds the first
    // tab, so a dialogue that never finished would leave the home scene empty.
    dialogue->onFinish();
    EXPECT_TRUE(shown("mSongLayer"));
}

TEST_F(HomeRoutingTest, LeavingStopsThePreviewAndTheTimers) {
    HomeScene* home = openHome();
    // Replacing the running scene would free the home scene. The extra reference allows its timers
    // to be asked about afterwards, and the release() at the end balances it.
    home->retain();
    EXPECT_TRUE(home->isScheduled("onUpdateBossTime"));
    // Marks song 1 as being previewed. Leaving the scene has to put this back to -1, the value for
    // no preview.
    gd()->setCurShiTingId(1);
    runScene(engine::Scene::create());
    EXPECT_EQ(gd()->getCurShiTingId(), -1);
    EXPECT_FALSE(home->isScheduled("onUpdateBossTime"));
    EXPECT_FALSE(home->isScheduled("initmp3"));
    home->release();
}

TEST_F(HomeRoutingTest, BackKeyDoesNothing) {
    openHome();
    typeKey(engine::KeyCode::KEY_BACK);
    advanceFrames(2);
    // The home scene must still be the running one two frames after the key.
    EXPECT_NE(dynamic_cast<HomeScene*>(runningScene()), nullptr);
}

}  // namespace
