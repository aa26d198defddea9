// Battle pass, challenge, ticket and shop state (store-backed), and the sign-in, task and
// seasonal-event state (written through).
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "CoreGameDataWorld.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"

using engine::testing::seedStore;

namespace {

// Sets progress values through GameData, then checks them in three places: the getters, the store
// keys and a relaunched instance. A relaunch makes a new GameData, so a pointer taken earlier must
// be replaced by the one it returns. Tables are read at launch, which is why tests choose the
// asset root first and relaunch after. An observer counts the red-dot posts that the task setters
// send, and tests set that count back to zero before the steps they measure.
class ProgressGameDataTest : public GameDataWorld {
protected:
    void SetUp() override {
        GameDataWorld::SetUp();
        observer = engine::Node::create();
        // A created node is held only by the autorelease pool, which would free it after a frame;
        // the extra reference keeps the observer's address valid until TearDown().
        observer->retain();
        engine::NotificationCenter::getInstance()->addObserver(
            observer, [this](engine::Ref*) { ++redDotPosts; }, "addChristmasBtnRed", nullptr);
    }
    void TearDown() override {
        // The observer is unregistered before its reference is dropped, so the notification center
        // never holds a dead node or calls back into a finished test.
        engine::NotificationCenter::getInstance()->removeAllObservers(observer);
        observer->release();
        GameDataWorld::TearDown();
    }

    // Rows of BattlePassIndex 1 and 2 needing 10 and 20.
    GameData* launchWithPassTable() {
        // The root has to change before the relaunch, since the running instance keeps the table
        // it loaded.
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
    // Reaching the need exactly is enough to climb, and the rest carries over. In the second row
    // 35 pays 10 and 20, which leaves 5 at level 3; past the table each level costs 15, so in the
    // last row 31 buys two and leaves 1.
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
        // Guards against a fixture that failed to load: without its rows the table cases would
        // quietly be measured against the default of 15.
        ASSERT_EQ(gd->getBattlePassModelCount(), c.table ? 2 : 0);
        seedStore([&] {
            gd->setBattlePassLevel(c.level);
            gd->setBattlePassExp(c.exp);
        });
        // The argument is the whole experience, what is held plus what was earned, and not the
        // gain alone: in the first case it is 14 + 16 = 30.
        EXPECT_TRUE(gd->refreshPassPortLevel(gd->getBattlePassExp() + c.earned));
        EXPECT_EQ(gd->getBattlePassLevel(), c.newLevel);
        EXPECT_EQ(gd->getBattlePassExp(), c.newExp);
        EXPECT_EQ(store()->getIntegerForKey("battlePassLevel4", 0), c.newLevel);
    }
}

TEST_F(ProgressGameDataTest, CountersAtTheIntLimitDoNotWrap) {
    // Written before the launch so that the new instance starts from the full counter; one more
    // showing must leave it there.
    store()->setIntegerForKey("mShowFull", INT_MAX);
    GameData* gd = launchWithPassTable();
    gd->onShowFull();
    EXPECT_EQ(store()->getIntegerForKey("mShowFull", 0), INT_MAX);

    // At the top level nothing more can be bought, so no experience is spent.
    seedStore([&] { gd->setBattlePassLevel(INT_MAX); });
    EXPECT_TRUE(gd->refreshPassPortLevel(INT_MAX));
    EXPECT_EQ(gd->getBattlePassLevel(), INT_MAX);
    EXPECT_EQ(gd->getBattlePassExp(), INT_MAX);
    // One level is still free, so the climb takes it and stops at the limit, although plenty of
    // experience is left for more.
    EXPECT_EQ(gd->dealLevel(INT_MAX, INT_MAX - 1), INT_MAX);
}

// A huge stored experience climbs every level at once and writes the result once; rows that
// cost nothing or give experience back are each passed once, so the climb still ends.
TEST_F(ProgressGameDataTest, TheLevelUpIsBoundedWhateverTheExperienceAndTable) {
    struct Case {
        const char* name;
        const char* fixture;
        int level, total;
        int newLevel, newExp;
    };
    // Levels climb while the total covers the need. For the row that ends at level 7: 39 - 10 =
    // 29, the need of -20 makes it 49, the 0 changes nothing, and 49 = 3 x 15 + 4 gives three
    // levels beyond 4. The last total, -40, is below even the need of -20, so nothing is passed.
    const Case cases[] = {
        // INT_MAX = 15 x 143165576 + 7
        {"no table, INT_MAX", "/state/empty", 0, INT_MAX, 143165576, 7},
        {"rows of 10 and 20, then 15 each", "/state/progress", 1, INT_MAX, 3 + (INT_MAX - 30) / 15, (INT_MAX - 30) % 15},
        // Rows 1 .. 3 need 10, -20 and 0.
        {"rows of -20 and 0 pass with a gain and for nothing", "/state/passnegative", 1, 39, 7, 4},
        {"a row of 0 passes with nothing", "/state/passnegative", 3, 0, 4, 0},
        // The gain carries the sum past INT_MAX; the default levels spend it: INT_MAX + 10 =
        // 15 x 143165577 + 2.
        {"rows of -20 and 0, INT_MAX", "/state/passnegative", 1, INT_MAX, 4 + 143165577, 2},
        {"a negative total buys nothing", "/state/passnegative", 2, -40, 2, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAssetRoot(std::string(RHYTHM_FIXTURES) + c.fixture);
        GameData* gd = relaunch();
        seedStore([&] { gd->setBattlePassLevel(c.level); });
        // Both previews are taken before the real level-up, so the stored result below is checked
        // against the same numbers they gave.
        EXPECT_EQ(gd->dealLevel(c.total, c.level), c.newLevel);
        EXPECT_EQ(gd->dealExp(c.total, c.level), c.newExp);
        const int64_t writes = store()->getWriteCount();
        EXPECT_TRUE(gd->refreshPassPortLevel(c.total));
        // One write for the level and one for the experience at most. Storing each level on the
        // way would mean over a hundred million writes in the INT_MAX cases.
        EXPECT_LE(store()->getWriteCount() - writes, 2);
        EXPECT_EQ(gd->getBattlePassLevel(), c.newLevel);
        EXPECT_EQ(gd->getBattlePassExp(), c.newExp);
    }
}

TEST_F(ProgressGameDataTest, PendingPassExperienceAddsUpAndSurvivesARestart) {
    GameData* gd = GameData::getInstance();
    seedStore([&] {
        // The additions build on each other within one batch, 3 + 9 = 12, so the second must see
        // the first and not the value stored before the batch.
        gd->pendingPassExp += 3;
        gd->pendingPassExp += 9;
    });
    EXPECT_EQ(static_cast<int>(relaunch()->pendingPassExp), 12);
    EXPECT_EQ(store()->getIntegerForKey("mPendingPassExp", 0), 12);

    // The relaunch above replaced the instance, so the pointer is fetched again before use.
    gd = GameData::getInstance();
    // 12 are already pending, so this addition would pass the int limit; the sum stays at INT_MAX
    // instead.
    seedStore([&] { gd->pendingPassExp += INT_MAX; });
    EXPECT_EQ(static_cast<int>(gd->pendingPassExp), INT_MAX);
    seedStore([&] { gd->pendingPassExp = 0; });
    EXPECT_EQ(static_cast<int>(relaunch()->pendingPassExp), 0);
}

TEST_F(ProgressGameDataTest, PreviewsOfTheLevelUpStoreNothing) {
    GameData* gd = launchWithPassTable();
    seedStore([&] {
        gd->setBattlePassLevel(1);
        gd->setBattlePassExp(4);
    });
    // Both take the total and the starting level and climb as the real level-up does: 35 - 10 - 20
    // leaves 5 at level 3, while a total of 5 does not cover the first 10. The stored level 1 and
    // experience 4 play no part and must come through unchanged.
    EXPECT_EQ(gd->dealExp(35, 1), 5);
    EXPECT_EQ(gd->dealLevel(35, 1), 3);
    EXPECT_EQ(gd->dealLevel(5, 1), 1);
    EXPECT_EQ(gd->getBattlePassLevel(), 1);
    EXPECT_EQ(gd->getBattlePassExp(), 4);
}

TEST_F(ProgressGameDataTest, LevelSetterReportsTheLevelFirst) {
    GameData* gd = GameData::getInstance();
    // The launch may have reported values of its own; clearing the log leaves just the two
    // setters' calls to compare.
    engine::NativeBridge::clearCallLog();
    seedStore([&] {
        gd->setBattlePassLevel(6);
        gd->setCurrentTicket(2);
    });
    using Args = std::vector<std::string>;
    // The whole list is compared, so the order counts as well as the names, values and type; a
    // repeated report would also fail.
    EXPECT_EQ(analyticsCalls("trackEventThinking_User"),
              (std::vector<Args>{{"battle_pass_level_4", "6", "int"}, {"ticket_count", "2", "int"}}));
    EXPECT_EQ(store()->getIntegerForKey("curTicket", 0), 2);
}

TEST_F(ProgressGameDataTest, StoreBackedValuesUseTheirKeys) {
    GameData* gd = GameData::getInstance();
    seedStore([&] {
        gd->setIsBattlePassRewardGet(12, "free", true);
        gd->setWeekBarrierStatus(2, 3, 1);
        gd->setWeekGiftStatus(2, 1, 1);
        gd->setChallengeBotScore(7, 900);
        gd->setChallengeBotName(7, "Rex");
        gd->setDailyChallengeSongList(2, 1003);
        gd->setDailyChallengeSongEarn(1, 40);
        gd->setBattlePassSkipLevel(31);
        gd->setIsFirstOpenPassPort(true);
    });
    // The key joins the reward kind and the level to a fixed stem, so "free" and "pre" at level 12
    // are separate flags, as the getter below shows.
    EXPECT_TRUE(store()->getBoolForKey("IsBattlePass4RewardGetfree12", false));
    // The first number is the week and the second the barrier; distinct values, 2 and 3, reveal
    // arguments that were swapped when the key was built.
    EXPECT_EQ(store()->getIntegerForKey("week2Barrier3Status", 0), 1);
    EXPECT_EQ(store()->getIntegerForKey("week2Gift1Status", 0), 1);
    // The spelling of the key is part of the saved data: correcting it in the code would cut
    // players off from the values they have stored.
    EXPECT_EQ(store()->getIntegerForKey("challengBotScore7", 0), 900);
    EXPECT_EQ(store()->getStringForKey("challengBotName7", ""), "Rex");
    EXPECT_EQ(store()->getIntegerForKey("dailyChallengeSongList2", 0), 1003);
    EXPECT_EQ(store()->getIntegerForKey("dailyChallengeSongEarn1", 0), 40);
    EXPECT_EQ(store()->getIntegerForKey("battlePassSkipLevel4", 0), 31);
    EXPECT_TRUE(store()->getBoolForKey("isFirstOpenPassPort4", false));
    EXPECT_FALSE(gd->getIsBattlePassRewardGet(12, "pre"));
    EXPECT_EQ(gd->getChallengeBotName(6), "");

    // Several screens write these keys directly: every getter reads the store.
    seedStore([&] {
        // These writes bypass GameData, so a getter that answered from a cached copy would return
        // the old value below.
        store()->setIntegerForKey("myChallengeCnt", 3);
        store()->setIntegerForKey("dailyChallengeStartTime", 1234);
    });
    EXPECT_EQ(gd->getMyChallengeCnt(), 3);
    EXPECT_EQ(gd->getDailyChallengeStartTime(), 1234);
}

// Each setter writes its own key at once and its getter reads the same key back on a later
// launch: a setter and getter that disagree on a key name lose the value.
TEST_F(ProgressGameDataTest, StoreBackedSettersReadBackAfterRelaunch) {
    // The setter and the reader each receive the instance as an argument, because they run on
    // different ones, before and after a relaunch.
    struct Case {
        const char* key;
        std::function<void(GameData*)> set;
        std::function<bool(GameData*)> readBack;
    };
    // Each key may appear once, since the store keeps its values from case to case. A new row
    // needs a value that differs from the getter's default; otherwise its read-back would pass
    // even if nothing had been stored.
    const std::vector<Case> cases = {
        {"battlePassLevel4", [](GameData* g) { g->setBattlePassLevel(9); },
         [](GameData* g) { return g->getBattlePassLevel() == 9; }},
        {"battlePassExp4", [](GameData* g) { g->setBattlePassExp(11); },
         [](GameData* g) { return g->getBattlePassExp() == 11; }},
        {"battlePassSkipLevel4", [](GameData* g) { g->setBattlePassSkipLevel(31); },
         [](GameData* g) { return g->getBattlePassSkipLevel() == 31; }},
        {"IsBattlePass4RewardGetpre33", [](GameData* g) { g->setIsBattlePassRewardGet(33, "pre", true); },
         [](GameData* g) { return g->getIsBattlePassRewardGet(33, "pre"); }},
        {"isFirstOpenPassPort4", [](GameData* g) { g->setIsFirstOpenPassPort(true); },
         [](GameData* g) { return g->getIsFirstOpenPassPort(); }},
        {"mBossChallengeLastTime", [](GameData* g) { g->setBossChallengeLastTime(1772400000); },
         [](GameData* g) { return g->getBossChallengeLastTime() == 1772400000; }},
        {"mIsBossChallengeOpen", [](GameData* g) { g->setIsBossChallengeOpen(true); },
         [](GameData* g) { return g->getIsBossChallengeOpen(); }},
        {"myChallengeBossType", [](GameData* g) { g->setMyChallengeBossType(2); },
         [](GameData* g) { return g->getMyChallengeBossType() == 2; }},
        {"myChallengeScore", [](GameData* g) { g->setMyChallengeScore(8100); },
         [](GameData* g) { return g->getMyChallengeScore() == 8100; }},
        {"myLastChallengeScore", [](GameData* g) { g->setMyLastChallengeScore(7000); },
         [](GameData* g) { return g->getMyLastChallengeScore() == 7000; }},
        {"myChallengeCnt", [](GameData* g) { g->setMyChallengeCnt(1); },
         [](GameData* g) { return g->getMyChallengeCnt() == 1; }},
        {"myChallengeGrade", [](GameData* g) { g->setMyChallengeGrade(3); },
         [](GameData* g) { return g->getMyChallengeGrade() == 3; }},
        {"myChallengeHasGetReward", [](GameData* g) { g->setMyChallengeHasGetReward(true); },
         [](GameData* g) { return g->getMyChallengeHasGetReward(); }},
        {"isFirstOpenNightMare", [](GameData* g) { g->setIsFirstOpenNightMare(true); },
         [](GameData* g) { return g->getIsFirstOpenNightMare(); }},
        {"challengBotScore4", [](GameData* g) { g->setChallengeBotScore(4, 5600); },
         [](GameData* g) { return g->getChallengeBotScore(4) == 5600; }},
        {"challengBotName4", [](GameData* g) { g->setChallengeBotName(4, "Ivy"); },
         [](GameData* g) { return g->getChallengeBotName(4) == "Ivy"; }},
        {"challengBotBanner4", [](GameData* g) { g->setChallengeBotBanner(4, "rank/banner_2.png"); },
         [](GameData* g) { return g->getChallengeBotBanner(4) == "rank/banner_2.png"; }},
        {"challengBotPicture4", [](GameData* g) { g->setChallengeBotPicture(4, "user/head_5.png"); },
         [](GameData* g) { return g->getChallengeBotPicture(4) == "user/head_5.png"; }},
        {"challengBotAddScoreCnt4", [](GameData* g) { g->setChallengeBotAddScoreCnt(4, 2); },
         [](GameData* g) { return g->getChallengeBotAddScoreCnt(4) == 2; }},
        {"dailyChallengeStartTime", [](GameData* g) { g->setDailyChallengeStartTime(1772366000); },
         [](GameData* g) { return g->getDailyChallengeStartTime() == 1772366000; }},
        {"dailyChallengeCnt", [](GameData* g) { g->setDailyChallengeCnt(2); },
         [](GameData* g) { return g->getDailyChallengeCnt() == 2; }},
        {"dailyChallengeSongList1", [](GameData* g) { g->setDailyChallengeSongList(1, 1004); },
         [](GameData* g) { return g->getDailyChallengeSongList(1) == 1004; }},
        {"dailyChallengeSongId1", [](GameData* g) { g->setDailyChallengeSongId(1, 1003); },
         [](GameData* g) { return g->getDailyChallengeSongId(1) == 1003; }},
        {"dailyChallengeSongEarn0", [](GameData* g) { g->setDailyChallengeSongEarn(0, 25); },
         [](GameData* g) { return g->getDailyChallengeSongEarn(0) == 25; }},
        {"isFirstOpenDailyChallenge", [](GameData* g) { g->setIsFirstOpenDailyChallenge(true); },
         [](GameData* g) { return g->getIsFirstOpenDailyChallenge(); }},
        {"isFirstOverDailyChallenge", [](GameData* g) { g->setIsFirstOverDailyChallenge(true); },
         [](GameData* g) { return g->getIsFirstOverDailyChallenge(); }},
        {"week3Barrier2Status", [](GameData* g) { g->setWeekBarrierStatus(3, 2, 1); },
         [](GameData* g) { return g->getWeekBarrierStatus(3, 2) == 1; }},
        {"week3Gift2Status", [](GameData* g) { g->setWeekGiftStatus(3, 2, 1); },
         [](GameData* g) { return g->getWeekGiftStatus(3, 2) == 1; }},
        {"lastStoryChallengeIndex", [](GameData* g) { g->setLastStoryChallengeIndex(12); },
         [](GameData* g) { return g->getLastStoryChallengeIndex() == 12; }},
        {"isFirstOpenStory", [](GameData* g) { g->setIsFirstOpenStory(true); },
         [](GameData* g) { return g->getIsFirstOpenStory(); }},
        {"curTicket", [](GameData* g) { g->setCurrentTicket(3); },
         [](GameData* g) { return g->getCurrentTicket() == 3; }},
        {"lastGetTicketTime", [](GameData* g) { g->setLastGetTicketTime(1772360000); },
         [](GameData* g) { return g->getLastGetTicketTime() == 1772360000; }},
        {"ticketStoreNum", [](GameData* g) { g->setTicketStoreNum(2); },
         [](GameData* g) { return g->getTicketStoreNum() == 2; }},
        {"shopDiscountTime", [](GameData* g) { g->setShopDiscountTime(1772600000); },
         [](GameData* g) { return g->getShopDiscountTime() == 1772600000; }},
        {"isShopDiamondFreeTime", [](GameData* g) { g->setIsShopDiamondFreeTime(1772370000); },
         [](GameData* g) { return g->getIsShopDiamondFreeTime() == 1772370000; }},
        {"isShopDiamondFreeUse", [](GameData* g) { g->setIsShopDiamondFreeUse(true); },
         [](GameData* g) { return g->getIsShopDiamondFreeUse(); }},
        {"isShopDiamondAdUse", [](GameData* g) { g->setIsShopDiamondAdUse(true); },
         [](GameData* g) { return g->getIsShopDiamondAdUse(); }},
        {"isFirstSong", [](GameData* g) { g->setIsFirstSong(true); },
         [](GameData* g) { return g->getIsFirstSong(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GameData* gd = relaunch();
        // The key must be absent beforehand, or its presence after the setter would prove nothing.
        // A key that the launch itself writes would stop the test here.
        ASSERT_FALSE(store()->hasKey(c.key));
        seedStore([&] { c.set(gd); });
        EXPECT_TRUE(store()->hasKey(c.key)) << "written at once under its key";
        // The store is reopened and the game relaunched, so the value has to come from what was
        // saved and not from a field of the old instance.
        store()->reopen();
        EXPECT_TRUE(c.readBack(relaunch()));
    }
}

TEST_F(ProgressGameDataTest, TaskRatingCounters) {
    GameData* gd = GameData::getInstance();
    redDotPosts = 0;
    // A grade counts for itself and for the grades below it: 3 adds one to pieces 0 to 3 and
    // leaves the last at 0. Grade 0 then raises the first piece alone.
    gd->setTaskRatingNum(3);
    EXPECT_EQ(store()->getStringForKey("mTaskRatingStr", ""), "1_1_1_1_0");
    gd->setTaskRatingNum(0);
    EXPECT_EQ(store()->getStringForKey("mTaskRatingStr", ""), "2_1_1_1_0");
    EXPECT_EQ(gd->getTaskRatingNum(1), 1);
    // An index outside the pieces, on either side, reads as 0.
    EXPECT_EQ(gd->getTaskRatingNum(5), 0);
    EXPECT_EQ(gd->getTaskRatingNum(-1), 0);
    EXPECT_EQ(redDotPosts, 2);

    gd->setTaskRatingNum(-1);
    EXPECT_EQ(redDotPosts, 2) << "a negative grade changes nothing";
    // A grade above the last piece raises all five, so piece 4 goes from 0 to 1.
    gd->setTaskRatingNum(7);
    EXPECT_EQ(gd->getTaskRatingNum(4), 1);

    // A piece that is not a number counts as 0 and becomes 1, a full one stays at the int limit,
    // and 3 becomes 4. The string keeps its three pieces and is not padded to five.
    gd->setTaskRatingStr("x_2147483647_3");
    gd->setTaskRatingNum(2);
    EXPECT_EQ(store()->getStringForKey("mTaskRatingStr", ""), "1_2147483647_4");
}

TEST_F(ProgressGameDataTest, TaskCompletionPieces) {
    GameData* gd = GameData::getInstance();
    // Marks the piece at this index, counted from 0, as complete and leaves the other three alone.
    seedStore([&] { gd->setTaskListCompleteStr(2); });
    EXPECT_EQ(store()->getStringForKey("taskListCompleteStr", ""), "0_0_1_0");
    EXPECT_TRUE(gd->getTaskListCompleteForIndex(2));
    EXPECT_FALSE(gd->getTaskListCompleteForIndex(1));
    EXPECT_FALSE(gd->getTaskListCompleteForIndex(9));
    // An index past the last piece is ignored, whereas -1 below is a command that clears the whole
    // list.
    gd->setTaskListCompleteStr(9);
    EXPECT_EQ(store()->getStringForKey("taskListCompleteStr", ""), "0_0_1_0");
    seedStore([&] { gd->setTaskListCompleteStr(-1); });
    EXPECT_EQ(store()->getStringForKey("taskListCompleteStr", ""), "0_0_0_0");

    // A piece is complete when it equals "1" as a whole; searching it for a 1 would wrongly accept
    // "11". The text goes straight into the store, so a relaunch is needed to load it.
    seedStore([&] { store()->setStringForKey("taskListCompleteStr", "0_0_11_0"); });
    EXPECT_FALSE(relaunch()->getTaskListCompleteForIndex(2));
}

TEST_F(ProgressGameDataTest, DailyTaskReset) {
    GameData* gd = GameData::getInstance();
    seedStore([&] {
        gd->setTaskLoginNum(3);
        gd->setTaskAdNum(2);
        gd->setTaskSongNum(4);
        gd->setTaskRatingNum(2);
        gd->setTaskListCompleteStr(1);
    });
    // The setters above posted too, so the count restarts here to measure the reset alone.
    redDotPosts = 0;
    // Despite its name it takes no text: it writes the fixed task order and clears the login, ad,
    // song, rating and completion progress along with it.
    seedStore([&] { gd->setTaskListStr(); });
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
    // The test depends on the seasonal event being off, so it stops here if that default ever
    // changes.
    ASSERT_TRUE(gd->getShutDownChristmas());
    gd->setTaskSongNum(4);
    // The clock moves on by 86400 s, one full day, before the relaunch, because the game day is
    // worked out at launch.
    engine::clock::setFixed(kFixedClock + 86400);
    gd = relaunch();
    EXPECT_EQ(gd->getCurGameDay(), 2);
    EXPECT_EQ(gd->getTaskSongNum(), 4);
}

TEST_F(ProgressGameDataTest, TimingOffsetIsClamped) {
    GameData* gd = GameData::getInstance();
    // The range is -200 to 200 with both ends allowed: 200 passes unchanged, while 250 and -201
    // are pulled back to the nearest end.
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
    // With the opening count at 0 the request for 5 is dropped and the hint counter stays at 0.
    gd->setShowPrepareNum(5);
    EXPECT_EQ(gd->getShowPrepareNum(), 0) << "no automatic openings left";

    gd->setPrepareClickHeroNum(1);
    // Comparing write counts shows that nothing was written; reading the value back could not,
    // since it is 0 either way.
    const auto writes = store()->getWriteCount();
    gd->setShowPrepareNum(0);
    EXPECT_EQ(store()->getWriteCount(), writes) << "0 over 0 writes nothing";
    gd->setShowPrepareNum(3);
    EXPECT_EQ(store()->getIntegerForKey("mShowPrepareNum", 0), 3);
}

TEST_F(ProgressGameDataTest, CalendarFlagsAreWrittenOnlyWhenChanged) {
    GameData* gd = GameData::getInstance();
    ASSERT_TRUE(gd->getNewSignInState());
    // With the key removed, any write by the setter would bring it back, which makes a needless
    // write of an unchanged flag visible.
    store()->deleteValueForKey("mNewSignInState");
    gd->setNewSignInState(true);
    EXPECT_FALSE(store()->hasKey("mNewSignInState"));
    seedStore([&] { gd->setNewSignInState(false); });
    // The fallback is the opposite of the expected value, so a missing key fails the check instead
    // of passing as false.
    EXPECT_FALSE(store()->getBoolForKey("mNewSignInState", true));
    EXPECT_FALSE(relaunch()->getNewSignInState());
}

}  // namespace
