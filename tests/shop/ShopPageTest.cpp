// The shop page: what its sections show, what its buttons buy, the free-diamond offer and the
// discount countdown, and its refresh after a purchase in the full list.
#include "ShopWorld.h"
#include "engine/Clock.h"
#include "engine/Downloader.h"
#include "engine/ScrollView.h"
#include "kit/AppSettings.h"
#include "kit/MySprite.h"
#include "shop/RewardCode.h"
#include "shop/ShopDetailDialog.h"
#include "shop/ShopDialog.h"
#include "shop/ShopPurchase.h"
#include "servers/HttpTestServer.h"
#include "state/models/GemModel.h"

using engine::testing::seedStore;

namespace {

// Opens a shop page in the fixture scene, calls its button handlers directly, and compares the
// cells on screen with the page's lists, the balances, the stored keys and the notification
// counts. A page has to be open before a cell is looked up, because the lookups search the scene
// by node name. They answer with null or a placeholder text when a node is absent, so a missing
// cell shows up as a failed comparison and not as a crash. Balances, flags and offers are set
// before the page opens wherever a test checks how they are first shown.
class ShopPageTest : public ShopWorld {
protected:
    // The page joins the scene under kNodeName before initView runs. Tests can therefore remove it
    // by that name and open a second one.
    ShopDialog* openPage(int page = 1) {
        ShopDialog* shop = ShopDialog::create();
        scene->addChild(shop, 1, ShopDialog::kNodeName);
        shop->initView(page);
        return shop;
    }
    engine::ScrollView* scroll() const {
        return dynamic_cast<engine::ScrollView*>(findNode("mShopLayer/mShopScrollView"));
    }
    // Null stands both for a cell that was not built and for a page that is not open, so a check
    // for an absent cell needs a second check that the page is there.
    engine::Node* cell(const std::string& name) const {
        return scroll() ? scroll()->getContainer()->getChildByName(name) : nullptr;
    }
    std::string text(const std::string& cellName, const std::string& path) const {
        engine::Node* c = cell(cellName);
        return c ? labelText(c, path) : "<no cell>";
    }
    // Walks one child name per path segment: for "bfBtn/bfUseNum" the first round takes "bfBtn"
    // and moves start to 6, the second finds no slash and takes the rest. Inside this class it
    // hides the one-argument labelText of ShopWorld.
    static std::string labelText(engine::Node* root, const std::string& path) {
        engine::Node* node = root;
        size_t start = 0;
        // The equal case is a path that ends in a slash: start is then path.size(), which substr
        // still accepts, and the last segment is an empty name.
        while (node && start <= path.size()) {
            const size_t slash = path.find('/', start);
            node = node->getChildByName(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->getString() : "<none>";
    }
    // A missing cell or child counts as not visible, so a false result does not prove that the
    // node exists.
    bool visible(const std::string& cellName, const std::string& child) const {
        engine::Node* c = cell(cellName);
        engine::Node* n = c ? c->getChildByName(child) : nullptr;
        return n && n->isVisible();
    }
    static std::vector<int> ids(const std::vector<ShopItem>& items) {
        std::vector<int> out;
        for (const ShopItem& item : items) out.push_back(item.id());
        return out;
    }
    int now() const { return static_cast<int>(engine::clock::nowSeconds()); }
};

TEST_F(ShopPageTest, SectionsShowTheFirstItemsWithTheirPrices) {
    ShopDialog* shop = openPage();
    // The list holds all five heroes although the section builds cells for just the first three;
    // bfItem3 is checked to be absent below.
    EXPECT_EQ(ids(shop->heroList()), (std::vector<int>{19, 12, 11, 13, 14}));
    // Hero cells: 19 at 900, 12 at 240 of 300 with its badge, 11 at 100.
    EXPECT_EQ(text("bfItem0", "bfName"), "Ivy");
    EXPECT_EQ(text("bfItem1", "bfBtn/bfUseNum"), "240");
    EXPECT_EQ(text("bfItem1", "bfDisLabel"), "300");
    EXPECT_EQ(text("bfItem1", "bfBg/bfRightUpDis/bfRightUpLabel"), "-20%");
    EXPECT_TRUE(visible("bfItem1", "bfDis1"));
    EXPECT_FALSE(visible("bfItem2", "bfDis1"));
    EXPECT_EQ(cell("bfItem3"), nullptr);
    // A factor of 1 is no discount.
    EXPECT_EQ(text("noteItem0", "bfBtn/bfUseNum"), "80");
    EXPECT_FALSE(visible("noteItem0", "bfDisLabel"));
    EXPECT_EQ(cell("noteItem1"), nullptr);
    EXPECT_EQ(text("gfItem0", "bfBtn/bfUseNum"), "105");  // 150 at 0.7
    // Songs: the owned one last, with its mark in place of the button.
    EXPECT_EQ(text("songItem1", "songBtn/songUseNum"), "31");  // 45 at 0.7
    EXPECT_EQ(text("songItem3", "songName"), "Five");
    EXPECT_TRUE(visible("songItem3", "songOwn"));
    EXPECT_FALSE(visible("songItem3", "songBtn"));
    EXPECT_EQ(text("moneyItem1", "moneyBg/moneyTagNum"), "1400");
    EXPECT_EQ(text("moneyItem1", "moneyBtn/moneyUseNum"), "25");
    // Page 1 opens at the top of the content.
    const engine::ScrollView* view = scroll();
    // Offset 0 is the lower end of the content, so the top is minus the height that does not fit
    // in the view.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -(view->getContainer()->getContentSize().height - view->getViewSize().height));
}

TEST_F(ShopPageTest, ReviewModeBuildsOnlyTheCoinAndDiamondSections) {
    // SetUp switches this flag off, and it has to be on before the page builds its sections.
    gd()->setIsGoogleSH(true);
    openPage();
    EXPECT_NE(cell("moneyItem0"), nullptr);
    EXPECT_NE(cell("gemItem0"), nullptr);
    EXPECT_EQ(cell("bfItem0"), nullptr);
    EXPECT_EQ(cell("songItem0"), nullptr);
    // Every page glides to the lower end.
    advanceSeconds(0.8f);
    EXPECT_FLOAT_EQ(scroll()->getContentOffset().y, 0.0f);
}

TEST_F(ShopPageTest, AShopTargetGlidesToItsSectionAndOpensItsFullList) {
    gd()->shopTarget = kRewardSong;
    openPage(2);
    // Opening the page uses up the target, so a later page does not jump to the song section
    // again.
    EXPECT_EQ(gd()->shopTarget, -1);
    auto* list = dynamic_cast<ShopDetailDialog*>(scene->getChildByName("GetShopDetailDialog"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getKind(), kRewardSong);
    EXPECT_EQ(list->getLocalZOrder(), 151);
    advanceSeconds(0.8f);
    EXPECT_FLOAT_EQ(scroll()->getContentOffset().y, 250.0f - 3020.0f);
}

TEST_F(ShopPageTest, BuyingASkinChargesOnceAndReordersTheCells) {
    seedStore([&] { gd()->setCurDiamond(1000); });
    ShopDialog* shop = openPage();
    shop->onBuySkin(kRewardHeroSkin, 0);  // Ivy, 900
    EXPECT_EQ(gd()->getCurDiamond(), 100);
    // storedInt gives -7 for a key that was never written, so 0 here is a stored value: the owned
    // state.
    EXPECT_EQ(storedInt("mShopHeroModel_19"), 0);
    EXPECT_NE(scene->getChildByName("GetShopRewardDialog"), nullptr);
    // Ivy goes behind 14, which was owned already. Index 0 now means Bex at 240, more than the 100
    // diamonds left.
    EXPECT_EQ(ids(shop->heroList()), (std::vector<int>{12, 11, 13, 14, 19}));
    EXPECT_EQ(text("bfItem0", "bfName"), "Bex");
    EXPECT_FALSE(visible("bfItem0", "bfOwn"));
    // Too few for Bex now: the tip, nothing charged.
    scene->removeChildByName("GetShopRewardDialog");
    shop->onBuySkin(kRewardHeroSkin, 0);
    EXPECT_EQ(gd()->getCurDiamond(), 100);
    EXPECT_NE(scene->getChildByName("ShopDiamondTipDialog"), nullptr);
}

TEST_F(ShopPageTest, ASongIsBoughtAtItsSalePriceAndNeverTwice) {
    seedStore([&] { gd()->setCurDiamond(40); });
    ShopDialog* shop = openPage();
    shop->onBuySong(1);  // Three, 31
    EXPECT_EQ(gd()->getCurDiamond(), 9);
    EXPECT_EQ(storedInt("mSongIsUnlock_103"), 0);
    // Three drops behind the unowned songs but stays ahead of 105, so it is found at index 2
    // below.
    EXPECT_EQ(ids(shop->songList()), (std::vector<int>{102, 104, 103, 105}));
    // The owned song's cell, should a stale one still offer it: nothing is charged.
    seedStore([&] { gd()->setCurDiamond(100); });
    shop->onBuySong(2);
    EXPECT_EQ(gd()->getCurDiamond(), 100);
}

TEST_F(ShopPageTest, ACellBuysOnlyTheSongItShows) {
    seedStore([&] { gd()->setCurDiamond(40); });
    ShopDialog* shop = openPage();
    // Reads the names from the cells, while songList() reads the list behind them; comparing the
    // two reveals a cell that is out of date.
    const auto shownSongs = [this] {
        std::vector<std::string> names;
        for (int k = 0; k < 4; ++k) names.push_back(text("songItem" + std::to_string(k), "songName"));
        return names;
    };
    EXPECT_EQ(shownSongs(), (std::vector<std::string>{"Two", "Three", "Four", "Five"}));

    // Two is bought on the song list while the page stays up, and the lists are rebuilt
    // behind the cells: the first cell still shows Two where the list now holds Three. Its tap
    // buys nothing, and every cell is redrawn.
    seedStore([] { shoppurchase::grant(ShopItem::byId(kRewardSong, 102)); });
    shop->refreshAllList();
    EXPECT_EQ(ids(shop->songList()), (std::vector<int>{103, 104, 102, 105}));
    shop->onBuySong(0);
    // 40 diamonds would pay for Three at 31, so it is the mismatch between cell and list that
    // stops the purchase. The -7 below confirms that nothing was stored for 103.
    EXPECT_EQ(gd()->getCurDiamond(), 40);
    EXPECT_EQ(storedInt("mSongIsUnlock_103"), -7);
    EXPECT_TRUE(logContains("does not show what the list holds there"));
    EXPECT_EQ(shownSongs(), (std::vector<std::string>{"Three", "Four", "Two", "Five"}));
    EXPECT_TRUE(visible("songItem2", "songOwn"));

    // Four is bought elsewhere too; a refused hero purchase re-sorts every list and every
    // section shows the new order, so the next tap buys what its cell shows.
    seedStore([] { shoppurchase::grant(ShopItem::byId(kRewardSong, 104)); });
    // Ivy costs 900 against a balance of 40.
    shop->onBuySkin(kRewardHeroSkin, 0);
    EXPECT_EQ(gd()->getCurDiamond(), 40);
    EXPECT_EQ(ids(shop->songList()), (std::vector<int>{103, 102, 104, 105}));
    EXPECT_EQ(shownSongs(), (std::vector<std::string>{"Three", "Two", "Four", "Five"}));
    EXPECT_TRUE(visible("songItem2", "songOwn"));
    EXPECT_EQ(text("songItem0", "songBtn/songUseNum"), "31");
    shop->onBuySong(0);
    EXPECT_EQ(gd()->getCurDiamond(), 9);
    EXPECT_EQ(storedInt("mSongIsUnlock_103"), 0);
}

TEST_F(ShopPageTest, CoinPacksCreditTheCoinsAtOnceAndLeaveThemToTheFlyIn) {
    seedStore([&] {
        gd()->setCurDiamond(40);
        gd()->setCurMoney(100);
    });
    // Registered before the first purchase, because countPosts does not see earlier posts.
    int* posts = countPosts("doMoneyAction");
    ShopDialog* shop = openPage();
    shop->onBuyMoney(0);
    shop->onBuyMoney(1);
    // The packs cost 10 and 25, so 40 falls to 5. They hold 500 and 1400 coins: the balance rises
    // from 100 to 2000, while pendingCoins holds just the 1900 that were bought.
    EXPECT_EQ(gd()->getCurDiamond(), 5);
    EXPECT_EQ(gd()->getCurMoney(), 2000);
    EXPECT_EQ(storedInt("mCurMoney"), 2000);
    EXPECT_EQ(gd()->pendingCoins, 1900);
    EXPECT_EQ(*posts, 2);
    shop->onBuyMoney(2);
    EXPECT_EQ(gd()->getCurDiamond(), 5);
    EXPECT_EQ(gd()->getCurMoney(), 2000);
    EXPECT_EQ(gd()->pendingCoins, 1900);
    EXPECT_NE(scene->getChildByName("ShopDiamondTipDialog"), nullptr);
}

TEST_F(ShopPageTest, ButtonsIgnoreTapsDuringASceneSwitch) {
    // Enough for Ivy at 900, so the unchanged balance is due to the curtain and not to a refused
    // price.
    seedStore([&] { gd()->setCurDiamond(1000); });
    ShopDialog* shop = openPage();
    curtainUp();
    shop->onBuySkin(kRewardHeroSkin, 0);
    shop->onBuySong(0);
    shop->onBuyMoney(0);
    shop->onGemBtn(0);
    EXPECT_EQ(gd()->getCurDiamond(), 1000);
    EXPECT_EQ(gd()->pendingCoins + gd()->pendingDiamonds, 0);
}

// Adds lookups for the first diamond cell, whose button goes through three states: a free claim,
// one video during the cool-down, then a plain countdown. Each lookup starts from the scene again,
// so it also holds after the page is replaced.
class FreeDiamondTest : public ShopPageTest {
protected:
    engine::Node* gemButton() const { return cell("gemItem0") ? cell("gemItem0")->getChildByName("gemBtn") : nullptr; }
    std::string gemText() const { return text("gemItem0", "gemBtn/gemUseNum"); }
    std::string gemPicture() const {
        auto* button = dynamic_cast<engine::Sprite*>(gemButton());
        return button ? button->getResourceName() : "";
    }
};

TEST_F(FreeDiamondTest, AClaimPaysAndStartsTheCoolDownThenOneVideoRepeatsIt) {
    int* diamondPosts = countPosts("doDiamondAction");
    int* redPosts = countPosts("refreshShopFreeRed");
    ShopDialog* shop = openPage();
    EXPECT_EQ(gemText(), "FREE");
    EXPECT_EQ(gemPicture(), "song/btn_anniu3.png");

    shop->onGemBtn(0);
    EXPECT_EQ(gd()->pendingDiamonds, 5);
    EXPECT_EQ(gd()->getCurDiamond(), 5) << "credited with the claim";
    EXPECT_EQ(*diamondPosts, 1);
    EXPECT_EQ(*redPosts, 1);
    EXPECT_TRUE(gd()->getIsShopDiamondFreeUse());
    // The offer's number is in minutes: 240 * 60 is 14400 seconds, the four hours shown further
    // down.
    EXPECT_EQ(gd()->getIsShopDiamondFreeTime(), now() + 240 * 60);
    EXPECT_EQ(gemPicture(), "song/btn_anniu1.png");

    // A failed video gives nothing and keeps the offer.
    shop->onGemBtn(0);
    // The result is set after the tap that asks for the video, and the page acts on it while time
    // advances. 4 reports a failure and 3 a finished video.
    gd()->setVideoCallbackNum(4, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(gd()->pendingDiamonds, 5);
    EXPECT_FALSE(gd()->getIsShopDiamondAdUse());

    shop->onGemBtn(0);
    gd()->setVideoCallbackNum(3, false);
    advanceSeconds(0.6f);
    EXPECT_EQ(gd()->pendingDiamonds, 10);
    EXPECT_EQ(gd()->getCurDiamond(), 10);
    EXPECT_TRUE(gd()->getIsShopDiamondAdUse());
    // The countdown label is a child of this button, so the button is faded out and not removed.
    EXPECT_EQ(gemButton()->getOpacity(), 0);
    EXPECT_EQ(gemText(), "4h  0m");

    // Waiting: no further claim or video.
    shop->onGemBtn(0);
    advanceSeconds(0.6f);
    EXPECT_EQ(gd()->pendingDiamonds, 10);
    // One post for the claim and one for the finished video; the failed video and the tap while
    // waiting add none.
    EXPECT_EQ(*diamondPosts, 2);
}

TEST_F(FreeDiamondTest, AHalfMinuteCoolDownEndsAndTheNextPageOffersItAgain) {
    // A fraction of a minute is accepted: 0.5 * 60 gives the 30 seconds checked below.
    gd()->getGemModel(0)->setGemModelUseNum("0.5");
    ShopDialog* shop = openPage();
    shop->onGemBtn(0);
    EXPECT_EQ(gd()->getIsShopDiamondFreeTime(), now() + 30);
    // At the end second itself the offer is still cooling down.
    engine::clock::advanceFixed(30);
    shop->onGemBtn(0);
    EXPECT_EQ(gd()->pendingDiamonds, 5);
    // The cool-down is over once the clock is past the stored second, so one more second is
    // needed.
    engine::clock::advanceFixed(1);
    scene->removeChildByName(ShopDialog::kNodeName);
    openPage();
    EXPECT_EQ(gemText(), "FREE");
    EXPECT_FALSE(gd()->getIsShopDiamondFreeUse());
}

TEST_F(FreeDiamondTest, AMalformedOfferIsNotBuilt) {
    gd()->getGemModel(0)->setGemModelUseNum("soon");
    ShopDialog* shop = openPage();
    EXPECT_EQ(cell("gemItem0"), nullptr);
    // The handler has to cope with an index whose cell was never built.
    shop->onGemBtn(0);
    EXPECT_EQ(gd()->pendingDiamonds, 0);
    EXPECT_TRUE(logContains("free-diamond offer 0 missing or malformed"));
}

TEST_F(ShopPageTest, TheDiscountDeadlineIsRenewedOnlyOncePast) {
    const int t = now();
    // Both values lie in the past: 0 is a deadline that was never set, t - 1 one that ended a
    // second ago.
    for (int stored : {0, t - 1}) {
        gd()->setShopDiscountTime(stored);
        ShopDialog::renewDiscountDeadline();
        const int ahead = gd()->getShopDiscountTime() - t;
        // The new deadline may be any whole number of days from 2 to 6 ahead.
        EXPECT_GE(ahead, 2 * 86400);
        EXPECT_LE(ahead, 6 * 86400);
        EXPECT_EQ(ahead % 86400, 0);
    }
    // A deadline equal to the current second does not count as past and is kept.
    gd()->setShopDiscountTime(t);
    ShopDialog::renewDiscountDeadline();
    EXPECT_EQ(gd()->getShopDiscountTime(), t);

    gd()->setShopDiscountTime(t + 5 * 86400);
    openPage();
    advanceFrames(1);
    for (const char* prefix : {"bf", "note", "gf", "song"}) {
        auto* label = dynamic_cast<engine::Label*>(cell(std::string(prefix) + "DisCountTitle2"));
        ASSERT_NE(label, nullptr);
        // The stored deadline is five days ahead, so the title does not show the plain distance to
        // it.
        EXPECT_EQ(label->getString(), "1D  0H");
    }
}

TEST_F(ShopPageTest, APurchaseLowInTheFullListRefreshesThePage) {
    seedStore([&] { gd()->setCurDiamond(1000); });
    ShopDialog* shop = openPage();
    ASSERT_EQ(text("bfItem0", "bfName"), "Ivy");
    // The full list's catalogue order puts Ivy at position 3, below the first row.
    auto* list = ShopDetailDialog::create();
    scene->addChild(list, 151, "GetShopDetailDialog");
    list->initView(kRewardHeroSkin);
    // The purchase below goes by position, so the test stops here if another skin stands at index
    // 3. On the page the same skin is at index 0.
    ASSERT_EQ(list->listOf(kRewardHeroSkin)[3].id(), 19);
    int* refreshes = countPosts("doShopListRefresh");
    list->onBuySkin(3);
    EXPECT_EQ(*refreshes, 1);
    // The page clears both fields once it has handled the refresh. No time passes between the
    // purchase and these checks, so the redraw has to happen within the notification.
    EXPECT_EQ(gd()->shopRefreshKind, 0);
    EXPECT_EQ(gd()->shopRefreshId, -1);
    EXPECT_EQ(text("bfItem0", "bfName"), "Bex");
    EXPECT_EQ(ids(shop->heroList()), (std::vector<int>{12, 11, 13, 14, 19}));
    EXPECT_EQ(gd()->getCurDiamond(), 100);
}

TEST_F(ShopPageTest, JumpToGemClosesTheFullListAndShowsTheLowerEnd) {
    openPage();
    auto* list = ShopDetailDialog::create();
    scene->addChild(list, 151, "GetShopDetailDialog");
    list->initView(kRewardSong);
    engine::NotificationCenter::getInstance()->postNotification("jumpToGem");
    EXPECT_EQ(scene->getChildByName("GetShopDetailDialog"), nullptr);
    // Page 1 opens at the top, so the offset must have changed. No time is advanced, which means
    // this is a jump and not a glide.
    EXPECT_FLOAT_EQ(scroll()->getContentOffset().y, 0.0f);
}

TEST_F(ShopPageTest, ThePreviewButtonPlaysStopsOrFetches) {
    // The preview's audio stays on its way for the whole test.
    servers::HttpTestServer content;
    // The hold has to be in place before 103 is tapped, or the download could finish and change
    // the state under test.
    ASSERT_TRUE(content.startHolding({"//data/103.mp3"}));
    AppSettings::getInstance()->configServer = content.baseUrl() + "/";
    ShopDialog* shop = openPage();
    auto* listen = dynamic_cast<engine::Sprite*>(cell("songItem0")->getChildByName("shiTingBtn"));
    engine::Node* spinner = cell("songItem0")->getChildByName("mCounterProgressSp");
    int* started = countPosts("onShiTingAc");
    gd()->setShiTingId(102, 11);
    // The preview handler takes a song id, unlike onBuySong, which takes a position in the list.
    shop->onShiTingBtn(102);
    EXPECT_EQ(gd()->getCurShiTingId(), 102);
    EXPECT_EQ(*started, 1);
    EXPECT_EQ(listen->getResourceName(), "shop/sdst_bt_1_2.png");
    // A tap on the song that is already playing stops it, and -1 means that no preview is playing.
    shop->onShiTingBtn(102);
    EXPECT_EQ(gd()->getCurShiTingId(), -1);
    EXPECT_EQ(listen->getResourceName(), "shop/sdst_bt_1_1.png");

    // Not here yet: fetched, with the spinner; a second tap only marks it as the one to show.
    shop->onShiTingBtn(103);
    EXPECT_EQ(gd()->getShiTingId(103), 22);
    EXPECT_EQ(gd()->getShowDownLoadSongId(), 103);
    shop->refreshSong();
    EXPECT_TRUE(cell("songItem1")->getChildByName("mCounterProgressSp")->isVisible());
    // Cleared by hand so that the next check can tell that the second tap set it again.
    gd()->setShowDownLoadSongId(-1);
    shop->onShiTingBtn(103);
    EXPECT_EQ(gd()->getShowDownLoadSongId(), 103);
    // This spinner belongs to the cell of 102, which must not react to the download of 103.
    EXPECT_FALSE(spinner->isVisible());
    // The transfer is still held by the local server, so the downloader is reset before that
    // server goes out of scope.
    engine::Downloader::resetForTests();
}

}  // namespace
