// Every flow that pays or earns on the results page, the battle pass, the boss challenge, the
// events, the profile and the leaderboard, killed after each of its store commits: the next
// launch finds it wholly undone or wholly done. And each of its commits refused in turn, as a
// full disk refuses it: the game then holds what the store holds, the flow's success steps do
// not run, and a later save stores right balances.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "challenges/BattlePassDialog.h"
#include "challenges/BossChallenge.h"
#include "challenges/BossGetRewardDialog.h"
#include "engine/Clock.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "engine/testing/CommitPoints.h"
#include "events/ChristmasLayer.h"
#include "events/PumpkinLayer.h"
#include "events/SignInDialog.h"
#include "profile/AchievementLayer.h"
#include "profile/InputDialog.h"
#include "results/GameOver.h"
#include "state/SaturatingMath.h"
#include "state/models/ModModel.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"
#include "stats/AchievementModel.h"
#include "stats/BannerModel.h"
#include "stats/GalleryModel.h"
#include "stats/InformationAttribute.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"
#include "stats/RankRewardDialog.h"
#include "tests/state/CoreGameDataWorld.h"
#include "tests/state/ServicesReset.h"

using engine::testing::seedStore;

namespace {

// Describes each paying flow as a table row: the store keys it writes, a set-up, the action, the
// next launch, a sign of success and a later save. expectWholeAtEveryCommit and
// expectUnchangedWhenCommitFails then run every row, with held() as the text of what the game has
// in memory. Every set-up launches anew, which rebuilds the game state and the statistics, so no
// row builds on the one before. The set-up, or the action itself, fills the fixture's page
// pointers, and the action, the success check or the later save uses them.
class KilledMidFlow : public GameDataWorld {
protected:
    void TearDown() override {
        // An empty scene comes first, so that the page under test goes while the services it may
        // still call are there; the base class clears up last.
        runScene(engine::Scene::create());
        resetServicesForTests();
        GameDataWorld::TearDown();
    }

    // Fetched anew on each call, because launch resets GameData and a kept pointer could outlast
    // the object.
    static GameData* gd() { return GameData::getInstance(); }

    // A launch on one fixture catalogue (a folder of tests/fixtures), outside review mode, with
    // the statistics loaded and an empty running scene.
    engine::Scene* launch(const std::string& catalogue) {
        launchedOn = catalogue;
        // The old scene goes before the singletons are reset, so its page does not run on against
        // the new game state.
        runScene(engine::Scene::create());
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/" + catalogue);
        GameData::resetForTests();
        InformationManager::resetForTests();
        GameData* data = GameData::getInstance();
        data->setIsGoogleSH(false);
        // The asset root is already set when the lists are added, and the statistics come last,
        // once the songs are there.
        data->addOtherList();
        data->addSongList();
        InformationManager::getInstance()->init();
        return runningScene();
    }

    // A result as the play scene hands it over, on the results catalogue.
    void handOver(int mode, float bar, int score) {
        // The launch resets GameData, so the result is set after it, on the instance the page will
        // read.
        launch("results");
        seedStore([&] {
            gd()->setIsFirstSong(true);
            gd()->setCurMoney(100);
            gd()->setCurModel(mode);
            gd()->setCurSong(501);
            gd()->setCurSongComplete(true);
            gd()->setCurSongBar(bar);
            gd()->setCurSongScore(score);
            gd()->setCurSongMisses(3);
            gd()->setCurSongGood(20);
            gd()->setCurSongPerfect(40);
        });
    }

    template <typename T>
    T* add(T* node, const std::string& name) {
        // The name makes the node the first step of the paths that findNode follows from the
        // running scene. The scene holds the node afterwards, and the same pointer comes back for
        // the fixture's fields.
        node->setName(name);
        runningScene()->addChild(node, 9999);
        return node;
    }

    // A next launch on the same catalogue: the store read again, the game state, its tables
    // and the statistics built from it.
    void relaunch() {
        // The store is read again before the game state is built, so the new state comes from what
        // was committed and not from the old run's memory.
        engine::UserDefault::getInstance()->reopen();
        launch(launchedOn);
    }

    // What the game holds of every balance, claim, record and statistic the flows change.
    static std::string held() {
        // Written as one text, so a single comparison covers it and a difference shows in context.
        // State that a new flow changes has to be added here, or a half-done change to it would go
        // unseen in memory.
        GameData* g = gd();
        std::ostringstream out;
        out << "coins " << g->getCurMoney() << ", diamonds " << g->getCurDiamond() << ", tickets "
            << g->getCurrentTicket() << " at " << g->getLastGetTicketTime() << "\npass " << g->getBattlePassLevel()
            << "/" << g->getBattlePassExp() << "/" << g->getBattlePassSkipLevel() << ", pending "
            << g->pendingPassExp << ", claimed";
        // Levels 1 to 8, each as a free and a premium digit: "10" is a level with just the free
        // reward taken.
        for (int level = 1; level <= 8; ++level) {
            out << " " << g->getIsBattlePassRewardGet(level, BattlePassDialog::kFreeTrack)
                << g->getIsBattlePassRewardGet(level, BattlePassDialog::kPremiumTrack);
        }
        out << "\nboss " << g->getMyChallengeBossType() << ", paid " << g->getMyChallengeHasGetReward() << ", chances "
            << g->getMyChallengeCnt() << ", score " << g->getMyChallengeScore() << ", grade "
            << g->getMyChallengeGrade() << ", open " << g->getIsBossChallengeOpen() << " until "
            << g->getBossChallengeLastTime() << "\nsign-in " << g->getCurSignInDay() << "/" << g->getSignInState()
            << ", pumpkins " << g->getPumpkinNum() << "/" << g->getPumpkinRewardNum() << "/" << g->getGetPumpkinNum()
            << ", stockings " << g->getChristmasStockings() << "/" << g->getUserChristmasStockings() << ", tasks";
        for (int task = 0; task < 4; ++task) out << " " << g->getTaskListCompleteForIndex(task);
        out << ", week 1 level 1 " << g->getWeekBarrierStatus(1, 1) << "\nsongs";
        // One entry per song: the id, its three locks run together, then completion, rating, best
        // score and bar. Song 501, open in the list but locked in its mod and story with 1, starts
        // "501:011/".
        for (int i = 0; i < g->getSongCount(); ++i) {
            const SongModel* s = g->getSongList()[i];
            out << " " << s->getSongId() << ":" << s->getSongIsUnlock() << s->getSongModIsUnlock()
                << s->getSongStoryIsUnlock() << "/" << s->getSongComplete() << "/" << s->getSongRating() << "/"
                << s->getSongBestScore() << "/" << s->getSongBar();
        }
        out << "\nskins";
        // The letters h, n and g keep the three skin lists apart, so a change in one cannot read
        // as a change in another.
        for (int i = 0; i < g->getShopHeroModelCount(); ++i) out << " h" << g->getShopHeroModel(i)->getShopHeroUnlock();
        for (int i = 0; i < g->getShopNoteModelCount(); ++i) out << " n" << g->getShopNoteModel(i)->getShopNoteUnlock();
        for (int i = 0; i < g->getShopGFModelCount(); ++i) out << " g" << g->getShopGFModel(i)->getShopGFUnlock();
        out << ", mods";
        for (int i = 0; i < g->getModModelCount(); ++i) out << " " << g->getModModel(i)->getModUnlock();

        InformationManager* info = InformationManager::getInstance();
        out << "\nplays " << info->getPlaySongNum() << "/" << info->getSongComplete() << ", grades "
            << info->getSongRating5() << info->getSongRating4() << info->getSongRating3() << info->getSongRating2()
            << info->getSongRating1() << ", this week " << info->getSongWeekRating5() << info->getSongWeekRating4()
            << info->getSongWeekRating3() << info->getSongWeekRating2() << info->getSongWeekRating1() << ", hits "
            << info->getCurSongMisses() << "/" << info->getCurSongGood() << "/" << info->getCurSongPerfect()
            << ", song 501 plays " << info->getSongVector(501)->getPlaySongNum() << "\nname " << info->getGameName()
            << ", week " << info->getRankWeekIndex() << ", place " << info->getWeekRanking() << ", last week "
            << info->getLastWeekRanking() << ", reward " << info->getWeekRankingReward() << "\nachievements "
            << info->getAchievementCompleteNum();
        for (int i = 0; i < info->getAchievementCount(); ++i) {
            const AchievementModel* a = info->getAchievementModel(i);
            out << " " << a->getIsComplete() << a->getIsTip();
        }
        out << ", pictures";
        for (int i = 0; i < info->getPictureCount(); ++i) out << " " << info->getPictureModel(i)->getIsUnlock();
        out << ", banners";
        for (int i = 0; i < info->getBannerCount(); ++i) out << " " << info->getBannerModel(i)->getIsUnlock();
        out << ", galleries " << info->getGalleryCompleteNum();
        for (int i = 0; i < info->getGalleryModelCount(); ++i) {
            const GalleryModel* m = info->getGalleryModel(i);
            out << " " << m->getModelUnlock() << m->getIsNewUnlock();
        }
        return out.str();
    }

    // A later save of everything the game holds in memory: 5 coins credited, the statistics
    // and the leaderboard state written again. A copy kept of a refused change would reach
    // the store with it.
    static void saveLater() {
        // What follows goes to the store in one commit, which is expected to succeed.
        engine::StoreTransaction later;
        // The 5 coins make this save change something even if nothing else did; the add saturates,
        // so a purse at its maximum cannot overflow.
        gd()->setCurMoney(saturating::add(gd()->getCurMoney(), 5));
        InformationManager* info = InformationManager::getInstance();
        info->onSave();
        info->setWeekRanking(info->getWeekRanking());
        info->setLastWeekRanking(info->getLastWeekRanking());
        info->setWeekRankingReward(info->getWeekRankingReward());
        info->setGameName(info->getGameName());
        EXPECT_TRUE(later.commit());
    }

    // Whether an analytics event of that name was sent since the flow's set-up.
    bool sent(const std::string& event) const {
        const std::vector<engine::NativeBridge::Call> calls = bridgeLog();
        // Starts at the mark left after the set-up, so an event the set-up sent does not count as
        // the flow's success.
        for (size_t i = logMark; i < calls.size(); ++i) {
            if (!calls[i].args.empty() && calls[i].args[0] == event) return true;
        }
        return false;
    }

    // Node paths from the running scene; their first steps are the names the set-ups give through
    // add.
    static constexpr const char* kBossRewardButton = "mBossLayer/mBossGetRewardDialog/mBossGetRewardLayer/mBossGetRewardBtn";
    static constexpr const char* kFreePumpkin = "mPumpkinLayer/mActivityBoxes/mFreeCorner/mPumpkinNumSp";
    static constexpr const char* kRankRewardButton = "mRankRewardDialog/mBgLayer/mPanel/mGetMoneyBtn";

    // Catalogue of the latest launch, kept so that relaunch starts on the same one.
    std::string launchedOn;
    // Length of the bridge log when the set-up ended.
    size_t logMark = 0;
    // refreshBattlePassIntro notifications since the pass was opened; more than 0 counts as a
    // bought level.
    int intros = 0;
    // Return value of an action that reports its own success; cleared before each set-up, so an
    // earlier true cannot count.
    bool flowResult = false;

    // Pages of the current flow, held by the running scene. A launch replaces that scene, so a
    // pointer must not be used once its page has closed or its scene has gone.
    GameOver* results = nullptr;
    BattlePassDialog* pass = nullptr;
    SignInDialog* calendar = nullptr;
    PumpkinLayer* pumpkins = nullptr;
    ChristmasLayer* christmas = nullptr;
    AchievementLayer* achievements = nullptr;
    InputDialog* rename = nullptr;
};

TEST_F(KilledMidFlow, EveryPayingFlowIsWholeAfterAKillAndUnchangedWhenItsSaveIsRefused) {
    const std::string song = "_501";
    // Suffix of the pass keys. The claim keys carry it inside the name, followed by track and
    // level, as in IsBattlePass4RewardGetpre6.
    const std::string season = "4";
    auto openPass = [this](int level, int exp, int skip) {
        launch("challenges/pass");
        seedStore([&] {
            gd()->setBattlePassLevel(level);
            gd()->setBattlePassExp(exp);
            gd()->setBattlePassSkipLevel(skip);
            gd()->setCurDiamond(100);
        });
        // Opened after the seeding, so the page is built on the given level and experience and on
        // 100 diamonds.
        pass = BattlePassDialog::show();
        // Counted from here on, so a notification sent by the opening itself is left out.
        intros = 0;
        engine::NotificationCenter::getInstance()->addObserver(
            runningScene(), [this](engine::Ref*) { ++intros; }, "refreshBattlePassIntro", nullptr);
    };
    auto finishedBoss = [this]() {
        launch("challenges/basic");
        const std::int64_t now = engine::clock::nowSeconds();
        // Started 1300 s in the past, so that applyCycle at the present time finds the challenge
        // over. A failed assertion leaves this lambda alone, not the test.
        ASSERT_TRUE(BossChallenge::startChallenge(1, now - 1300));
        BossChallenge::applyCycle(now);
        // The bots get 10, 20, 30 and 40, all below the player's 50, which puts the player first.
        for (int k = 0; k < 4; ++k) gd()->setChallengeBotScore(k, 10 * (k + 1));
        seedStore([&] {
            gd()->setMyChallengeScore(50);
            gd()->setMyLastChallengeScore(50);
            gd()->setIsFirstOpenNightMare(true);
            gd()->setCurDiamond(7);
        });
        // The host carries the name the button's path starts with, and the page is placed under it
        // before its view is built.
        engine::Node* host = add(engine::Node::create(), "mBossLayer");
        BossGetRewardDialog* page = BossGetRewardDialog::create();
        page->setName("mBossGetRewardDialog");
        host->addChild(page, 9999);
        page->initView(1);
    };
    auto openPumpkins = [this](int collected, int claimed, int waiting) {
        launch("events/full");
        seedStore([&] {
            // Pumpkins collected, rewards already claimed and free ones waiting: (25, 0, 0) leaves
            // the first reward to claim, (50, 2, 0) the third, a note skin, and (9, 0, 1) the free
            // pumpkin of the day.
            gd()->setPumpkinNum(collected);
            gd()->setPumpkinRewardNum(claimed);
            gd()->setGetPumpkinNum(waiting);
        });
        pumpkins = add(PumpkinLayer::create(), "mPumpkinLayer");
        pumpkins->initView();
        advanceSeconds(0.2f);
    };
    auto openChristmas = [this](int stockings, int claimedUpTo) {
        launch("events/full");
        seedStore([&] {
            gd()->setTaskSongNum(7);
            // Stockings held, and how far the track is already claimed: with 160 held, 0 leaves
            // the coin step to claim and 100 the song step after it.
            gd()->setChristmasStockings(stockings);
            gd()->setUserChristmasStockings(claimedUpTo);
        });
        christmas = add(ChristmasLayer::create(), "mChristmasLayer");
        christmas->initView();
        advanceFrames(1);
    };
    auto openAchievements = [this]() {
        // Reached at the launch: 1000 perfects and a miss stored before it.
        engine::UserDefault::getInstance()->setStringForKey("mInformationStr2", "miss:1_perfect:1000");
        launch("profile/pages");
        achievements = AchievementLayer::open();
        advanceFrames(1);
    };
    // Building the page is the action itself: the result's records and grants are written while
    // the scene comes up.
    auto enterResults = [this]() { results = dynamic_cast<GameOver*>(runScene(GameOver::create())); };
    auto next = [this]() { relaunch(); };
    auto later = []() { saveLater(); };
    // The same claim again, then a later save: a claim refused before must pay once now.
    auto claimAgain = [](std::function<void()> claim) {
        // The claim is held by value, since the returned function runs long after this call has
        // ended.
        return [claim]() {
            claim();
            saveLater();
        };
    };
    auto tapIfShown = [this](const std::string& path) {
        return [this, path]() {
            // The path is looked up at the time of the tap, so a button that went away with a paid
            // claim is not tapped again.
            if (engine::Node* button = findNode(path)) tap(button);
            advanceFrames(3);
        };
    };
    // This and the next two give success checks that are evaluated after the action, not when the
    // table is built.
    auto sentEvent = [this](const std::string& event) { return [this, event]() { return sent(event); }; };
    auto gone = [this](const std::string& path) { return [this, path]() { return findNode(path) == nullptr; }; };
    auto saved = [this]() { return results->writeBackSaved; };

    // A flow, whether its success steps ran, and a later step that must then save right.
    struct Row {
        engine::testing::StoreFlow flow;
        // Null where a row has no success step to look for.
        std::function<bool()> succeeded;
        std::function<void()> afterwards;
    };
    // A row reads: name, store keys, set-up, action, next launch; then the success check and the
    // later step. Several set-ups refer to the lambdas above by reference, so the table must not
    // outlive this test body.
    const std::vector<Row> rows = {
        {{"free-play result: song record, statistics, unlocks and stamp coins",
         {"mSongComplete" + song, "mSongRating" + song, "mSongBestScore" + song, "mSongBar" + song, "mSongStr" + song,
          "mInformationStr2", "mGalleryModel_1", "mGalleryModelRed_1", "mAchievementModelTip_1", "mCurMoney",
          "mPendingPassExp", "mEnterGameOver"},
         [this]() { handOver(0, 95, 900); }, enterResults, next}, saved, later},
        {{"boss result: the challenge record and its grant",
         {"myChallengeScore", "myChallengeGrade", "mSongBar" + song, "mCurMoney", "battlePassExp" + season,
          "mInformationStr2"},
         [this]() {
             handOver(3, 92, 300);
             // Needed beside mode 3, which grants nothing without the boss flag.
             gd()->setIsBossChallenge(true);
         },
         enterResults, next}, saved, later},
        {{"weekly level result: the level passed, its diamonds and experience",
         {"week1Barrier1Status", "mCurDiamond", "battlePassExp" + season, "mSongBar" + song, "mInformationStr2"},
         [this]() {
             handOver(4, 95, 800);
             // Level index 0 asks for S, which a bar of 95 meets, so the level counts as passed
             // and its status key is written.
             gd()->setLastStoryChallengeIndex(0);
         },
         enterResults, next}, saved, later},
        {{"replay from the results: pending pass experience credited",
         {"mPendingPassExp", "battlePassExp" + season, "battlePassLevel" + season},
         [this]() {
             handOver(0, 95, 900);
             seedStore([&] { gd()->setBattlePassLevel(1); });
             // The page is built before the 40 are set, since the result adds pending experience
             // of its own. The replay then credits the 40, enough to write the level as well as
             // the experience.
             results = dynamic_cast<GameOver*>(runScene(GameOver::create()));
             seedStore([&] { gd()->pendingPassExp = 40; });
         },
         [this]() { results->onReplayBtnCallback(); }, next}, nullptr, later},
        {{"the hourly ticket on the results page",
         {"curTicket", "lastGetTicketTime"},
         [this]() {
             launch("results");
             seedStore([&] {
                 gd()->setCurrentTicket(0);
                 // The last ticket lies two refill periods back, so one is due. The page is not
                 // put on a scene; the action calls its refresh directly.
                 gd()->setLastGetTicketTime(static_cast<int>(engine::clock::nowSeconds()) - 2 * GameData::kTicketRefillSeconds);
             });
         },
         []() { GameOver::create()->refreshTick(0); }, next}, nullptr, later},
        {{"battle pass level bought with diamonds",
         {"mCurDiamond", "battlePassLevel" + season},
         [&]() { openPass(1, 0, 6); }, [this]() { pass->onBuyLevel(); }, next}, [this]() { return intros > 0; }, later},
        {{"battle pass free reward",
         {"IsBattlePass4RewardGetfree1", "mCurMoney"},
         [&]() { openPass(1, 0, 6); }, [this]() { pass->onClaimFreeReward(1, 0); }, next}, sentEvent("claim_battepass_reward"), claimAgain([this]() { pass->onClaimFreeReward(1, 0); })},
        {{"battle pass premium reward: a song and a skin",
         {"IsBattlePass4RewardGetpre1", "mSongIsUnlock_1003", "mShopHeroModel_1"},
         [&]() { openPass(1, 0, 6); }, [this]() { pass->onClaimPremiumReward(1, 0); }, next}, sentEvent("claim_battepass_reward"), claimAgain([this]() { pass->onClaimPremiumReward(1, 0); })},
        {{"battle pass bonus level",
         {"IsBattlePass4RewardGetpre6", "battlePassSkipLevel" + season, "mCurDiamond"},
         [&]() { openPass(8, 0, 6); }, [this]() { pass->onClaimBonusReward(); }, next}, sentEvent("claim_battepass_reward"), claimAgain([this]() { pass->onClaimBonusReward(); })},
        {{"battle pass level-up step on opening",
         {"battlePassExp" + season, "battlePassLevel" + season},
         [&]() {
             // openPass would not do here, because opening the page is the action itself; the 45
             // experience at level 1 must already be waiting for it.
             launch("challenges/pass");
             seedStore([&] {
                 gd()->setBattlePassLevel(1);
                 gd()->setBattlePassExp(45);
                 gd()->setBattlePassSkipLevel(6);
             });
         },
         [this]() { pass = BattlePassDialog::show(); }, next}, nullptr, later},
        {{"boss reward",
         {"myChallengeHasGetReward", "mCurDiamond"},
         finishedBoss,
         tapIfShown(kBossRewardButton),
         next}, gone("mBossLayer/mBossGetRewardDialog"), claimAgain(tapIfShown(kBossRewardButton))},
        {{"boss challenge started after a paid one",
         {"mBossChallengeLastTime", "mIsBossChallengeOpen", "myChallengeHasGetReward", "myChallengeCnt",
          "myChallengeScore", "myChallengeBossType"},
         [this]() {
             launch("challenges/basic");
             seedStore([&] {
                 // What a paid challenge leaves behind: claimed, a score of 900, no chances. The
                 // new start has to replace these together, or a kill could leave a fresh
                 // challenge marked as paid.
                 gd()->setMyChallengeHasGetReward(true);
                 gd()->setMyChallengeScore(900);
                 gd()->setMyChallengeCnt(0);
             });
         },
         [this]() { flowResult = BossChallenge::startChallenge(2, engine::clock::nowSeconds()); }, next}, [this]() { return flowResult; }, later},
        {{"daily gift, coin day",
         {"mCurSignInDay", "mSignInState", "mCurMoney"},
         [this]() {
             launch("events/full");
             seedStore([&] {
                 // Day 0 with a true sign-in state leaves the first gift, one of coins, to claim.
                 gd()->setCurSignInDay(0);
                 gd()->setSignInState(true);
             });
             calendar = new SignInDialog();
             calendar->init();
             // autorelease gives up this code's own reference, so the node has to be added to the
             // scene before the next frames run.
             calendar->autorelease();
             add(calendar, "mDailyGift");
             advanceSeconds(0.25f);
         },
         [this]() { calendar->onClaim(0); }, next}, sentEvent("claim_dailyreward"), claimAgain([this]() { calendar->onClaim(0); })},
        {{"pumpkin reward, coins",
         {"mPumpkinRewardNum", "mCurMoney"},
         [&]() { openPumpkins(25, 0, 0); }, [this]() { pumpkins->onRewardCallback(); }, next}, sentEvent("get_halloweenreward"), claimAgain([this]() { pumpkins->onRewardCallback(); })},
        {{"pumpkin reward, a note skin",
         {"mPumpkinRewardNum", "mShopNoteModel_31"},
         [&]() { openPumpkins(50, 2, 0); }, [this]() { pumpkins->onRewardCallback(); }, next}, sentEvent("get_halloweenreward"), claimAgain([this]() { pumpkins->onRewardCallback(); })},
        {{"free pumpkin of the day",
         {"mPumpkinNum", "mGetPumpkinNum"},
         [&]() { openPumpkins(9, 0, 1); },
         tapIfShown(kFreePumpkin),
         next}, sentEvent("get_freepumkin"), claimAgain(tapIfShown(kFreePumpkin))},
        {{"Christmas task",
         {"taskListCompleteStr", "mChristmasStockings"},
         [&]() { openChristmas(0, 0); }, [this]() { christmas->onTaskClaim(gd()->getTaskModel(1), nullptr); },
         next}, sentEvent("xmas_claimtask"), claimAgain([this]() { christmas->onTaskClaim(gd()->getTaskModel(1), nullptr); })},
        {{"Christmas video bonus",
         {"mChristmasStockings"},
         [&]() {
             openChristmas(0, 0);
             // The video is asked for in the set-up and the action delivers just its outcome, so
             // the commits tried are those of the bonus.
             christmas->onClickRewardBtn();
             advanceSeconds(0.6f);
         },
         [this]() {
             // The page notices the outcome a little later, so time has to pass before the
             // stockings are credited.
             gd()->setVideoCallbackNum(3, false);
             advanceSeconds(0.6f);
         },
         next}, nullptr, later},
        {{"Christmas track step, coins",
         {"mUserChristmasStockings", "mCurMoney"},
         [&]() { openChristmas(160, 0); }, [this]() { christmas->onRewardCallback(0); }, next}, sentEvent("xmas_getreward"), claimAgain([this]() { christmas->onRewardCallback(0); })},
        {{"Christmas track step, a song",
         {"mUserChristmasStockings", "mSongIsUnlock_102"},
         [&]() { openChristmas(160, 100); }, [this]() { christmas->onRewardCallback(1); }, next}, sentEvent("xmas_getreward"), claimAgain([this]() { christmas->onRewardCallback(1); })},
        {{"achievement, coins",
         {"mAchievementModel_1", "mCurMoney"},
         openAchievements, [this]() { achievements->onClaim(1, nullptr); }, next}, sentEvent("achievement_claim"), claimAgain([this]() { achievements->onClaim(1, nullptr); })},
        {{"achievement, a picture",
         {"mAchievementModel_4", "mPictureModel_15"},
         openAchievements, [this]() { achievements->onClaim(4, nullptr); }, next}, sentEvent("achievement_claim"), claimAgain([this]() { achievements->onClaim(4, nullptr); })},
        {{"rename with coins",
         {"mCurMoney", "mGameName"},
         [this]() {
             launch("profile/card");
             seedStore([&] {
                 InformationManager::getInstance()->setGameName("Mira");
                 // The payment comes out of these 1000 coins; the new name below is typed in but
                 // not yet paid for.
                 gd()->setCurMoney(1000);
             });
             rename = add(InputDialog::create(), InputDialog::kNodeName);
             rename->getTextField()->setString("Koda");
         },
         [this]() { rename->onPayBtn(); }, next}, gone(InputDialog::kNodeName), claimAgain([this]() {
             // A rename that went through has closed the dialog, and the pointer must not be used
             // then, so its presence is checked first.
             if (findNode(InputDialog::kNodeName)) rename->onPayBtn();
         })},
        {{"leaderboard weekly reward",
         {"mCurMoney", "mWeekRankingReward", "mLastWeekRanking"},
         [this]() {
             seedStore([&] {
                 // Stored before the launch, so that the statistics find them when they are
                 // initialised: a reward of 600 for place 15 of last week.
                 engine::UserDefault::getInstance()->setIntegerForKey("mWeekRankingReward", 600);
                 engine::UserDefault::getInstance()->setIntegerForKey("mLastWeekRanking", 15);
             });
             launch("stats/basic");
             auto* reward = new RankRewardDialog();
             reward->init();
             reward->autorelease();
             add(reward, "mRankRewardDialog");
             advanceSeconds(0.2f);
         },
         tapIfShown(kRankRewardButton),
         next}, gone("mRankRewardDialog"), claimAgain(tapIfShown(kRankRewardButton))},
        {{"leaderboard week change: place 5 of the ended week becomes its reward",
         {"mRankWeekIndex", "mRankWeekIndexMax", "mLastWeekRanking", "mWeekRankingReward", "mWeekRanking",
          "mWeekRankingLastPlaceScore", "mInformationStr2"},
         [this]() {
             launch("stats/basic");
             InformationManager* info = InformationManager::getInstance();
             // Week 3 is opened first and its ratings, place and score are filled in, so that the
             // change to week 4 has an ended week to turn into a reward.
             EXPECT_TRUE(info->setRankWeekIndex(3));
             info->setSongWeekRating5(2);
             info->onSave();
             info->setWeekRanking(5);
             info->setWeekRankingLastPlaceScore(40);
         },
         [this]() { flowResult = InformationManager::getInstance()->setRankWeekIndex(4); }, next}, [this]() { return flowResult; },
         claimAgain([]() { (void)InformationManager::getInstance()->setRankWeekIndex(4); })},
    };
    for (const Row& row : rows) {
        // A copy, as the table is const and the set-up is wrapped below.
        engine::testing::StoreFlow flow = row.flow;
        SCOPED_TRACE(flow.name);
        flow.memory = held;
        flow.succeeded = row.succeeded;
        flow.afterwards = row.afterwards;
        // Success is looked for in what happens after the set-up.
        flow.setUp = [this, setUp = flow.setUp]() {
            flowResult = false;
            // The row's own set-up, copied into this lambda before flow.setUp is replaced; called
            // through flow, it would call itself.
            setUp();
            logMark = bridgeLog().size();
        };
        engine::testing::expectWholeAtEveryCommit(flow);
        engine::testing::expectUnchangedWhenCommitFails(flow);
    }
}

}  // namespace
