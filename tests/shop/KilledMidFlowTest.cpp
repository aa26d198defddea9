// Every flow of the shop, the wardrobe, the home scene's dialogs and timers and the seven-day
// sign-in that moves money or progress, killed after each of its store commits in turn: the
// next launch finds the whole flow or none of it (price and item, claim and payment). And with
// each of its commits refused, as a full disk refuses them: the game holds what the store
// holds, nothing shows as paid or given, and a later flow stores the right balances.
#include <string>
#include <vector>

#include "ShopWorld.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "shop/ShopItem.h"
#include "shop/ShopRewardDialog.h"
#include "stats/PictureModel.h"
#include "engine/testing/CommitPoints.h"
#include "kit/CollectRewardDialog.h"
#include "events/SevenSignInDialog.h"
#include "home/HomeScene.h"
#include "home/MoneyDialog.h"
#include "home/TicketDialog.h"
#include "shop/ClothingDialog.h"
#include "shop/RewardCode.h"
#include "shop/ShopDialog.h"
#include "startup/SplashScene.h"
#include "state/models/SongModel.h"

using engine::testing::seedStore;

namespace {

using engine::testing::StoreFlow;

// Describes each flow as a StoreFlow and runs it through two checks, one that interrupts it at its
// commits and one that refuses them. A flow lists its name, the store keys it touches, a set-up,
// the action and a relaunch; refusable adds a text of what the game holds, a sign of success and
// something to do afterwards. The set-up leaves its page in a member or a captured local, and the
// action and the success sign read it from there, so the set-up has to come first in each run.
// Whatever it changes outside the store, such as the clock, must be put back.
class KilledMidFlowTest : public ShopWorld {
protected:
    // A new launch's scene and game state on the current fresh store.
    void freshGame(const std::string& assets = "shop") {
        // The asset root is chosen before reload(), and InformationManager is dropped before it
        // and initialised after it, so nothing read for the previous flow's fixture is carried
        // into this one.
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
        // openHome has to come first: it points `scene` at the home scene, and openShop adds the
        // page to whatever `scene` is.
        openHome();
        return openShop();
    }

    ClothingDialog* openWardrobe() {
        ClothingDialog* page = ClothingDialog::create();
        scene->addChild(page, 1, ClothingDialog::kNodeName);
        page->initView();
        return page;
    }

    // The calendar is built by hand, so init and autorelease are called here before the scene
    // takes it. A quarter of a second runs before it is handed out, so a claim comes after its
    // opening.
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
        // From here on the fixture's `scene` is the home scene, so pages opened and nodes looked
        // up later belong to it and not to the empty scene of freshGame.
        scene = home;
        return home;
    }

    // The next launch, with the shop's tables.
    static void relaunchGame() {
        // The store is reopened before the reload, so the game state is read back from what was
        // stored and not from what was in memory.
        store()->reopen();
        reload();
    }

    // What the game holds for balances, fly-ins still to show, the sign-in, worn skins and the
    // owned marks of the skins given as {kind, id}.
    static std::string held(const std::vector<std::pair<int, int>>& skins = {}) {
        // One text for the whole state lets a single string comparison cover it, and a mismatch
        // shows which part moved. With 10 coins and 40 diamonds it begins "10 coins, 40 diamonds,
        // ".
        std::string text = std::to_string(gd()->getCurMoney()) + " coins, " + std::to_string(gd()->getCurDiamond()) +
                           " diamonds, " + std::to_string(gd()->pendingCoins) + "/" +
                           std::to_string(gd()->pendingDiamonds) + " to fly in, sign-in day " +
                           std::to_string(gd()->getNewCurSignInDay()) + (gd()->getNewSignInState() ? " waiting" : "") +
                           ", wearing " + std::to_string(gd()->getCurUseHero()) + "/" +
                           std::to_string(gd()->getCurUseGF()) + "/" + std::to_string(gd()->getCurUseNote());
        for (const auto& skin : skins) {
            text += ", skin " + std::to_string(skin.second) + " unlock " +
                    std::to_string(ShopItem::byId(skin.first, skin.second).unlock());
        }
        return text;
    }

    // A later reward of 5 coins and 5 diamonds, stored from the balances the game holds.
    static void laterReward() {
        // Starting from the held balances is what exposes a price still missing in memory. If 40
        // of 100 coins were taken and the save refused, the game must hold 100 again and this
        // stores 105; a balance left at 60 would store 65.
        seedStore([&] {
            gd()->setCurMoney(gd()->getCurMoney() + 5);
            gd()->setCurDiamond(gd()->getCurDiamond() + 5);
        });
    }

    // Looks only at direct children of the running scene, by type, so a dialog counts whatever its
    // name.
    template <typename T>
    bool onScene() const {
        for (engine::Node* child : runningScene()->getChildren()) {
            if (dynamic_cast<T*>(child)) return true;
        }
        return false;
    }

    static bool rewardPopUpShown() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running->getChildByName(ShopRewardDialog::kNodeName);
    }

    // The analytics log covers the whole test, so the number means something only against one
    // taken earlier, as the flows do with unlocksBefore.
    int skinUnlocks() const {
        int count = 0;
        for (const auto& args : analyticsCalls("trackEventThinking_String")) count += !args.empty() && args[0] == "unlock_skin";
        return count;
    }

    // Posts of a notification from now on (the count restarts).
    int* postsFromNow(const std::string& name) {
        // Set-ups can post the same notification themselves. Resetting at the end of the set-up
        // leaves only the posts of the action to be counted.
        postCounts[name] = 0;
        return countPosts(name);
    }

    // Each flow goes through both checks, so its set-up and relaunch run repeatedly and must lead
    // to the same starting point each time.
    void expectWhole(const std::vector<StoreFlow>& flows) {
        for (const StoreFlow& flow : flows) {
            engine::testing::expectWholeAtEveryCommit(flow);
            engine::testing::expectUnchangedWhenCommitFails(flow);
        }
    }

    // A flow with the checks of a refused save.
    static StoreFlow refusable(StoreFlow flow, std::function<std::string()> memory, std::function<bool()> succeeded,
                               std::function<void()> afterwards = laterReward) {
        // `memory` gives the text of what the game holds, `succeeded` tells whether the player was
        // shown a success, and `afterwards` is the later step that stores again. A null
        // `succeeded` is for flows that have no such sign here.
        flow.memory = std::move(memory);
        flow.succeeded = std::move(succeeded);
        flow.afterwards = std::move(afterwards);
        return flow;
    }

    // The scene holds these pages; the members only point at them. They are good from one set-up
    // to the next, which puts up a new scene and sets the pointer its action uses.
    ShopDialog* shop = nullptr;
    ClothingDialog* wardrobe = nullptr;
    SevenSignInDialog* calendar = nullptr;
};

TEST_F(KilledMidFlowTest, ShopAndWardrobeSalesAreWholeAfterAKillAndUnchangedWhenNotSaved) {
    const auto relaunch = [] { relaunchGame(); };
    const std::pair<int, int> gus{kRewardHeroSkin, 17};
    const std::pair<int, int> bex{kRewardHeroSkin, 12};
    int* flyIns = nullptr;
    int unlocksBefore = 0;
    // The locals are captured by reference because the set-ups assign them later. A copy would
    // keep the null pointer and the zero from here.
    const auto unlocked = [this, &unlocksBefore] { return skinUnlocks() > unlocksBefore; };
    const auto flown = [&flyIns] { return *flyIns > 0; };
    // Makes the step that follows a refused sale: try to wear the skin, then store a reward. Had
    // the skin stayed marked as owned or worn in memory, this would carry it into the held state
    // or the store.
    const auto putOn = [this](std::pair<int, int> skin) {
        return [this, skin] {
            wardrobe->onUseBtn(ShopItem::byId(skin.first, skin.second));
            laterReward();
        };
    };
    expectWhole({
        refusable({"shop song",
                   {"mCurDiamond", "mSongIsUnlock_103"},
                   [this] {
                       freshGame();
                       // Enough for song 103, which stands at position 1 and costs 31, so the sale
                       // is not turned down for lack of diamonds.
                       seedStore([&] { gd()->setCurDiamond(100); });
                       shop = openShop();
                   },
                   [this] { shop->onBuySong(1); },
                   relaunch},
                  [] { return held() + ", song unlock " + std::to_string(ShopItem::byId(kRewardSong, 103).unlock()); },
                  rewardPopUpShown),
        refusable({"shop hero skin",
                   {"mCurDiamond", "mShopHeroModel_19"},
                   [this] {
                       // Position 0 of the shop's skins is item 19, as the key shows, and not the
                       // item that comes first in the full list. The 1000 diamonds cover its
                       // price.
                       freshGame();
                       seedStore([&] { gd()->setCurDiamond(1000); });
                       shop = openShop();
                   },
                   [this] { shop->onBuySkin(kRewardHeroSkin, 0); },
                   relaunch},
                  [] { return held({{kRewardHeroSkin, 19}}); }, rewardPopUpShown),
        // Bought again once the store saves: one pack paid, one given.
        refusable({"coin pack",
                   {"mCurDiamond", "mCurMoney"},
                   [this, &flyIns] {
                       freshGame();
                       seedStore([&] {
                           gd()->setCurDiamond(40);
                           gd()->setCurMoney(10);
                       });
                       shop = openShopAtHome();
                       // Counting starts after the home scene and the shop are open, so a fly-in
                       // belongs to the purchase. When the save is refused there must be none.
                       flyIns = postsFromNow("doMoneyAction");
                   },
                   [this] { shop->onBuyMoney(0); },
                   relaunch},
                  [] { return held(); }, flown, [this] { shop->onBuyMoney(0); }),
        refusable({"free diamonds",
                   {"isShopDiamondFreeTime", "isShopDiamondFreeUse", "mCurDiamond"},
                   [this, &flyIns] {
                       // The free gift touches three keys. Its used mark without the diamonds
                       // would lose the gift, and the diamonds without the mark would let it be
                       // taken twice.
                       freshGame();
                       shop = openShopAtHome();
                       flyIns = postsFromNow("doDiamondAction");
                   },
                   [this] { shop->onGemBtn(0); },
                   relaunch},
                  [] { return held(); }, flown, [this] { shop->onGemBtn(0); }),
        refusable({"diamonds for a video",
                   {"isShopDiamondAdUse", "mCurDiamond"},
                   [this, &flyIns] {
                       freshGame();
                       shop = openShopAtHome();
                       // The free gift is taken during the set-up, so the next press on the same
                       // button asks for the video. Its fly-in is then wiped from the count by
                       // postsFromNow.
                       shop->onGemBtn(0);
                       flyIns = postsFromNow("doDiamondAction");
                   },
                   [this] {
                       // The press alone pays nothing. The result of the video is set by hand, and
                       // the 0.6 seconds of frames let the page react to it, so the commit falls
                       // inside the action.
                       shop->onGemBtn(0);
                       gd()->setVideoCallbackNum(3, false);
                       advanceSeconds(0.6f);
                   },
                   relaunch},
                  [] { return held(); }, flown),
        // Any later coin credit must not store the price as taken with the skin not owned.
        refusable({"wardrobe skin for coins",
                   {"mCurMoney", "mShopHeroModel_17", "mCurUseHero"},
                   [this, &unlocksBefore] {
                       freshGame();
                       // At a price of 40 the sale leaves 60 coins. Price, ownership and the worn
                       // skin must be stored together.
                       seedStore([&] { gd()->setCurMoney(100); });
                       wardrobe = openWardrobe();
                       unlocksBefore = skinUnlocks();
                   },
                   [this] { wardrobe->onCoinBtn(ShopItem::byId(kRewardHeroSkin, 17), 40); },
                   relaunch},
                  [gus] { return held({gus}); }, unlocked),
        refusable({"wardrobe skin for a video",
                   {"mShopHeroModel_17", "mCurUseHero"},
                   [this, &unlocksBefore] {
                       freshGame();
                       wardrobe = openWardrobe();
                       // Read last in the set-up, so only an unlock reported during the action
                       // makes `unlocked` true.
                       unlocksBefore = skinUnlocks();
                   },
                   [this] {
                       wardrobe->onVideoBtn(ShopItem::byId(kRewardHeroSkin, 17));
                       gd()->setVideoCallbackNum(3, false);
                       advanceSeconds(0.6f);
                   },
                   relaunch},
                  [gus] { return held({gus}); }, unlocked, putOn(gus)),
        refusable({"wardrobe skin earned by finishing its songs",
                   {"mShopHeroModel_18"},
                   [this] {
                       freshGame();
                       wardrobe = openWardrobe();
                       // The songs are completed after the wardrobe has opened and before the
                       // action, so the later button update is what finds the condition met and
                       // stores the skin. Those song marks are not part of the flow's own keys.
                       for (int song : {101, 102, 103}) gd()->getSongByID(song)->setSongComplete(true);
                   },
                   [this] { wardrobe->onShopHeroBtnState(18); },
                   relaunch},
                  [] { return held({{kRewardHeroSkin, 18}}); }, nullptr),
        // Paid, owned and worn in one transaction; put on afterwards, a skin never bought
        // must not be worn.
        refusable({"wardrobe skin for diamonds",
                   {"mCurDiamond", "mShopHeroModel_12", "mCurUseHero"},
                   [this, &unlocksBefore] {
                       freshGame();
                       // The balance is stored before the wardrobe opens and covers the price, so
                       // the action is a sale and not the road to the not-enough-diamonds tip.
                       seedStore([&] { gd()->setCurDiamond(500); });
                       wardrobe = openWardrobe();
                       unlocksBefore = skinUnlocks();
                   },
                   [this] { wardrobe->onDiamondBtn(ShopItem::byId(kRewardHeroSkin, 12)); },
                   relaunch},
                  [bex] { return held({bex}); }, unlocked, putOn(bex)),
    });
}

TEST_F(KilledMidFlowTest, SignInHomeAndFirstLaunchGrantsAreWholeAfterAKillAndUnchangedWhenNotSaved) {
    const auto relaunch = [] { relaunchGame(); };
    const auto heldAndTickets = [] { return held() + ", " + std::to_string(gd()->getCurrentTicket()) + " tickets"; };
    // The sign-in fixture: day 1 pays 100 coins, day 3 a hero skin.
    const auto calendarAt = [this](int claimed) {
        // Returns a set-up and does not run it. `claimed` is the number of days already taken, and
        // as onClaim counts from 0 the same number names the next day: calendarAt(2) goes with
        // onClaim(2), the third day.
        return [this, claimed] {
            freshGame("events/full");
            seedStore([&] {
                gd()->setNewCurSignInDay(claimed);
                gd()->setNewSignInState(true);
            });
            calendar = openCalendar();
        };
    };
    // Read once and copied into the set-ups, so the times they store are the same in each run.
    // This holds only while the clock is put back after a flow that moves it.
    const int now = static_cast<int>(engine::clock::nowSeconds());
    // A day at home with no ticket and a daily challenge period under way; then a day passes.
    const auto dayAtHome = [this, now] {
        freshGame();
        seedStore([&] {
            gd()->setCurrentTicket(0);
            gd()->setLastGetTicketTime(now);
            gd()->setDailyChallengeStartTime(now);
            gd()->setDailyChallengeCnt(0);
            gd()->setIsFirstOverDailyChallenge(true);
            // Slot 0 gets an earning and a song, so there is something of the old period for the
            // new one to replace.
            gd()->setDailyChallengeSongEarn(0, 40);
            gd()->setDailyChallengeSongList(0, 102);
        });
        // The home scene opens after the times are stored, so at that moment neither the ticket
        // nor the challenge period is due, and the change falls into the action.
        openHome();
    };
    const auto aDayPasses = [this] {
        // One second past the period makes the refill and the new challenge period due without
        // resting on the exact boundary. The frames then let the home scene notice.
        engine::clock::advanceFixed(HomeScene::kDailyPeriodSeconds + 1);
        advanceFrames(2);
    };
    // The clock goes back before the relaunch. Otherwise the reload would already see the next
    // day, and the following set-up would store a `now` that is a day old.
    const auto backToToday = [relaunch] {
        engine::clock::setFixed(kFixedClock);
        relaunch();
    };
    // Both are filled by the set-ups and read by the success signs, so they are captured by
    // reference.
    int* shown = nullptr;
    int tutorialsBefore = 0;
    const auto tutorials = [this] {
        int count = 0;
        for (const auto& args : analyticsCalls("trackEvent")) count += !args.empty() && args[0] == "rookie_entertutorial";
        return count;
    };
    expectWhole({
        // Then a later reward, a relaunch, and day 1 claimed again: paid once.
        refusable({"seven-day sign-in, coins",
                   {"mNewCurSignInDay", "mNewSignInState", "mCurMoney"},
                   [this, calendarAt, &shown] {
                       // The second pair of parentheses runs the set-up that calendarAt returns.
                       // The count restarts after it, so that opening the calendar cannot pass for
                       // a payment.
                       calendarAt(0)();
                       shown = postsFromNow("doMoneyAction");
                   },
                   [this] { calendar->onClaim(0); },
                   relaunch},
                  [] { return held(); }, [&shown] { return *shown > 0; },
                  [this] {
                      // The relaunch makes the new calendar read the stored day. The claim must
                      // still be open there, so the end holds the 100 coins of one claim and the 5
                      // of the reward, not 200.
                      laterReward();
                      relaunchGame();
                      openCalendar()->onClaim(0);
                  }),
        refusable({"seven-day sign-in, hero skin",
                   {"mNewCurSignInDay", "mNewSignInState", "mShopHeroModel_11", "mCurUseHero"},
                   calendarAt(2),
                   [this] { calendar->onClaim(2); },
                   relaunch},
                  [] { return held({{kRewardHeroSkin, 11}}); }, rewardPopUpShown),
        refusable({"seven-day sign-in, profile picture",
                   {"mNewCurSignInDay", "mNewSignInState", "mPictureModel_15", "mCurPictureNum"},
                   calendarAt(6),
                   [this] { calendar->onClaim(6); },
                   relaunch},
                  [] {
                      InformationManager* info = InformationManager::getInstance();
                      // The lookup can give null, which the text shows as "none" instead of
                      // reading through it.
                      const PictureModel* picture = info->getPictureModelById(15);
                      return held() + ", picture " + std::to_string(info->getCurPictureNum()) + ", picture 15 unlock " +
                             (picture ? std::to_string(picture->getIsUnlock()) : "none");
                  },
                  rewardPopUpShown),
        refusable({"waiting tickets claimed",
                   {"lastGetTicketTime", "ticketStoreNum", "curTicket"},
                   [this, now] {
                       freshGame();
                       seedStore([&] {
                           // Three tickets wait while one is in hand. Emptying the waiting number
                           // and raising the one in hand must not be split, or a kill would lose
                           // the tickets or give them twice.
                           gd()->setTicketStoreNum(3);
                           gd()->setCurrentTicket(1);
                           gd()->setLastGetTicketTime(now - 100);
                       });
                   },
                   [this] {
                       // The dialog is opened inside the action, so a commit made by opening it is
                       // covered as well as the one made by the claim.
                       TicketDialog* dialog = TicketDialog::create();
                       scene->addChild(dialog);
                       dialog->initView("");
                       dialog->onClaimBtn();
                   },
                   relaunch},
                  heldAndTickets,
                  // The dialog closes once they are stored.
                  [this] {
                      // A dialog still on the scene means the claim was not accepted. After a
                      // refused save it has to stay open.
                      for (engine::Node* child : scene->getChildren()) {
                          if (dynamic_cast<TicketDialog*>(child)) return false;
                      }
                      return true;
                  }),
        refusable({"a ticket refilled", {"lastGetTicketTime", "curTicket"}, dayAtHome, aDayPasses, backToToday},
                  heldAndTickets, nullptr),
        refusable({"a new daily challenge period",
                   {"dailyChallengeStartTime", "dailyChallengeCnt", "isFirstOverDailyChallenge",
                    "dailyChallengeSongEarn0", "dailyChallengeSongList0"},
                   dayAtHome,
                   aDayPasses,
                   backToToday},
                  [] { return held() + ", " + std::to_string(gd()->getDailyChallengeCnt()) + " daily plays"; },
                  nullptr),
        refusable({"battle pass experience flown in",
                   {"mPendingPassExp", "battlePassExp4", "battlePassLevel4"},
                   [this, &shown] {
                       freshGame();
                       openHome();
                       // The experience is set only after the home scene is up, so the
                       // notification posted in the action is what starts it flying.
                       seedStore([&] { gd()->pendingPassExp = 5; });
                       shown = postsFromNow("refreshBattlePassIntro");
                   },
                   [this] {
                       engine::NotificationCenter::getInstance()->postNotification("refreshBattlePassProperty");
                       // Two seconds let the flight end and the experience be stored. Clearing the
                       // waiting amount apart from adding it would lose the five on a kill, or pay
                       // them again at the next launch.
                       advanceSeconds(2.0f);
                   },
                   relaunch},
                  [] {
                      return held() + ", " + std::to_string(gd()->pendingPassExp) + " mics waiting, level " +
                             std::to_string(gd()->getBattlePassLevel()) + " with " +
                             std::to_string(gd()->getBattlePassExp());
                  },
                  [&shown] { return *shown > 0; }),
        refusable({"coin dialog's video",
                   {"mCurMoney"},
                   [this] {
                       freshGame();
                       seedStore([] { gd()->setCurMoney(100); });
                       openHome();
                       MoneyDialog* dialog = MoneyDialog::create();
                       dialog->setName("mMoneyDialog");
                       scene->addChild(dialog, 9999);
                       dialog->initView("homepage");
                       // The video is already asked for in the set-up, unlike in the shop's video
                       // flow, so the action begins with its result and contains just the payment.
                       dialog->onVideoBtn();
                   },
                   [this] {
                       gd()->setVideoCallbackNum(3, false);
                       advanceSeconds(0.5f);
                   },
                   relaunch},
                  [this] {
                      // The amount on the bar is compared too: after a refused save it must not
                      // show coins that the game does not hold.
                      auto* label = dynamic_cast<engine::Label*>(findNode(scene, "mUserBg/mMoneyBtn/mLabel"));
                      return held() + ", the bar shows " + (label ? label->getString() : "nothing");
                  },
                  [this] { return onScene<CollectRewardDialog>(); }),
        refusable({"the pass's first level and bonus level, stored when the home scene shows its button",
                   {"battlePassLevel4", "battlePassSkipLevel4"},
                   [this] { freshGame(); },
                   [this] { openHome(); },
                   relaunch},
                  [] {
                      return held() + ", pass level " + std::to_string(gd()->getBattlePassLevel()) + ", bonus from " +
                             std::to_string(gd()->getBattlePassSkipLevel());
                  },
                  nullptr),
        // The day's claims open with the new day or not at all.
        refusable({"a new game day at the launch",
                   {"mCurGameDay", "mSignInState", "mNewSignInState", "mGetPumpkinNum", "mIsShowSignDialog"},
                   [this] {
                       // Pins the clock before the game is loaded, so the set-up starts on the
                       // same day whatever an earlier run did to it.
                       engine::clock::setFixed(kFixedClock);
                       freshGame("events/full");
                       seedStore([] {
                           gd()->setSignInState(false);
                           gd()->setNewSignInState(false);
                           gd()->setGetPumpkinNum(0);
                           gd()->setIsShowSignDialog(false);
                       });
                       // The day moves on after the claims are stored as closed, so the new day is
                       // first met by the reload that forms the action. The relaunch returns to
                       // today, because a reload on the later day would open the claims itself and
                       // hide a half-stored change.
                       engine::clock::advanceFixed(24 * 3600);
                   },
                   [] { reload(); },
                   backToToday},
                  [] {
                      return held() + ", game day " + std::to_string(gd()->getCurGameDay()) + ", calendar " +
                             (gd()->getSignInState() ? "open" : "taken") + ", free pumpkin " +
                             std::to_string(gd()->getGetPumpkinNum());
                  },
                  nullptr),
        refusable({"first launch's starting ticket and diamonds",
                   {"mFirstGame", "curTicket", "mCurDiamond"},
                   [this, &tutorialsBefore, tutorials] {
                       freshGame();
                       gd()->setFirstGame(true);
                       // Earlier runs may have logged the tutorial event already, so success is a
                       // rise above this number.
                       tutorialsBefore = tutorials();
                   },
                   [] {
                       // The assertion leaves only the lambda when the splash scene cannot be
                       // made, which keeps startGame from being called on null.
                       SplashScene* splash = SplashScene::create();
                       ASSERT_NE(splash, nullptr);
                       splash->startGame(0);
                   },
                   relaunch},
                  [heldAndTickets] { return heldAndTickets() + (gd()->getFirstGame() ? ", first launch" : ""); },
                  [&tutorialsBefore, tutorials] { return tutorials() > tutorialsBefore; }),
    });
}

}  // namespace
