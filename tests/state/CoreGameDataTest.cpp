// The game-state core: first-launch defaults, the game day and its daily reset, persisted
// setters, milestone counters, grades, the page name and the account reset.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "CoreGameDataWorld.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/SkeletonDisplay.h"

using engine::testing::seedStore;

namespace {

// Noon UTC of a calendar date, as epoch seconds.
double noonUtc(int year, int month, int day) {
    std::tm tm = {};
    // std::tm counts years from 1900 and months from 0, so 1 March 2026 is stored as year 126,
    // month 2, day 1; the day of the month is not shifted.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // At noon UTC the calendar date is the same in time zones from UTC-12 up to just short of
    // UTC+12, which keeps the dates below steady across machines.
    tm.tm_hour = 12;
    return static_cast<double>(timegm(&tm));
}

class CoreGameDataTest : public GameDataWorld {};

// The object is built by the first getInstance() after SetUp's reset, and that launch already
// counts the day, runs the daily reset and picks the guide group. Results are therefore read both
// through getters and from the store.
TEST_F(CoreGameDataTest, FirstLaunchGivesDefaults) {
    GameData* gd = GameData::getInstance();

    EXPECT_EQ(gd->getCurMoney(), 100);
    EXPECT_EQ(gd->getCurDiamond(), 0);
    EXPECT_EQ(gd->getCurGameDay(), 1);
    // The fallback of -1 is a value this launch does not write, so a key that was never stored
    // fails the check instead of passing on its default.
    EXPECT_EQ(store()->getIntegerForKey("mCurGameDay", -1), 1);
    engine::clock::LocalTime now;
    ASSERT_TRUE(engine::clock::localTime(engine::clock::nowSeconds(), now));
    EXPECT_EQ(store()->getIntegerForKey("year", -1), now.year);
    EXPECT_EQ(store()->getIntegerForKey("yday", -1), now.yday);

    // The daily reset ran once: pick-up, calendars and hint counter armed.
    EXPECT_EQ(gd->getGetPumpkinNum(), 1);
    EXPECT_EQ(gd->getPrepareClickHeroNum(), 2);
    EXPECT_TRUE(gd->getIsShowSignDialog());
    EXPECT_TRUE(gd->getSignInState());
    EXPECT_TRUE(gd->getNewSignInState());
    EXPECT_TRUE(attributionEvents().empty()) << "day 1 has no attribution event";

    EXPECT_FLOAT_EQ(gd->getTitleTime(), 0.2f);
    EXPECT_TRUE(gd->getIsVoiceEnable());
    EXPECT_TRUE(gd->getIsVibrationEnable());
    EXPECT_TRUE(gd->getFirstGame());
    EXPECT_TRUE(gd->getCurNewUser());
    EXPECT_TRUE(gd->getNewUser());
    EXPECT_TRUE(gd->getFirstClickSong());
    EXPECT_EQ(gd->getNewUserGo(), "normal");
    EXPECT_EQ(gd->getRivalBlock(), 0);
    EXPECT_EQ(gd->getCheckTime(), 0);
    EXPECT_EQ(gd->getBgmNum(), -1);
    EXPECT_EQ(gd->getStrVersion(), kVersionName);
    EXPECT_EQ(gd->getCurPageName(), "tempovarhythmbattle");

    // A fresh installation runs in review mode: guide group 2, with the song-list guide.
    EXPECT_TRUE(gd->isHotOpenHide());
    // The group follows isHotOpenHide(): true leads to 2 here, false to 1 in the next test.
    EXPECT_EQ(gd->getRookieguidetest(), 2);
    EXPECT_EQ(store()->getIntegerForKey("mRookieguidetest", -1), 2);
    EXPECT_TRUE(gd->getGuideSong());
    EXPECT_FALSE(gd->getGuideModBtn());
}

TEST_F(CoreGameDataTest, FirstLaunchOutsideReviewModeGetsGuideGroupOne) {
    // The key ends in the version name the platform reports, here 1.0.5, and it has to be in the
    // store before the first getInstance(), so that the launch sees it when the group is picked.
    store()->setBoolForKey(std::string("GoogleSHVersionCode_") + kVersionName, false);
    GameData* gd = GameData::getInstance();
    EXPECT_FALSE(gd->isHotOpenHide());
    EXPECT_EQ(gd->getRookieguidetest(), 1);
    EXPECT_FALSE(gd->getGuideSong());
    EXPECT_FALSE(gd->getGuideModBtn());
    EXPECT_FALSE(gd->getGuideModSong());
}

TEST_F(CoreGameDataTest, GuideRuleByStoredGroup) {
    struct Case {
        int group;
        bool newUser;
        bool song, modBtn, modSong;
    };
    // Among new users, groups 2 and 4 get the song guide and groups 3 and 4 get both mod guides,
    // so group 4 has all three. The last row repeats group 4 with the flag off: a returning user
    // gets none.
    const Case cases[] = {
        {1, true, false, false, false},
        {2, true, true, false, false},
        {3, true, false, true, true},
        {4, true, true, true, true},
        {4, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + (c.newUser ? " new" : " returning"));
        store()->setIntegerForKey("mRookieguidetest", c.group);
        store()->setBoolForKey("mNewUser", c.newUser);
        GameData* gd = relaunch();
        EXPECT_EQ(gd->getGuideSong(), c.song);
        EXPECT_EQ(gd->getGuideModBtn(), c.modBtn);
        EXPECT_EQ(gd->getGuideModSong(), c.modSong);
        EXPECT_EQ(gd->getRookieguidetest(), c.group);
    }
}

TEST_F(CoreGameDataTest, GameDayCountsCalendarDays) {
    struct Case {
        const char* name;
        double first;
        double second;
        int day;
        const char* event;  // attribution event of the second launch, "" for none
    };
    // Over a year's end the length of the old year counts. With days numbered from 0, 31 December
    // 2024 is day 365 of 366, so 2 January 2025 lies 366 - 365 + 1 = 2 days on and the count goes
    // from 1 to 3. From March 2023 to March 2024 it is 365 - 59 + 60 = 366 days, giving 367. A
    // clock set back leaves the count at 1.
    const Case cases[] = {
        {"next day", noonUtc(2026, 3, 1), noonUtc(2026, 3, 2), 2, "KRBC_open_day2"},
        {"same day", noonUtc(2026, 3, 1), noonUtc(2026, 3, 1) + 3600, 1, ""},
        {"over a common year's end", noonUtc(2025, 12, 31), noonUtc(2026, 1, 2), 3, "KRBC_open_day3"},
        {"over a leap year's end", noonUtc(2024, 12, 31), noonUtc(2025, 1, 2), 3, "KRBC_open_day3"},
        {"a year with a leap day", noonUtc(2023, 3, 1), noonUtc(2024, 3, 1), 367, ""},
        {"clock set back a week", noonUtc(2026, 3, 8), noonUtc(2026, 3, 1), 1, ""},
        {"two weeks on", noonUtc(2026, 3, 1), noonUtc(2026, 3, 15), 15, "KRBC_open_day15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the count and the date turns the next relaunch into a first launch. Otherwise
        // the second row would start from day 2 and from the date left by the first.
        for (const char* key : {"mCurGameDay", "year", "yday"}) store()->deleteValueForKey(key);
        engine::clock::setFixed(c.first);
        ASSERT_EQ(relaunch()->getCurGameDay(), 1);
        engine::NativeBridge::clearCallLog();

        engine::clock::setFixed(c.second);
        EXPECT_EQ(relaunch()->getCurGameDay(), c.day);
        EXPECT_EQ(store()->getIntegerForKey("mCurGameDay", 0), c.day);
        // No event has to become an empty list. A list holding one empty string would not equal
        // what attributionEvents() returns when nothing was sent.
        const std::vector<std::string> expected =
            std::string(c.event).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event};
        EXPECT_EQ(attributionEvents(), expected);
    }
}

TEST_F(CoreGameDataTest, AttributionEventCarriesItsToken) {
    engine::clock::setFixed(noonUtc(2026, 3, 1));
    GameData::getInstance();
    engine::clock::setFixed(noonUtc(2026, 3, 2));
    relaunch();
    const auto calls = analyticsCalls("trackEventAdjust");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    EXPECT_EQ(calls[0][0], "KRBC_open_day2");
    EXPECT_EQ(calls[0][1].size(), 6u);
}

TEST_F(CoreGameDataTest, NewDayRearmsDailyValuesButNotFinishedCalendars) {
    engine::clock::setFixed(noonUtc(2026, 3, 1));
    GameData* gd = GameData::getInstance();
    // These are the values of a day already used up, and they differ from what the reset writes: 0
    // against 2 hints, 0 against 1 pick-up. Both calendar states are off, so progress alone, 7
    // against 3, decides which calendar comes back.
    seedStore([&] {
        gd->setPrepareClickHeroNum(0);
        gd->setGetPumpkinNum(0);
        gd->setSignInState(false);
        gd->setNewSignInState(false);
        gd->setNewCurSignInDay(7);
        gd->setCurSignInDay(3);
        gd->setIsShowOpenDiscordWnd(true);
    });

    // Same day: nothing is re-armed.
    gd = relaunch();
    EXPECT_EQ(gd->getGetPumpkinNum(), 0);
    // The first launch raised this flag and nothing in the test lowered it, yet a second launch on
    // the same day starts with it off.
    EXPECT_FALSE(gd->getIsShowSignDialog());

    engine::clock::setFixed(noonUtc(2026, 3, 2));
    gd = relaunch();
    EXPECT_EQ(gd->getPrepareClickHeroNum(), 2);
    EXPECT_EQ(gd->getGetPumpkinNum(), 1);
    EXPECT_TRUE(gd->getIsShowSignDialog());
    EXPECT_FALSE(gd->getIsShowOpenDiscordWnd());
    EXPECT_TRUE(gd->getSignInState()) << "older calendar at day 3 is re-armed";
    EXPECT_FALSE(gd->getNewSignInState()) << "all seven days claimed: not re-armed";
    EXPECT_EQ(store()->getIntegerForKey("mGetPumpkinNum", -1), 1);
}

TEST_F(CoreGameDataTest, CorruptStoredDateLeavesGameDayAlone) {
    engine::clock::setFixed(noonUtc(2026, 3, 1));
    GameData::getInstance();
    // No year has a day 9999, so no distance can be worked out from it. With the stored date
    // intact, the launch eight days later would have raised the count from 1 to 9.
    store()->setIntegerForKey("yday", 9999);
    engine::clock::setFixed(noonUtc(2026, 3, 9));
    GameData* gd = relaunch();
    EXPECT_EQ(gd->getCurGameDay(), 1);
    EXPECT_EQ(gd->getGetPumpkinNum(), 1);
    EXPECT_TRUE(logContains("game day left unchanged"));
}

// A row names a setter, or a few that belong together, and a predicate that reads the result.
// setNewUser() has a test of its own below, because its getter keeps the old value until the next
// launch.
TEST_F(CoreGameDataTest, SettersPersistAcrossRelaunch) {
    struct Case {
        const char* name;
        std::function<void(GameData*)> set;
        std::function<bool(GameData*)> readBack;
    };
    // Values such as 250 coins against 100, or sound off against on, differ from a first launch,
    // so a setter that stored nothing would fail. The title time is compared with ==, so 0.35f
    // must come back from the store exactly. Rows share one store and leave their values behind.
    const std::vector<Case> cases = {
        {"coins", [](GameData* g) { g->setCurMoney(250); }, [](GameData* g) { return g->getCurMoney() == 250; }},
        {"diamonds", [](GameData* g) { g->setCurDiamond(7); }, [](GameData* g) { return g->getCurDiamond() == 7; }},
        {"title time", [](GameData* g) { g->setTitleTime(0.35f); },
         [](GameData* g) { return g->getTitleTime() == 0.35f; }},
        {"sound", [](GameData* g) { g->setIsVoiceEnable(false); }, [](GameData* g) { return !g->getIsVoiceEnable(); }},
        {"vibration", [](GameData* g) { g->setIsVibrationEnable(false); },
         [](GameData* g) { return !g->getIsVibrationEnable(); }},
        {"rating prompt", [](GameData* g) { g->setEvaluation(true); }, [](GameData* g) { return g->getEvaluation(); }},
        {"rival notes", [](GameData* g) { g->setRivalBlock(1); }, [](GameData* g) { return g->getRivalBlock() == 1; }},
        {"story compensation", [](GameData* g) { g->setStoryModeCompensation(true); },
         [](GameData* g) { return g->getStoryModeCompensation(); }},
        {"first click song", [](GameData* g) { g->setFirstClickSong(false); },
         [](GameData* g) { return !g->getFirstClickSong(); }},
        {"first game", [](GameData* g) { g->setFirstGame(false); },
         [](GameData* g) { return !g->getFirstGame(); }},
        {"new-user path", [](GameData* g) { g->setNewUserGo("only_ad"); },
         [](GameData* g) { return g->getNewUserGo() == "only_ad"; }},
        {"guide group", [](GameData* g) { g->setRookieguidetest(3); },
         [](GameData* g) { return g->getRookieguidetest() == 3; }},
        {"songs started", [](GameData* g) { g->setStartGameNum(4); },
         [](GameData* g) { return g->getStartGameNum() == 4; }},
        {"timing offset", [](GameData* g) { g->setCheckTime(-50); }, [](GameData* g) { return g->getCheckTime() == -50; }},
        {"seven-day calendar", [](GameData* g) { g->setNewCurSignInDay(3); },
         [](GameData* g) { return g->getNewCurSignInDay() == 3; }},
        {"pumpkins", [](GameData* g) { g->setPumpkinNum(5); }, [](GameData* g) { return g->getPumpkinNum() == 5; }},
        {"stockings", [](GameData* g) { g->setChristmasStockings(30); },
         [](GameData* g) { return g->getChristmasStockings() == 30; }},
        {"christmas page", [](GameData* g) { g->setChristmasLayerAutomatic(false); },
         [](GameData* g) { return !g->getChristmasLayerAutomatic(); }},
        {"task rating", [](GameData* g) { g->setTaskRatingNum(1); },
         [](GameData* g) { return g->getTaskRatingNum(1) == 1; }},
        {"community first", [](GameData* g) { g->setIsfirstOpenDiscordWnd(); },
         [](GameData* g) { return g->getIsfirstOpenDiscordWnd(); }},
        {"community chosen", [](GameData* g) { g->setIsChooseOpenDiscordWnd(); },
         [](GameData* g) { return g->getIsChooseOpenDiscordWnd(); }},
        {"community shown today", [](GameData* g) { g->setIsShowOpenDiscordWnd(true); },
         [](GameData* g) { return g->getIsShowOpenDiscordWnd(); }},
        {"older calendar", [](GameData* g) { g->setCurSignInDay(4); g->setSignInState(false); },
         [](GameData* g) { return g->getCurSignInDay() == 4 && !g->getSignInState(); }},
        {"calendar pop-up", [](GameData* g) { g->setSignInAutomatic(false); },
         [](GameData* g) { return !g->getSignInAutomatic(); }},
        {"task counters", [](GameData* g) { g->setTaskLoginNum(3); g->setTaskAdNum(2); g->setTaskSongNum(5); },
         [](GameData* g) { return g->getTaskLoginNum() == 3 && g->getTaskAdNum() == 2 && g->getTaskSongNum() == 5; }},
        {"task claimed", [](GameData* g) { g->setTaskListCompleteStr(1); },
         [](GameData* g) { return g->getTaskListCompleteForIndex(1); }},
        {"stocking track", [](GameData* g) { g->setUserChristmasStockings(20); },
         [](GameData* g) { return g->getUserChristmasStockings() == 20; }},
        {"pumpkin rewards", [](GameData* g) { g->setPumpkinRewardNum(2); g->setGetPumpkinNum(0); },
         [](GameData* g) { return g->getPumpkinRewardNum() == 2 && g->getGetPumpkinNum() == 0; }},
        {"skin hints", [](GameData* g) { g->setPrepareClickHeroNum(1); g->setShowPrepareNum(2); },
         [](GameData* g) { return g->getPrepareClickHeroNum() == 1 && g->getShowPrepareNum() == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData* gd = relaunch();
        seedStore([&] { c.set(gd); });
        EXPECT_TRUE(c.readBack(gd)) << "in memory";
        engine::UserDefault::getInstance()->reopen();
        // The same predicate runs against a newly built object on the reopened store, so a setter
        // that changed memory alone passes the first check and fails this one.
        EXPECT_TRUE(c.readBack(relaunch())) << "after relaunch";
    }
}

TEST_F(CoreGameDataTest, NewUserFlagIsWrittenButKeptForTheRun) {
    GameData* gd = GameData::getInstance();
    gd->setNewUser(false);
    // The setter writes to the store and leaves the loaded flag as it was, so the rest of this run
    // still counts as a new user's.
    EXPECT_TRUE(gd->getNewUser());
    EXPECT_FALSE(store()->getBoolForKey("mNewUser", true));
    EXPECT_FALSE(relaunch()->getNewUser());
}

TEST_F(CoreGameDataTest, CurrencySettersReportTheBalance) {
    GameData* gd = GameData::getInstance();
    engine::NativeBridge::clearCallLog();
    seedStore([&] {
        gd->setCurMoney(321);
        gd->setCurDiamond(-4);  // callers pass the new balance; no sign check
    });
    using Args = std::vector<std::string>;
    // What is sent is the new balance, as text with its type, not the change. The 321 coins go out
    // twice, as the user property money_count and as the super property money; diamonds have the
    // user property alone.
    EXPECT_EQ(analyticsCalls("trackEventThinking_User"),
              (std::vector<Args>{{"money_count", "321", "int"}, {"diamond_count", "-4", "int"}}));
    EXPECT_EQ(analyticsCalls("trackEventThinking_SuperProperties"), (std::vector<Args>{{"money", "321", "int"}}));
    EXPECT_EQ(gd->getCurDiamond(), -4);
}

TEST_F(CoreGameDataTest, CountersAndSettingsReportTheirUserProperties) {
    GameData* gd = GameData::getInstance();
    engine::NativeBridge::clearCallLog();
    gd->setStartGameNum(3);
    gd->setRivalBlock(0);
    // enemy_note is sent as true for 0 and as false for 2. Setting 0, the value a first launch
    // already has, is reported all the same.
    gd->setRivalBlock(2);
    gd->onShowVideo();
    gd->onEnterGameOver();  // results pages report no property
    using Args = std::vector<std::string>;
    EXPECT_EQ(analyticsCalls("trackEventThinking_User"),
              (std::vector<Args>{{"songs_count", "3", "int"},
                                 {"enemy_note", "true", "bool"},
                                 {"enemy_note", "false", "bool"},
                                 {"ad_reward_count", "1", "int"}}));
}

TEST_F(CoreGameDataTest, MilestoneCountersSendAttributionAtListedCounts) {
    GameData* gd = GameData::getInstance();
    engine::NativeBridge::clearCallLog();
    // Four calls reach counts 1 to 4. Attribution goes out at 1 and 3, while 2 and 4 send none;
    // the user property is still reported at 4.
    for (int i = 0; i < 4; ++i) gd->onShowFull();
    EXPECT_EQ(attributionEvents(),
              (std::vector<std::string>{"KRBC_ad_inter_show_success_1", "KRBC_ad_inter_show_success_3"}));
    EXPECT_EQ(analyticsCalls("trackEventThinking_User").back(),
              (std::vector<std::string>{"ad_inter_count", "4", "int"}));
    gd->onShowFull();
    EXPECT_EQ(attributionEvents().back(), "KRBC_ad_inter_show_success_5");

    engine::NativeBridge::clearCallLog();
    for (int i = 0; i < 3; ++i) gd->onEnterGameOver();
    gd->onShowVideo();
    EXPECT_EQ(attributionEvents(), (std::vector<std::string>{"KRBC_enter_overpage_3", "KRBC_ad_video_rewarded_1"}));

    gd = relaunch();
    engine::NativeBridge::clearCallLog();
    gd->onShowFull();  // counts on from the stored 5
    EXPECT_EQ(store()->getIntegerForKey("mShowFull", 0), 6);
    // The sixth show has no event. Had the counter begun again at 1, KRBC_ad_inter_show_success_1
    // would be in the list.
    EXPECT_TRUE(attributionEvents().empty());
}

TEST_F(CoreGameDataTest, GradeLetters) {
    GameData* gd = GameData::getInstance();
    const std::vector<float> thresholds = {60, 70, 80, 90};
    struct Case {
        std::vector<float> thresholds;
        float percent;
        const char* letter;
        int code;
    };
    // The rows fit one rule: from 100 up the code is 4 whatever the thresholds; below that it is
    // the index of the last threshold reached, or 0 if none is. With 85, the thresholds 60, 70 and
    // 80 are reached, so the index is 2 and the letter A. Six thresholds and 50 percent give 5, a
    // code with no letter of its own, which falls back to C.
    const Case cases[] = {
        {thresholds, 85, "A", 2}, {thresholds, 90, "S", 3}, {thresholds, 100, "S+", 4},
        {{}, 120, "S+", 4},        {thresholds, 59, "C", 0}, {{}, 99, "C", 0},
        {{0, 1, 2, 3, 4, 5}, 50, "C", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(gd->getHeroRating(c.thresholds, c.percent), c.letter);
        EXPECT_EQ(gd->getHeroRatingNum(c.thresholds, c.percent), c.code);
    }
    EXPECT_EQ(gd->getHeroRatingForNum(-1), "C");
    EXPECT_EQ(gd->getHeroRatingForNum(4), "S+");
    EXPECT_EQ(gd->getHeroRatingForNum(5), "C");
}

TEST_F(CoreGameDataTest, PageNameDropsDotsLowersAndCuts) {
    GameData* gd = GameData::getInstance();
    EXPECT_EQ(gd->getNewPageName("Tempova.Rhythm.Battle"), "tempovarhythmbattle");
    EXPECT_EQ(gd->getNewPageName(""), "");
    // The dot goes before the cut. Without it the text has 36 characters, of which the first 32
    // are kept, ending in 5. Cutting first would spend one of the 32 on the dot and end in 4.
    EXPECT_EQ(gd->getNewPageName("a.bcdefghijklmnopqrstuvwxyz0123456789"), "abcdefghijklmnopqrstuvwxyz012345");
}

TEST_F(CoreGameDataTest, AccountResetDeletesExactlyTheListedKeys) {
    // A key newly covered by the reset has to be added here. Of the configuration keys, the one
    // for the current version is deleted, while the same prefix with 9.9.9 stands in the kept
    // list, which guards against deleting by prefix or emptying the whole store.
    const std::vector<std::string> deleted = {
        "year", "yday", "mOnlyReward", "mDifficultyRrise", "mRookieguidetest", "mStoryModel",
        "mCurSignInDay", "mNewCurSignInDay", "mPumpkinNum", "mPumpkinRewardNum", "mGetPumpkinNum",
        "mCheckTime", "mPrepareClickHeroNum", "mShowPrepareNum", "mReliveShowFull", "mStartGameNum",
        "mRivalBlock_New", "mIosDelayenter", "mCurGameDay", "mEnterGameOver", "mShowFull",
        "mShowVideo", "mCurMoney", "mCurDiamond", "mChristmasStockings", "mUserChristmasStockings",
        "mTaskLoginNum", "mTaskAdNum", "mTaskSongNum", "mCurTopSongId", "mCurUseHero", "mCurUseNote",
        "mCurUseGF", "mBossChallengeLastTime", "myChallengeBossType", "myChallengeScore",
        "myLastChallengeScore", "myChallengeCnt", "myChallengeGrade", "shopDiscountTime",
        "isShopDiamondFreeTime", "curTicket", "lastStoryChallengeIndex", "lastGetTicketTime",
        "ticketStoreNum", "dailyChallengeCnt", "dailyChallengeStartTime", "currentVersion",
        "mRankWeekIndex", "mFirstGame", "IsShowOpenDiscordWnd", "mIsVoiceEnable",
        "mIsVibrationEnable", "mNewUser", "mSignInState", "mNewSignInState", "mSignInAutomatic",
        "mEvaluation", "mStoryModeCompensation", "mChristmasLayerAutomatic",
        std::string("GoogleSHVersionCode_") + kVersionName,
    };
    const std::vector<std::string> kept = {
        "mBgmVolume", "mTitleTime", "newUserGo", "mIsFirstClickSong", "taskListStr",
        "taskListCompleteStr", "mTaskRatingStr", "mIsShowSignDialog", "mSongIsUnlock_1001",
        "mShopHeroModel_2", "battlePassLevel4", "IsBattlePass4RewardGetfree3", "challengBotScore0",
        "week1Barrier1Status", "hasCompleteUpdate", "GoogleSHVersionCode_9.9.9", "isFirstSong",
    };
    seedStore([&] {
        // The number 5 is written whatever type the game reads under a key, as the checks ask
        // whether the key exists. It also loads as 5 coins, so the 100 found after the reset
        // cannot be a leftover.
        for (const auto& key : deleted) store()->setIntegerForKey(key, 5);
        for (const auto& key : kept) store()->setIntegerForKey(key, 5);
    });
    GameData* gd = GameData::getInstance();

    ASSERT_TRUE(gd->clearLocalAccountData());

    // These checks stand before the relaunch, because a launch writes year, yday and mCurGameDay
    // again.
    for (const auto& key : deleted) EXPECT_FALSE(store()->hasKey(key)) << key;
    for (const auto& key : kept) EXPECT_TRUE(store()->hasKey(key)) << key;
    EXPECT_EQ(gd->getCurMoney(), 100) << "memory follows the store";
    EXPECT_TRUE(gd->getFirstGame());

    store()->reopen();
    gd = relaunch();
    EXPECT_EQ(gd->getCurMoney(), 100);
    EXPECT_EQ(gd->getCurGameDay(), 1);
    EXPECT_TRUE(gd->getFirstGame());
    EXPECT_TRUE(gd->isHotOpenHide());
}

TEST_F(CoreGameDataTest, IdleAnimationOfTheFirstArmature) {
    setAssetRoot(std::string(RHYTHM_FIXTURES) + "/state/core");
    GameData* gd = GameData::getInstance();
    engine::Node* parent = engine::Node::create();

    auto* display = dynamic_cast<engine::SkeletonDisplay*>(gd->onAddDragonBonesDaiji("home/Idle", parent, "daiji"));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getParent(), parent);
    EXPECT_EQ(display->getArmatureName(), "idle");
    EXPECT_EQ(display->getAnimation()->getLastAnimationName(), "daiji");
    EXPECT_TRUE(display->getAnimation()->isPlaying());

    // An empty animation name still builds and attaches the display, but starts nothing.
    auto* still = dynamic_cast<engine::SkeletonDisplay*>(gd->onAddDragonBonesDaiji("home/Idle", parent, ""));
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->getAnimation()->isPlaying());

    EXPECT_EQ(gd->onAddDragonBonesDaiji("home/Missing", parent, "daiji"), nullptr);
    EXPECT_EQ(gd->onAddDragonBonesDaiji("home/Bare", parent, "daiji"), nullptr);
    // The two displays that loaded were attached by the call itself; the two calls that returned
    // nullptr left nothing on the parent.
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(CoreGameDataTest, VibrationFollowsTheSetting) {
    GameData* gd = GameData::getInstance();
    engine::NativeBridge::clearCallLog();
    // The float is cut to a whole number, 1.9 becoming 1 and not 2, before it goes to the platform
    // as text.
    gd->doShake(1.9f);
    gd->setIsVibrationEnable(false);
    gd->doShake(3.0f);
    const auto calls = analyticsCalls("doShake");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string>{"1"});
}

}  // namespace
