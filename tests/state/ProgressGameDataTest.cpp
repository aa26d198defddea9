// Battle pass, challenge, ticket and shop state (store-backed), and the sign-in, task and
// seasonal-event state (written through).
#include <climits>
#include <string>
#include <vector>

#include "CoreGameDataWorld.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"

namespace {

class ProgressGameDataTest : public GameDataWorld {
protected:
    void SetUp() override {
        GameDataWorld::SetUp();
        observer = engine::Node::create();
        observer->retain();
        engine::NotificationCenter::getInstance()->addObserver(
            observer, [this](engine::Ref*) { ++redDotPosts; }, "addChristmasBtnRed", nullptr);
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(observer);
        observer->release();
        GameDataWorld::TearDown();
    }

    // Rows of BattlePassIndex 1 and 2 needing 10 and 20.
    GameData* launchWithPassTable() {
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/state/progress");
        return relaunch();
    }

    engine::Node* observer = nullptr;
    int redDotPosts = 0;
};

TEST_F(ProgressGameDataTest, BattlePassLevelUp) {
    struct Case {
        const char* name;
        bool table;
        int level, exp, earned;
        int newLevel, newExp;
    };
    const Case cases[] = {
        {"no table: 15 a level", false, 1, 14, 16, 3, 0},
        {"table rows, then 15 past them", true, 1, 0, 35, 3, 5},
        {"exactly the need", true, 1, 0, 10, 2, 0},
        {"below the need", true, 2, 3, 16, 2, 19},
        {"past the last row", true, 3, 0, 31, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAssetRoot(std::string(RHYTHM_FIXTURES) + (c.table ? "/state/progress" : "/state/empty"));
        GameData* gd = relaunch();
        ASSERT_EQ(gd->getBattlePassModelCount(), c.table ? 2 : 0);
        gd->setBattlePassLevel(c.level);
        gd->setBattlePassExp(c.exp);
        gd->refreshPassPortLevel(gd->getBattlePassExp() + c.earned);
        EXPECT_EQ(gd->getBattlePassLevel(), c.newLevel);
        EXPECT_EQ(gd->getBattlePassExp(), c.newExp);
        EXPECT_EQ(store()->getIntegerForKey("battlePassLevel4", 0), c.newLevel);
    }
}

TEST_F(ProgressGameDataTest, CountersAtTheIntLimitDoNotWrap) {
    store()->setIntegerForKey("mShowFull", INT_MAX);
    GameData* gd = launchWithPassTable();
    gd->onShowFull();
    EXPECT_EQ(store()->getIntegerForKey("mShowFull", 0), INT_MAX);

    gd->setBattlePassLevel(INT_MAX);
    gd->refreshPassPortLevel(INT_MAX);
    EXPECT_EQ(gd->getBattlePassLevel(), INT_MAX);
    EXPECT_EQ(gd->getBattlePassExp(), INT_MAX - 15);
    EXPECT_EQ(gd->dealLevel(INT_MAX, INT_MAX - 1), INT_MAX);
}

TEST_F(ProgressGameDataTest, PreviewsOfTheLevelUpStoreNothing) {
    GameData* gd = launchWithPassTable();
    gd->setBattlePassLevel(1);
    gd->setBattlePassExp(4);
    EXPECT_EQ(gd->dealExp(35, 1), 5);
    EXPECT_EQ(gd->dealLevel(35, 1), 3);
    EXPECT_EQ(gd->dealLevel(5, 1), 1);
    EXPECT_EQ(gd->getBattlePassLevel(), 1);
    EXPECT_EQ(gd->getBattlePassExp(), 4);
}

TEST_F(ProgressGameDataTest, LevelSetterReportsTheLevelFirst) {
    GameData* gd = GameData::getInstance();
    engine::NativeBridge::clearCallLog();
    gd->setBattlePassLevel(6);
    gd->setCurrentTicket(2);
    using Args = std::vector<std::string>;
    EXPECT_EQ(analyticsCalls("trackEventThinking_User"),
              (std::vector<Args>{{"battle_pass_level_4", "6", "int"}, {"ticket_count", "2", "int"}}));
    EXPECT_EQ(store()->getIntegerForKey("curTicket", 0), 2);
}

TEST_F(ProgressGameDataTest, StoreBackedValuesUseTheirKeys) {
    GameData* gd = GameData::getInstance();
    gd->setIsBattlePassRewardGet(12, "free", true);
    gd->setWeekBarrierStatus(2, 3, 1);
    gd->setWeekGiftStatus(2, 1, 1);
    gd->setChallengeBotScore(7, 900);
    gd->setChallengeBotName(7, "Rex");
    gd->setDailyChallengeSongList(2, 1003);
    gd->setDailyChallengeSongEarn(1, 40);
    gd->setBattlePassSkipLevel(31);
    gd->setIsFirstOpenPassPort(true);
    EXPECT_TRUE(store()->getBoolForKey("IsBattlePass4RewardGetfree12", false));
    EXPECT_EQ(store()->getIntegerForKey("week2Barrier3Status", 0), 1);
    EXPECT_EQ(store()->getIntegerForKey("week2Gift1Status", 0), 1);
    EXPECT_EQ(store()->getIntegerForKey("challengBotScore7", 0), 900);
    EXPECT_EQ(store()->getStringForKey("challengBotName7", ""), "Rex");
    EXPECT_EQ(store()->getIntegerForKey("dailyChallengeSongList2", 0), 1003);
    EXPECT_EQ(store()->getIntegerForKey("dailyChallengeSongEarn1", 0), 40);
    EXPECT_EQ(store()->getIntegerForKey("battlePassSkipLevel4", 0), 31);
    EXPECT_TRUE(store()->getBoolForKey("isFirstOpenPassPort4", false));
    EXPECT_FALSE(gd->getIsBattlePassRewardGet(12, "pre"));
    EXPECT_EQ(gd->getChallengeBotName(6), "");

    // Several screens write these keys directly: every getter reads the store.
    store()->setIntegerForKey("myChallengeCnt", 3);
    store()->setIntegerForKey("dailyChallengeStartTime", 1234);
    EXPECT_EQ(gd->getMyChallengeCnt(), 3);
    EXPECT_EQ(gd->getDailyChallengeStartTime(), 1234);
}

TEST_F(ProgressGameDataTest, TaskRatingCounters) {
    GameData* gd = GameData::getInstance();
    redDotPosts = 0;
    gd->setTaskRatingNum(3);
    EXPECT_EQ(store()->getStringForKey("mTaskRatingStr", ""), "1_1_1_1_0");
    gd->setTaskRatingNum(0);
    EXPECT_EQ(store()->getStringForKey("mTaskRatingStr", ""), "2_1_1_1_0");
    EXPECT_EQ(gd->getTaskRatingNum(1), 1);
    EXPECT_EQ(gd->getTaskRatingNum(5), 0);
    EXPECT_EQ(gd->getTaskRatingNum(-1), 0);
    EXPECT_EQ(redDotPosts, 2);

    gd->setTaskRatingNum(-1);
    EXPECT_EQ(redDotPosts, 2) << "a negative grade changes nothing";
    gd->setTaskRatingNum(7);
    EXPECT_EQ(gd->getTaskRatingNum(4), 1);

    gd->setTaskRatingStr("x_2147483647_3");
    gd->setTaskRatingNum(2);
    EXPECT_EQ(store()->getStringForKey("mTaskRatingStr", ""), "1_2147483647_4");
}

TEST_F(ProgressGameDataTest, TaskCompletionPieces) {
    GameData* gd = GameData::getInstance();
    gd->setTaskListCompleteStr(2);
    EXPECT_EQ(store()->getStringForKey("taskListCompleteStr", ""), "0_0_1_0");
    EXPECT_TRUE(gd->getTaskListCompleteForIndex(2));
    EXPECT_FALSE(gd->getTaskListCompleteForIndex(1));
    EXPECT_FALSE(gd->getTaskListCompleteForIndex(9));
    gd->setTaskListCompleteStr(9);
    EXPECT_EQ(store()->getStringForKey("taskListCompleteStr", ""), "0_0_1_0");
    gd->setTaskListCompleteStr(-1);
    EXPECT_EQ(store()->getStringForKey("taskListCompleteStr", ""), "0_0_0_0");

    store()->setStringForKey("taskListCompleteStr", "0_0_11_0");
    EXPECT_FALSE(relaunch()->getTaskListCompleteForIndex(2));
}

TEST_F(ProgressGameDataTest, DailyTaskReset) {
    GameData* gd = GameData::getInstance();
    gd->setTaskLoginNum(3);
    gd->setTaskAdNum(2);
    gd->setTaskSongNum(4);
    gd->setTaskRatingNum(2);
    gd->setTaskListCompleteStr(1);
    redDotPosts = 0;
    gd->setTaskListStr();
    EXPECT_EQ(gd->getTaskListStr(), "0_1_2_3");
    EXPECT_EQ(gd->getTaskLoginNum(), 0);
    EXPECT_EQ(gd->getTaskAdNum(), 0);
    EXPECT_EQ(gd->getTaskSongNum(), 0);
    EXPECT_EQ(gd->getTaskRatingNum(0), 0);
    EXPECT_FALSE(gd->getTaskListCompleteForIndex(1));
    EXPECT_EQ(redDotPosts, 5);
    EXPECT_EQ(store()->getStringForKey("taskListStr", ""), "0_1_2_3");
}

TEST_F(ProgressGameDataTest, ChristmasOffKeepsTasksOverANewDay) {
    GameData* gd = GameData::getInstance();
    ASSERT_TRUE(gd->getShutDownChristmas());
    gd->setTaskSongNum(4);
    engine::clock::setFixed(kFixedClock + 86400);
    gd = relaunch();
    EXPECT_EQ(gd->getCurGameDay(), 2);
    EXPECT_EQ(gd->getTaskSongNum(), 4);
}

TEST_F(ProgressGameDataTest, TimingOffsetIsClamped) {
    GameData* gd = GameData::getInstance();
    const int cases[][2] = {{250, 200}, {200, 200}, {-201, -200}, {-37, -37}};
    for (const auto& c : cases) {
        gd->setCheckTime(c[0]);
        EXPECT_EQ(gd->getCheckTime(), c[1]);
        EXPECT_EQ(store()->getIntegerForKey("mCheckTime", 0), c[1]);
    }
}

TEST_F(ProgressGameDataTest, SkinHintCounterRules) {
    GameData* gd = GameData::getInstance();
    gd->setPrepareClickHeroNum(0);
    gd->setShowPrepareNum(5);
    EXPECT_EQ(gd->getShowPrepareNum(), 0) << "no automatic openings left";

    gd->setPrepareClickHeroNum(1);
    const auto writes = store()->getWriteCount();
    gd->setShowPrepareNum(0);
    EXPECT_EQ(store()->getWriteCount(), writes) << "0 over 0 writes nothing";
    gd->setShowPrepareNum(3);
    EXPECT_EQ(store()->getIntegerForKey("mShowPrepareNum", 0), 3);
}

TEST_F(ProgressGameDataTest, CalendarFlagsAreWrittenOnlyWhenChanged) {
    GameData* gd = GameData::getInstance();
    ASSERT_TRUE(gd->getNewSignInState());
    store()->deleteValueForKey("mNewSignInState");
    gd->setNewSignInState(true);
    EXPECT_FALSE(store()->hasKey("mNewSignInState"));
    gd->setNewSignInState(false);
    EXPECT_FALSE(store()->getBoolForKey("mNewSignInState", true));
    EXPECT_FALSE(relaunch()->getNewSignInState());
}

}  // namespace
