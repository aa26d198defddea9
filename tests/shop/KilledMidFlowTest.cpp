// Every flow of the shop, the wardrobe, the home scene's dialogs and timers and the seven-day
// sign-in that moves money or progress, killed after each of its store commits in turn: the
// next launch finds the whole flow or none of it (price and item, claim and payment).
#include <string>
#include <vector>

#include "ShopWorld.h"
#include "engine/Clock.h"
#include "engine/testing/CommitPoints.h"
#include "events/SevenSignInDialog.h"
#include "home/HomeScene.h"
#include "home/TicketDialog.h"
#include "shop/ClothingDialog.h"
#include "shop/RewardCode.h"
#include "shop/ShopDialog.h"
#include "startup/SplashScene.h"

namespace {

using engine::testing::StoreFlow;

class KilledMidFlowTest : public ShopWorld {
protected:
    // A new launch's scene and game state on the current fresh store.
    void freshGame(const std::string& assets = "shop") {
        scene = runScene(engine::Scene::create());
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/" + assets);
        InformationManager::resetForTests();
        reload();
        InformationManager::getInstance()->init();
    }

    ShopDialog* openShop() {
        ShopDialog* shop = ShopDialog::create();
        scene->addChild(shop, 1, ShopDialog::kNodeName);
        shop->initView(1);
        return shop;
    }

    // Coins and diamonds bought in the shop fly in on the home scene, which holds the page.
    ShopDialog* openShopAtHome() {
        openHome();
        return openShop();
    }

    ClothingDialog* openWardrobe() {
        ClothingDialog* page = ClothingDialog::create();
        scene->addChild(page, 1, ClothingDialog::kNodeName);
        page->initView();
        return page;
    }

    SevenSignInDialog* openCalendar() {
        auto* calendar = new SevenSignInDialog();
        calendar->init();
        calendar->autorelease();
        scene->addChild(calendar, 9999);
        advanceSeconds(0.25f);
        return calendar;
    }

    HomeScene* openHome() {
        HomeScene* home = HomeScene::create();
        runScene(home);
        advanceSeconds(0.4f);
        scene = home;
        return home;
    }

    static void relaunchGame() {
        store()->reopen();
        relaunch();
    }

    void expectWhole(const std::vector<StoreFlow>& flows) {
        for (const StoreFlow& flow : flows) engine::testing::expectWholeAtEveryCommit(flow);
    }

    ShopDialog* shop = nullptr;
    ClothingDialog* wardrobe = nullptr;
    SevenSignInDialog* calendar = nullptr;
};

TEST_F(KilledMidFlowTest, ShopAndWardrobeSalesAreWholeAfterAKill) {
    const auto relaunch = [] { relaunchGame(); };
    expectWhole({
        {"shop song",
         {"mCurDiamond", "mSongIsUnlock_103"},
         [this] {
             freshGame();
             gd()->setCurDiamond(100);
             shop = openShop();
         },
         [this] { shop->onBuySong(1); },
         relaunch},
        {"shop hero skin",
         {"mCurDiamond", "mShopHeroModel_19"},
         [this] {
             freshGame();
             gd()->setCurDiamond(1000);
             shop = openShop();
         },
         [this] { shop->onBuySkin(kRewardHeroSkin, 0); },
         relaunch},
        {"coin pack",
         {"mCurDiamond", "mCurMoney"},
         [this] {
             freshGame();
             gd()->setCurDiamond(40);
             gd()->setCurMoney(10);
             shop = openShopAtHome();
         },
         [this] { shop->onBuyMoney(0); },
         relaunch},
        {"free diamonds",
         {"isShopDiamondFreeTime", "isShopDiamondFreeUse", "mCurDiamond"},
         [this] {
             freshGame();
             shop = openShopAtHome();
         },
         [this] { shop->onGemBtn(0); },
         relaunch},
        {"diamonds for a video",
         {"isShopDiamondAdUse", "mCurDiamond"},
         [this] {
             freshGame();
             shop = openShopAtHome();
             shop->onGemBtn(0);
         },
         [this] {
             shop->onGemBtn(0);
             gd()->setVideoCallbackNum(3, false);
             advanceSeconds(0.6f);
         },
         relaunch},
        {"wardrobe skin for coins",
         {"mCurMoney", "mShopHeroModel_17", "mCurUseHero"},
         [this] {
             freshGame();
             gd()->setCurMoney(100);
             wardrobe = openWardrobe();
         },
         [this] { wardrobe->onCoinBtn(ShopItem::byId(kRewardHeroSkin, 17), 40); },
         relaunch},
        {"wardrobe skin for a video",
         {"mShopHeroModel_17", "mCurUseHero"},
         [this] {
             freshGame();
             wardrobe = openWardrobe();
         },
         [this] {
             wardrobe->onVideoBtn(ShopItem::byId(kRewardHeroSkin, 17));
             gd()->setVideoCallbackNum(3, false);
             advanceSeconds(0.6f);
         },
         relaunch},
    });
}

// A coin pack bought while the store cannot save: nothing paid or given, in the store or in
// memory, and no fly-in; bought again once the store saves, it pays and gives one pack.
TEST_F(KilledMidFlowTest, ACoinPackChangesNothingWhenItsSaveFails) {
    int* flyIns = nullptr;
    StoreFlow pack{"coin pack",
                   {"mCurDiamond", "mCurMoney"},
                   [this, &flyIns] {
                       freshGame();
                       gd()->setCurDiamond(40);
                       gd()->setCurMoney(10);
                       shop = openShopAtHome();
                       postCounts["doMoneyAction"] = 0;
                       flyIns = countPosts("doMoneyAction");
                   },
                   [this] { shop->onBuyMoney(0); },
                   [] { relaunchGame(); }};
    pack.memory = [] {
        return std::to_string(gd()->getCurMoney()) + " coins, " + std::to_string(gd()->getCurDiamond()) +
               " diamonds, " + std::to_string(gd()->pendingCoins) + " to fly in";
    };
    pack.succeeded = [&flyIns] { return *flyIns > 0; };
    pack.afterwards = [this] { shop->onBuyMoney(0); };
    engine::testing::expectUnchangedWhenCommitFails(pack);
}

TEST_F(KilledMidFlowTest, SignInHomeAndFirstLaunchGrantsAreWholeAfterAKill) {
    const auto relaunch = [] { relaunchGame(); };
    // The sign-in fixture: day 1 pays 100 coins, day 3 a hero skin.
    const auto calendarAt = [this](int claimed) {
        return [this, claimed] {
            freshGame("events/full");
            gd()->setNewCurSignInDay(claimed);
            gd()->setNewSignInState(true);
            calendar = openCalendar();
        };
    };
    const int now = static_cast<int>(engine::clock::nowSeconds());
    // A day at home with no ticket and a daily challenge period under way; then a day passes.
    const auto dayAtHome = [this, now] {
        freshGame();
        gd()->setCurrentTicket(0);
        gd()->setLastGetTicketTime(now);
        gd()->setDailyChallengeStartTime(now);
        gd()->setDailyChallengeCnt(0);
        gd()->setIsFirstOverDailyChallenge(true);
        gd()->setDailyChallengeSongEarn(0, 40);
        gd()->setDailyChallengeSongList(0, 102);
        openHome();
    };
    const auto aDayPasses = [this] {
        engine::clock::advanceFixed(HomeScene::kDailyPeriodSeconds + 1);
        advanceFrames(2);
    };
    const auto backToToday = [relaunch] {
        engine::clock::setFixed(kFixedClock);
        relaunch();
    };
    expectWhole({
        {"seven-day sign-in, coins",
         {"mNewCurSignInDay", "mNewSignInState", "mCurMoney"},
         calendarAt(0),
         [this] { calendar->onClaim(0); },
         relaunch},
        {"seven-day sign-in, hero skin",
         {"mNewCurSignInDay", "mNewSignInState", "mShopHeroModel_11", "mCurUseHero"},
         calendarAt(2),
         [this] { calendar->onClaim(2); },
         relaunch},
        {"waiting tickets claimed",
         {"lastGetTicketTime", "ticketStoreNum", "curTicket"},
         [this, now] {
             freshGame();
             gd()->setTicketStoreNum(3);
             gd()->setCurrentTicket(1);
             gd()->setLastGetTicketTime(now - 100);
         },
         [this] {
             TicketDialog* dialog = TicketDialog::create();
             scene->addChild(dialog);
             dialog->initView("");
             dialog->onClaimBtn();
         },
         relaunch},
        {"a ticket refilled",
         {"lastGetTicketTime", "curTicket"},
         dayAtHome,
         aDayPasses,
         backToToday},
        {"a new daily challenge period",
         {"dailyChallengeStartTime", "dailyChallengeCnt", "isFirstOverDailyChallenge", "dailyChallengeSongEarn0",
          "dailyChallengeSongList0"},
         dayAtHome,
         aDayPasses,
         backToToday},
        {"battle pass experience flown in",
         {"mPendingPassExp", "battlePassExp4", "battlePassLevel4"},
         [this] {
             freshGame();
             openHome();
             gd()->pendingPassExp = 5;
         },
         [this] {
             engine::NotificationCenter::getInstance()->postNotification("refreshBattlePassProperty");
             advanceSeconds(2.0f);
         },
         relaunch},
        {"first launch's starting ticket and diamonds",
         {"mFirstGame", "curTicket", "mCurDiamond"},
         [this] {
             freshGame();
             gd()->setFirstGame(true);
         },
         [] {
             SplashScene* splash = SplashScene::create();
             ASSERT_NE(splash, nullptr);
             splash->startGame(0);
         },
         relaunch},
    });
}

}  // namespace
