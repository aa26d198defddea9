// Starting and unlocking songs from their cells: one charge per purchase however fast the taps
// come, the dialogs when the money is short, the rewarded-video unlock, and the start
// sequence into free play.
#include <gtest/gtest.h>

#include "SongsWorld.h"

using engine::testing::seedStore;

namespace {

// Each test taps by handing a cell's button straight to the page's onUnlockClick, then compares
// four traces of the tap: the balance, the stored unlock key, the in-memory song record and the
// analytics or scene log. The page ignores taps that follow too closely, so tests that tap again
// on purpose first advance the clock by a quarter second. The song start is delayed as well, so it
// shows in the log only after more time has passed.
class SongUnlockTest : public SongsWorld {
protected:
    // The base set-up comes first because it loads the catalogue and creates the scene the page is
    // added to. The tall list keeps a live cell for each listed song; without one, button()
    // returns null.
    void SetUp() override {
        SongsWorld::SetUp();
        gd()->setIsFirstSong(true);
        page = openPage(true, kTallTop, 0);
        gd()->setSongType(0);
        page->initLevelItems();
    }

    // The scene change is read from the log, so this stays true once a song has started.
    bool started(int song) const {
        return logContains("go to game scene: song " + std::to_string(song) + ", mode 0");
    }
    bool curtainUp() const { return scene->getChildByName("mSwitchMc") != nullptr; }

    SongLayer* page = nullptr;
};

// Coin A costs 100, so 250 coins leave 150; a second charge would leave 50.
TEST_F(SongUnlockTest, BuyingForCoinsChargesOnceAndStartsTheSongAQuarterSecondLater) {
    seedStore([&] { gd()->setCurMoney(250); });
    MySprite* buy = button(page, 1002, "Buy");
    ASSERT_NE(buy, nullptr);
    page->onUnlockClick(buy);
    page->onUnlockClick(buy);  // faster than the guard
    EXPECT_EQ(gd()->getCurMoney(), 150);
    // 0 in the store means owned, while storedUnlock gives -7 when the key was never written.
    EXPECT_EQ(storedUnlock(1002), 0);
    EXPECT_EQ(gd()->getSongByID(1002)->getSongIsUnlock(), 0);
    EXPECT_EQ(shownButtons(page, 1002), "Start") << "the cell shows the song as owned";
    EXPECT_TRUE(curtainUp());
    EXPECT_EQ(gd()->getCurSong(), 1002);
    EXPECT_EQ(gd()->getCurModel(), 0);
    EXPECT_EQ(eventValues("trackEventThinking_String", "unlock_song"), (std::vector<std::string>{"Coin A;money;homepage"}));
    EXPECT_EQ(eventValues("trackEvent2", "click_mainpage_moneyunlock"), (std::vector<std::string>{"Coin A"}));

    // The two steps bracket the delay: nothing has started at 0.2 s, and the song has by 0.3 s.
    advanceSeconds(0.2f);
    EXPECT_FALSE(started(1002));
    advanceSeconds(0.1f);
    EXPECT_TRUE(started(1002));
    EXPECT_EQ(gd()->getPlayGameModStr(), "freeplay");

    // After the guard the button, hidden now, is tapped from code: the song is owned.
    page->onUnlockClick(buy);
    EXPECT_EQ(gd()->getCurMoney(), 150);
    EXPECT_EQ(eventValues("trackEventThinking_String", "unlock_song").size(), 1u);
}

// One coin under the price of 100 is refused and exactly 100 is accepted, which pins the
// comparison at its edge.
TEST_F(SongUnlockTest, ExactlyThePriceBuysAndLessOpensTheCoinDialog) {
    seedStore([&] { gd()->setCurMoney(99); });
    page->onUnlockClick(button(page, 1002, "Buy"));
    EXPECT_NE(scene->getChildByName("mMoneyDialog"), nullptr);
    EXPECT_EQ(gd()->getCurMoney(), 99);
    EXPECT_EQ(storedUnlock(1002), -7);
    EXPECT_FALSE(curtainUp());
    // The start click is counted before the balance check.
    EXPECT_EQ(eventValues("trackEventThinking_String", "click_start_song"),
              (std::vector<std::string>{"Coin A;money;freeplay;homepage"}));

    // Without this wait the guard would swallow the second tap and the purchase would not happen.
    advanceSeconds(0.25f);
    seedStore([&] { gd()->setCurMoney(100); });
    page->onUnlockClick(button(page, 1002, "Buy"));
    EXPECT_EQ(gd()->getCurMoney(), 0);
    EXPECT_EQ(storedUnlock(1002), 0);
}

// The price of 25 at discount 0.5 is 12.5, and 12 is what is charged: 11 diamonds are refused, 12
// buy the song and leave 0.
TEST_F(SongUnlockTest, DiamondsPayTheDiscountedPriceAndTooFewOpenTheDiamondPopUp) {
    seedStore([&] {
        gd()->setCurDiamond(11);
        gd()->setPlayGamePageStr("nightmare");
    });
    page->onUnlockClick(button(page, 1003, "Dia"));
    EXPECT_NE(scene->getChildByName("ShopDiamondTipDialog"), nullptr);
    EXPECT_EQ(gd()->getCurDiamond(), 11);
    EXPECT_EQ(storedUnlock(1003), -7);

    advanceSeconds(0.25f);
    seedStore([&] { gd()->setCurDiamond(12); });
    page->onUnlockClick(button(page, 1003, "Dia"));
    EXPECT_EQ(gd()->getCurDiamond(), 0) << "25 x 0.5";
    EXPECT_EQ(storedUnlock(1003), 0);
    EXPECT_EQ(eventValues("trackEventThinking_String", "unlock_song"),
              (std::vector<std::string>{"Dia B;diamond;homepage"}))
        << "the nightmare placement counts as the home page";
}

TEST_F(SongUnlockTest, TheDiamondPopUpLeadsToTheShopByTheRoadOfThePage) {
    // On the home page it asks the home scene for the shop; on the results page it goes back
    // to a new home scene that opens the shop.
    int* shopAsked = countPosts("addShopLayer");
    // The counter must be registered before the first tap, as it counts only posts made after it.
    // Both pages then live on the same scene.
    gd()->setCurSong(1008);
    SongLayer* results = openPage(false, kTallTop, 0);
    for (SongLayer* where : {page, results}) {
        advanceSeconds(0.25f);
        where->onUnlockClick(button(where, 1003, "Dia"));
        // The path is searched from the scene, not from the page, so the same lookup serves both
        // passes.
        auto* ok = dynamic_cast<MySprite*>(
            findNode("ShopDiamondTipDialog/mAchievementRewardGetLayer/mAchievementBottom/mBuyMoneyBtn"));
        ASSERT_NE(ok, nullptr);
        ok->activate();
        advanceFrames(2);
    }
    EXPECT_EQ(*shopAsked, 1) << "only the home page's pop-up posts it";
    EXPECT_TRUE(gd()->getCurGotoShop());
    EXPECT_TRUE(curtainUp()) << "the results page's pop-up leaves for a new home scene";
    EXPECT_EQ(gd()->getCurDiamond(), 0);
}

// The page remembers the song id when the video is asked for. The reward has to go to that id, not
// to a cell pointer, which a rebuild can make stale, nor to the song tapped last.
TEST_F(SongUnlockTest, AVideoRewardUnlocksTheSongTappedThoughItsCellWasRebuilt) {
    page->onUnlockClick(button(page, 1004, "Video"));
    EXPECT_EQ(page->getVideoSongId(), 1004);
    EXPECT_NE(scene->getChildByName("mVideoMcSp"), nullptr);
    // This lets the guard run out, so the overlay alone is left to stop the second tap.
    advanceSeconds(0.25f);
    page->onUnlockClick(button(page, 1004, "Video"));  // the overlay is up: no second request
    EXPECT_EQ(eventValues("trackEvent3", "click_song_unlock"), (std::vector<std::string>{"Video C;ad"}));
    EXPECT_EQ(eventValues("trackEvent2", "click_mainpage_adunlock").size(), 1u);

    // The list is rebuilt while the video plays; the player's other taps change nothing.
    page->onReloadData(nullptr);
    page->_songItemSelect(button(page, 1002, "Video"));
    // 3 is the answer for an earned reward; the page picks it up in its scheduled
    // updateVideoCallback, hence the half second that follows.
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.5f);
    EXPECT_EQ(storedUnlock(1004), 0);
    EXPECT_EQ(storedUnlock(1002), -7);
    EXPECT_EQ(gd()->getSongByID(1004)->getSongIsUnlock(), 0);
    EXPECT_EQ(shownButtons(page, 1004), "Start");
    EXPECT_EQ(gd()->getCurSong(), 1004);
    EXPECT_EQ(scene->getChildByName("mVideoMcSp"), nullptr);
    advanceSeconds(0.3f);
    EXPECT_TRUE(started(1004));
    EXPECT_EQ(gd()->getPlayGameStr(), "ad");
}

// The answer 4 means no reward. It is unrelated to the 4 expected from getSongIsUnlock, which is
// the record's state for a song unlocked by video.
TEST_F(SongUnlockTest, AFailedVideoLeavesTheSongLockedAndNothingStored) {
    page->onUnlockClick(button(page, 1004, "Video"));
    gd()->setVideoCallbackNum(4, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(storedUnlock(1004), -7);
    EXPECT_EQ(gd()->getSongByID(1004)->getSongIsUnlock(), 4);
    EXPECT_EQ(scene->getChildByName("mVideoMcSp"), nullptr);
    // The polling has to end on failure too, not only after a reward.
    EXPECT_FALSE(page->isScheduled("updateVideoCallback"));
    EXPECT_FALSE(curtainUp());
    EXPECT_TRUE(eventValues("trackEventThinking_String", "unlock_song").empty());
}

// The button shown is not proof of the song's state, so each case taps one that disagrees with the
// store or the price. With 500 coins at hand, a lack of money cannot be what stops the charge.
TEST_F(SongUnlockTest, EveryHandlerReadsTheStoredStateBeforeItCharges) {
    seedStore([&] { gd()->setCurMoney(500); });
    struct Case {
        const char* what;
        int song;
        const char* button;
    };
    // Another page unlocked 1006 already; the record still says coins.
    seedStore([&] { store()->setIntegerForKey("mSongIsUnlock_1006", 0); });
    const Case cases[] = {
        {"a locked song's hidden start", 1002, "Start"},
        {"a song owned in the store", 1006, "Buy"},
        {"a coin song without a price", 1010, "Buy"},
    };
    for (const Case& c : cases) {
        page->onUnlockClick(button(page, c.song, c.button));
        // Without the wait, the guard would drop the next case's tap and that case would pass
        // without testing anything.
        advanceSeconds(0.25f);
        EXPECT_EQ(gd()->getCurMoney(), 500) << c.what;
        EXPECT_FALSE(curtainUp()) << c.what;
    }
    EXPECT_EQ(storedUnlock(1010), -7);

    // A button naming no song does nothing.
    MySprite* start = button(page, 1001, "Start");
    // The handler finds the song through the button's tag, and 4242 is in no table. The log is
    // cleared next so that the id found there comes from this tap.
    start->setTag(4242);
    clearLog();
    page->onUnlockClick(start);
    EXPECT_FALSE(curtainUp());
    EXPECT_TRUE(logContains("4242"));
}

// Owned B is owned through its table record alone. Starting it must leave the key unwritten, so -7
// is still read.
TEST_F(SongUnlockTest, StartPlaysAnOwnedSongWithoutWritingItsKey) {
    page->onUnlockClick(button(page, 1008, "Start"));
    EXPECT_TRUE(curtainUp());
    EXPECT_EQ(storedUnlock(1008), -7);
    EXPECT_EQ(gd()->getPlayGameStr(), "normal");
    advanceSeconds(0.3f);
    EXPECT_TRUE(started(1008));
}

}  // namespace
