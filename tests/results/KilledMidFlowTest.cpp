// Every flow that pays or earns on the results page, the battle pass, the boss challenge, the
// events, the profile and the leaderboard, killed after each of its store commits: the next
// launch finds it wholly undone or wholly done.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "challenges/BattlePassDialog.h"
#include "challenges/BossChallenge.h"
#include "challenges/BossGetRewardDialog.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "engine/testing/CommitPoints.h"
#include "events/ChristmasLayer.h"
#include "events/PumpkinLayer.h"
#include "events/SignInDialog.h"
#include "profile/AchievementLayer.h"
#include "profile/InputDialog.h"
#include "results/GameOver.h"
#include "stats/InformationManager.h"
#include "stats/RankRewardDialog.h"
#include "tests/state/CoreGameDataWorld.h"
#include "tests/state/ServicesReset.h"

namespace {

class KilledMidFlow : public GameDataWorld {
protected:
    void TearDown() override {
        runScene(engine::Scene::create());
        resetServicesForTests();
        GameDataWorld::TearDown();
    }

    static GameData* gd() { return GameData::getInstance(); }

    // A launch on one fixture catalogue (a folder of tests/fixtures), outside review mode, with
    // the statistics loaded and an empty running scene.
    engine::Scene* launch(const std::string& catalogue) {
        runScene(engine::Scene::create());
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/" + catalogue);
        GameData::resetForTests();
        InformationManager::resetForTests();
        GameData* data = GameData::getInstance();
        data->setIsGoogleSH(false);
        data->addOtherList();
        data->addSongList();
        InformationManager::getInstance()->init();
        return runningScene();
    }

    // A result as the play scene hands it over, on the results catalogue.
    void handOver(int mode, float bar, int score) {
        launch("results");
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
    }

    template <typename T>
    T* add(T* node, const std::string& name) {
        node->setName(name);
        runningScene()->addChild(node, 9999);
        return node;
    }

    static void relaunch() {
        engine::UserDefault::getInstance()->reopen();
        GameData::resetForTests();
        GameData::getInstance();
    }

    GameOver* results = nullptr;
    BattlePassDialog* pass = nullptr;
    SignInDialog* calendar = nullptr;
    PumpkinLayer* pumpkins = nullptr;
    ChristmasLayer* christmas = nullptr;
    AchievementLayer* achievements = nullptr;
    InputDialog* rename = nullptr;
};

TEST_F(KilledMidFlow, EveryPayingFlowIsWholeAfterAKillAtAnyCommit) {
    const std::string song = "_501";
    const std::string season = "4";
    auto openPass = [this](int level, int exp, int skip) {
        launch("challenges/pass");
        gd()->setBattlePassLevel(level);
        gd()->setBattlePassExp(exp);
        gd()->setBattlePassSkipLevel(skip);
        gd()->setCurDiamond(100);
        pass = BattlePassDialog::show();
    };
    auto finishedBoss = [this]() {
        launch("challenges/basic");
        const std::int64_t now = engine::clock::nowSeconds();
        ASSERT_TRUE(BossChallenge::startChallenge(1, now - 1300));
        BossChallenge::applyCycle(now);
        for (int k = 0; k < 4; ++k) gd()->setChallengeBotScore(k, 10 * (k + 1));
        gd()->setMyChallengeScore(50);
        gd()->setMyLastChallengeScore(50);
        gd()->setIsFirstOpenNightMare(true);
        gd()->setCurDiamond(7);
        engine::Node* host = add(engine::Node::create(), "mBossLayer");
        BossGetRewardDialog* page = BossGetRewardDialog::create();
        page->setName("mBossGetRewardDialog");
        host->addChild(page, 9999);
        page->initView(1);
    };
    auto openPumpkins = [this](int collected, int claimed, int waiting) {
        launch("events/full");
        gd()->setPumpkinNum(collected);
        gd()->setPumpkinRewardNum(claimed);
        gd()->setGetPumpkinNum(waiting);
        pumpkins = add(PumpkinLayer::create(), "mPumpkinLayer");
        pumpkins->initView();
        advanceSeconds(0.2f);
    };
    auto openChristmas = [this](int stockings, int claimedUpTo) {
        launch("events/full");
        gd()->setTaskSongNum(7);
        gd()->setChristmasStockings(stockings);
        gd()->setUserChristmasStockings(claimedUpTo);
        christmas = add(ChristmasLayer::create(), "mChristmasLayer");
        christmas->initView();
        advanceFrames(1);
    };
    auto openAchievements = [this]() {
        launch("profile/pages");
        InformationManager::getInstance()->setCurSongPerfect(1000);
        InformationManager::getInstance()->setCurSongMisses(1);
        achievements = AchievementLayer::open();
        advanceFrames(1);
    };
    auto enterResults = [this]() { results = dynamic_cast<GameOver*>(runScene(GameOver::create())); };

    const std::vector<engine::testing::StoreFlow> flows = {
        {"free-play result: song record, statistics, unlocks and stamp coins",
         {"mSongComplete" + song, "mSongRating" + song, "mSongBestScore" + song, "mSongBar" + song, "mSongStr" + song,
          "mInformationStr2", "mGalleryModel_1", "mGalleryModelRed_1", "mAchievementModelTip_1", "mCurMoney",
          "mPendingPassExp", "mEnterGameOver"},
         [this]() { handOver(0, 95, 900); }, enterResults, relaunch},
        {"boss result: the challenge record and its grant",
         {"myChallengeScore", "myChallengeGrade", "mSongBar" + song, "mCurMoney", "battlePassExp" + season,
          "mInformationStr2"},
         [this]() {
             handOver(3, 92, 300);
             gd()->setIsBossChallenge(true);
         },
         enterResults, relaunch},
        {"weekly level result: the level passed, its diamonds and experience",
         {"week1Barrier1Status", "mCurDiamond", "battlePassExp" + season, "mSongBar" + song, "mInformationStr2"},
         [this]() {
             handOver(4, 95, 800);
             gd()->setLastStoryChallengeIndex(0);
         },
         enterResults, relaunch},
        {"replay from the results: pending pass experience credited",
         {"mPendingPassExp", "battlePassExp" + season, "battlePassLevel" + season},
         [this]() {
             handOver(0, 95, 900);
             gd()->setBattlePassLevel(1);
             results = dynamic_cast<GameOver*>(runScene(GameOver::create()));
             gd()->pendingPassExp = 40;
         },
         [this]() { results->onReplayBtnCallback(); }, relaunch},
        {"the hourly ticket on the results page",
         {"curTicket", "lastGetTicketTime"},
         [this]() {
             launch("results");
             gd()->setCurrentTicket(0);
             gd()->setLastGetTicketTime(static_cast<int>(engine::clock::nowSeconds()) - 2 * GameOver::kTicketPeriod);
         },
         []() { GameOver::create()->refreshTick(0); }, relaunch},
        {"battle pass level bought with diamonds",
         {"mCurDiamond", "battlePassLevel" + season},
         [&]() { openPass(1, 0, 6); }, [this]() { pass->onBuyLevel(); }, relaunch},
        {"battle pass free reward",
         {"IsBattlePass4RewardGetfree1", "mCurMoney"},
         [&]() { openPass(1, 0, 6); }, [this]() { pass->onClaimFreeReward(1, 0); }, relaunch},
        {"battle pass premium reward: a song and a skin",
         {"IsBattlePass4RewardGetpre1", "mSongIsUnlock_1003", "mShopHeroModel_1"},
         [&]() { openPass(1, 0, 6); }, [this]() { pass->onClaimPremiumReward(1, 0); }, relaunch},
        {"battle pass bonus level",
         {"IsBattlePass4RewardGetpre6", "battlePassSkipLevel" + season, "mCurDiamond"},
         [&]() { openPass(8, 0, 6); }, [this]() { pass->onClaimBonusReward(); }, relaunch},
        {"battle pass level-up step on opening",
         {"battlePassExp" + season, "battlePassLevel" + season},
         [&]() {
             launch("challenges/pass");
             gd()->setBattlePassLevel(1);
             gd()->setBattlePassExp(45);
             gd()->setBattlePassSkipLevel(6);
         },
         [this]() { pass = BattlePassDialog::show(); }, relaunch},
        {"boss reward",
         {"myChallengeHasGetReward", "mCurDiamond"},
         finishedBoss,
         [this]() {
             tap(findNode("mBossLayer/mBossGetRewardDialog/mBossGetRewardLayer/mBossGetRewardBtn"));
             advanceFrames(2);
         },
         relaunch},
        {"boss challenge started after a paid one",
         {"mBossChallengeLastTime", "mIsBossChallengeOpen", "myChallengeHasGetReward", "myChallengeCnt",
          "myChallengeScore", "myChallengeBossType"},
         [this]() {
             launch("challenges/basic");
             gd()->setMyChallengeHasGetReward(true);
             gd()->setMyChallengeScore(900);
             gd()->setMyChallengeCnt(0);
         },
         []() { BossChallenge::startChallenge(2, engine::clock::nowSeconds()); }, relaunch},
        {"daily gift, coin day",
         {"mCurSignInDay", "mSignInState", "mCurMoney"},
         [this]() {
             launch("events/full");
             gd()->setCurSignInDay(0);
             gd()->setSignInState(true);
             calendar = new SignInDialog();
             calendar->init();
             calendar->autorelease();
             add(calendar, "mDailyGift");
             advanceSeconds(0.25f);
         },
         [this]() { calendar->onClaim(0); }, relaunch},
        {"pumpkin reward, coins",
         {"mPumpkinRewardNum", "mCurMoney"},
         [&]() { openPumpkins(25, 0, 0); }, [this]() { pumpkins->onRewardCallback(); }, relaunch},
        {"pumpkin reward, a note skin",
         {"mPumpkinRewardNum", "mShopNoteModel_31"},
         [&]() { openPumpkins(50, 2, 0); }, [this]() { pumpkins->onRewardCallback(); }, relaunch},
        {"free pumpkin of the day",
         {"mPumpkinNum", "mGetPumpkinNum"},
         [&]() { openPumpkins(9, 0, 1); },
         [this]() {
             tap(findNode("mPumpkinLayer/mActivityBoxes/mFreeCorner/mPumpkinNumSp"));
             advanceFrames(2);
         },
         relaunch},
        {"Christmas task",
         {"taskListCompleteStr", "mChristmasStockings"},
         [&]() { openChristmas(0, 0); }, [this]() { christmas->onTaskClaim(gd()->getTaskModel(1), nullptr); },
         relaunch},
        {"Christmas track step, coins",
         {"mUserChristmasStockings", "mCurMoney"},
         [&]() { openChristmas(160, 0); }, [this]() { christmas->onRewardCallback(0); }, relaunch},
        {"Christmas track step, a song",
         {"mUserChristmasStockings", "mSongIsUnlock_102"},
         [&]() { openChristmas(160, 100); }, [this]() { christmas->onRewardCallback(1); }, relaunch},
        {"achievement, coins",
         {"mAchievementModel_1", "mCurMoney"},
         openAchievements, [this]() { achievements->onClaim(1, nullptr); }, relaunch},
        {"achievement, a picture",
         {"mAchievementModel_4", "mPictureModel_15"},
         openAchievements, [this]() { achievements->onClaim(4, nullptr); }, relaunch},
        {"rename with coins",
         {"mCurMoney", "mGameName"},
         [this]() {
             launch("profile/card");
             InformationManager::getInstance()->setGameName("Mira");
             gd()->setCurMoney(1000);
             rename = add(InputDialog::create(), InputDialog::kNodeName);
             rename->getTextField()->setString("Koda");
         },
         [this]() { rename->onPayBtn(); }, relaunch},
        {"leaderboard weekly reward",
         {"mCurMoney", "mWeekRankingReward", "mLastWeekRanking"},
         [this]() {
             engine::UserDefault::getInstance()->setIntegerForKey("mWeekRankingReward", 600);
             engine::UserDefault::getInstance()->setIntegerForKey("mLastWeekRanking", 15);
             launch("stats/basic");
             auto* reward = new RankRewardDialog();
             reward->init();
             reward->autorelease();
             add(reward, "mRankRewardDialog");
             advanceSeconds(0.2f);
         },
         [this]() {
             tap(findNode("mRankRewardDialog/mBgLayer/mPanel/mGetMoneyBtn"));
             advanceFrames(3);
         },
         relaunch},
        {"leaderboard week change: place 5 of the ended week becomes its reward",
         {"mRankWeekIndex", "mRankWeekIndexMax", "mLastWeekRanking", "mWeekRankingReward", "mWeekRanking",
          "mWeekRankingLastPlaceScore", "mInformationStr2"},
         [this]() {
             launch("stats/basic");
             InformationManager* info = InformationManager::getInstance();
             info->setRankWeekIndex(3);
             info->setSongWeekRating5(2);
             info->onSave();
             info->setWeekRanking(5);
             info->setWeekRankingLastPlaceScore(40);
         },
         []() { InformationManager::getInstance()->setRankWeekIndex(4); }, relaunch},
    };
    for (const engine::testing::StoreFlow& flow : flows) {
        SCOPED_TRACE(flow.name);
        engine::testing::expectWholeAtEveryCommit(flow);
    }
}

}  // namespace
