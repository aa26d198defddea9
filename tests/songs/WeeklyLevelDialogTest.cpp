// The weekly story level pop-up on the home scene: ticket and coin plays with their limits,
// the ticket fly-in chain, the three ways a paid play starts, and nothing taken for a play
// that does not start.
#include <string>

#include "../home/HomeWorld.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/testing/StoreFaults.h"
#include "songs/NewStoryChallengeDialog.h"
#include "songs/NewStoryLayer.h"
#include "play/GameScene.h"

using engine::testing::seedStore;

namespace {

// Weekly rows of the fixture: 0 (week 1 level 1, song 1, needs 2 tickets, scenario 7),
// 1 (week 1 level 2, song 2, needs 0), 2 (week 1 level 3, a song in no table),
// 3 (week 2 level 1, song 3, needs 1), 4 (week 3 level 1, song 11, whose files must be fetched).
class WeeklyLevelDialogTest : public HomeWorld {
protected:
    void SetUp() override {
        HomeWorld::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(std::string(RHYTHM_FIXTURES) + "/songs/weekly");
        GameData::resetForTests();
        gd()->setIsGoogleSH(false);
        gd()->setFirstGame(false);
        gd()->setIsShowSignDialog(false);
        // A home scene built after a weekly story play shows the weekly story page, whose
        // rules pop-up would open over everything on a first visit.
        seedStore([&] {
            gd()->setIsFirstOpenStory(true);
            gd()->setLastGetTicketTime(now());
        });
        ASSERT_EQ(gd()->getNewStoryModelCount(), 5);
        openHome();
    }

    NewStoryChallengeDialog* open(int week, int level, int from = NewStoryChallengeDialog::kFromPage) {
        NewStoryChallengeDialog* dialog = NewStoryChallengeDialog::open(week, level, from, NewStoryChallengeDialog::kPageZOrder);
        advanceSeconds(0.3f);
        return dialog;
    }

    engine::Node* panelNode(const std::string& path) const {
        return findNode("NewStoryChallengeDialog/mNewStoryChallengeLayer/mNewStoryChallengeBottom/" + path);
    }
    void tapButton(const std::string& name) {
        engine::Node* button = panelNode(name);
        ASSERT_NE(button, nullptr) << name;
        tap(button);
        advanceFrames(2);
    }
    void setTickets(int n) {
        seedStore([&] { store()->setIntegerForKey("curTicket", n); });
    }
    bool started(int song) const { return logContains("go to game scene: song " + std::to_string(song) + ", mode 4"); }
    bool dialogShown() const { return findNode("NewStoryChallengeDialog") != nullptr; }
    bool inPlay() const { return dynamic_cast<GameScene*>(runningScene()) != nullptr; }
    bool onTheWeeklyPage() const {
        return dynamic_cast<HomeScene*>(runningScene()) && dynamic_cast<NewStoryLayer*>(findNode("mModLayer"));
    }

    // The phone's storage fills up, and is freed again.
    static void fillDisk() { engine::testing::StoreFaults::failCommits(store()->getCommitCount(), -1); }
    static void freeSpace() { engine::testing::StoreFaults::failCommits(-1); }
    // The next launch, on the home scene.
    void relaunchHome() {
        store()->reopen();
        GameData::resetForTests();
        gd()->setIsGoogleSH(false);
        openHome();
    }
};

TEST_F(WeeklyLevelDialogTest, ShowsTheLevelAndItsPrices) {
    open(1, 1);
    EXPECT_EQ(dynamic_cast<engine::Label*>(panelNode("mWeekTitle"))->getString(), "WEEK1");
    EXPECT_EQ(dynamic_cast<engine::Label*>(panelNode("mSongName"))->getString(), "Windowed");
    EXPECT_EQ(dynamic_cast<engine::Label*>(panelNode("mBuyMoneyBtn/mTicketNeed"))->getString(), "-2");
    EXPECT_EQ(dynamic_cast<engine::Label*>(panelNode("mBuyDiamondBtn/mCoinPrice"))->getString(), "500");
    EXPECT_EQ(panelNode("mGoalBox/mGoalGrade")->getName(), "mGoalGrade");

    // A level whose song no table has, and a level that does not exist: no play to pay for.
    open(1, 3);
    EXPECT_NE(panelNode("mWeekTitle"), nullptr);
    EXPECT_EQ(panelNode("mBuyMoneyBtn"), nullptr);
    EXPECT_EQ(panelNode("mBuyDiamondBtn"), nullptr);
    open(9, 9);
    EXPECT_EQ(panelNode("mWeekTitle"), nullptr);
    EXPECT_NE(findNode("NewStoryChallengeDialog/mNewStoryChallengeLayer/mNewStoryChallengeBottom/mCloseBtn"), nullptr);
}

TEST_F(WeeklyLevelDialogTest, TicketPlayWaitsForTheLandingThenStartsTheLevel) {
    setTickets(2);
    NewStoryChallengeDialog* dialog = open(1, 1);
    tapButton("mBuyMoneyBtn");
    EXPECT_EQ(gd()->getCurrentTicket(), 1) << "one ticket, spent as it flies";
    EXPECT_EQ(gd()->getLastStoryChallengeIndex(), 0);
    EXPECT_EQ(gd()->weeklyStoryPlayWay, 1);
    EXPECT_NE(gd()->getCurModel(), 4) << "nothing starts before the ticket lands";
    // The close button is dead while the ticket is in the air.
    dialog->onExitBtn();
    EXPECT_TRUE(dialogShown());

    advanceSeconds(1.1f);
    EXPECT_EQ(gd()->getCurModel(), 4);
    EXPECT_EQ(gd()->getCurSong(), 1);
    EXPECT_EQ(gd()->getCurScenarioModel(), 7);
    EXPECT_FALSE(started(1));
    advanceSeconds(0.3f);
    EXPECT_TRUE(started(1));
    EXPECT_EQ(gd()->getCurrentTicket(), 1);
    EXPECT_EQ(gd()->getPlayGameModStr(), "storymode");
}

TEST_F(WeeklyLevelDialogTest, TicketLimits) {
    struct Case {
        int week, level, tickets;
        bool plays;
        int ticketsAfter;
    };
    // The need must be held; one ticket is spent, so a level needing none still needs one.
    const Case cases[] = {
        {1, 1, 2, true, 1},
        {1, 1, 1, false, 1},
        {1, 2, 0, false, 0},
        {1, 2, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.tickets));
        clearLog();
        setTickets(c.tickets);
        gd()->setCurModel(0);
        open(c.week, c.level);
        tapButton("mBuyMoneyBtn");
        if (!c.plays) {
            EXPECT_GT(panelNode("mDefaultIcon")->getOpacity(), 240) << "the hint shows";
            advanceSeconds(1.6f);
            EXPECT_EQ(panelNode("mDefaultIcon")->getOpacity(), 0) << "and fades";
        } else {
            advanceSeconds(1.6f);
        }
        EXPECT_EQ(gd()->getCurrentTicket(), c.ticketsAfter);
        EXPECT_EQ(gd()->getCurModel() == 4, c.plays);
        EXPECT_EQ(logContains("go to game scene"), c.plays);
        runScene(HomeScene::create());
        advanceSeconds(0.4f);
    }
}

TEST_F(WeeklyLevelDialogTest, CoinPlayNeedsFiveHundred) {
    seedStore([&] { gd()->setCurMoney(499); });
    open(2, 1);
    tapButton("mBuyDiamondBtn");
    EXPECT_NE(findNode("mMoneyDialog"), nullptr);
    EXPECT_EQ(gd()->getCurMoney(), 499);
    advanceSeconds(1.0f);
    EXPECT_FALSE(logContains("go to game scene"));
    runningScene()->removeChildByName("mMoneyDialog");

    seedStore([&] { gd()->setCurMoney(500); });
    open(2, 1);
    tapButton("mBuyDiamondBtn");
    EXPECT_EQ(gd()->getCurMoney(), 0) << "taken at the tap";
    EXPECT_EQ(gd()->getLastStoryChallengeIndex(), 3);
    EXPECT_EQ(gd()->getCurModel(), 4) << "no ticket to wait for";
    advanceSeconds(0.3f);
    EXPECT_TRUE(started(3));
    EXPECT_EQ(gd()->getCurMoney(), 0);
    ASSERT_NE(dynamic_cast<GameScene*>(runningScene()), nullptr);
    GameData::resetForTests();
    EXPECT_EQ(gd()->getCurMoney(), 0) << "spent for good once the song entered play";
}

TEST_F(WeeklyLevelDialogTest, NothingIsTakenForAPlayThatDoesNotStart) {
    seedStore([&] {
        gd()->setCurMoney(800);
        setTickets(3);
    });
    // The handlers check the level themselves, buttons or not.
    NewStoryChallengeDialog* dialog = open(1, 3);
    dialog->onCoinPlayBtn();
    dialog->onTicketPlayBtn();
    advanceSeconds(1.5f);
    EXPECT_EQ(gd()->getCurMoney(), 800);
    EXPECT_EQ(gd()->getCurrentTicket(), 3);
    EXPECT_FALSE(logContains("go to game scene"));

    // Paid, then taken off the stage before the start: the payment comes back.
    open(2, 1);
    tapButton("mBuyDiamondBtn");
    EXPECT_EQ(gd()->getCurMoney(), 300);
    runScene(HomeScene::create());
    advanceSeconds(0.5f);
    EXPECT_EQ(gd()->getCurMoney(), 800);
    EXPECT_FALSE(logContains("go to game scene"));

    open(2, 1);
    tapButton("mBuyMoneyBtn");
    EXPECT_EQ(gd()->getCurrentTicket(), 2);
    advanceSeconds(0.5f);
    runScene(HomeScene::create());
    advanceSeconds(1.0f);
    EXPECT_EQ(gd()->getCurrentTicket(), 3);
    EXPECT_FALSE(logContains("go to game scene"));

    // A ticket landing that this pop-up did not pay for starts nothing.
    open(2, 1);
    engine::NotificationCenter::getInstance()->postNotification("refreshChallenge");
    advanceSeconds(0.5f);
    EXPECT_FALSE(logContains("go to game scene"));
    // With no ticket held, a ticket fly-in spends nothing and lands nowhere.
    setTickets(0);
    EXPECT_FALSE(gd()->doAnim(8, 0, nullptr));
    EXPECT_EQ(gd()->getCurrentTicket(), 0);
}

TEST_F(WeeklyLevelDialogTest, APaidPlayWhoseSongFilesFailIsGivenBack) {
    // No content server: the song's files cannot come, so the level never enters play.
    seedStore([&] { gd()->setCurMoney(800); });
    open(3, 1);
    tapButton("mBuyDiamondBtn");
    EXPECT_EQ(gd()->getCurMoney(), 300);
    ASSERT_TRUE(framesUntil([this] { return logContains("payment is given back"); }));
    EXPECT_EQ(gd()->getCurMoney(), 800);
    EXPECT_EQ(dynamic_cast<GameScene*>(runningScene()), nullptr);
    GameData::resetForTests();
    EXPECT_EQ(gd()->getCurMoney(), 800) << "given back once: the next launch owes nothing";
}

TEST_F(WeeklyLevelDialogTest, FromTheResultsTheNextLevelOrTheSameAgain) {
    // 2: the level after the last played one, wrapping after the last row.
    gd()->setLastStoryChallengeIndex(0);
    NewStoryChallengeDialog* next = open(1, 1, NewStoryChallengeDialog::kFromResultsNext);
    EXPECT_EQ(next->getLevel(), 2);
    gd()->setLastStoryChallengeIndex(4);
    next = open(3, 1, NewStoryChallengeDialog::kFromResultsNext);
    EXPECT_EQ(next->getWeek(), 1);
    EXPECT_EQ(next->getLevel(), 1);

    seedStore([&] {
        gd()->setCurMoney(1000);
        gd()->setCurModel(4);
        gd()->setCurSong(1);
        gd()->setLastStoryChallengeIndex(0);
    });
    open(1, 1, NewStoryChallengeDialog::kFromResultsNext);
    tapButton("mBuyDiamondBtn");
    EXPECT_EQ(gd()->getCurSong(), 2);
    EXPECT_EQ(gd()->getCurScenarioModel(), 8);
    EXPECT_EQ(gd()->getLastStoryChallengeIndex(), 1);
    advanceSeconds(0.3f);
    EXPECT_TRUE(started(2));
    EXPECT_FALSE(gd()->getIsReplay());

    runScene(HomeScene::create());
    advanceSeconds(0.4f);
    gd()->setCurSong(3);
    gd()->setLastStoryChallengeIndex(3);
    open(2, 1, NewStoryChallengeDialog::kFromResultsAgain);
    tapButton("mBuyDiamondBtn");
    EXPECT_TRUE(gd()->getIsReplay());
    EXPECT_EQ(gd()->getPlayGameStr(), "replay");
    EXPECT_TRUE(dialogShown()) << "a start from the results leaves the pop-up to the scene change";
    advanceSeconds(0.3f);
    EXPECT_EQ(gd()->getCurSong(), 3);
    EXPECT_TRUE(started(3));
    EXPECT_EQ(gd()->getCurMoney(), 0);
}

TEST_F(WeeklyLevelDialogTest, APaidLevelWhoseEntryIsNotSavedDoesNotStart) {
    // Three times over: paid, then the disk fills before the song enters play, then a launch.
    seedStore([&] { gd()->setCurMoney(800); });
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int told = gd()->getSaveFailedCount();
        open(2, 1);
        tapButton("mBuyDiamondBtn");
        ASSERT_EQ(gd()->getCurMoney(), 300) << "paid";
        fillDisk();
        advanceSeconds(0.5f);
        EXPECT_FALSE(inPlay()) << "the song does not start";
        EXPECT_TRUE(onTheWeeklyPage()) << "back on the page it was started from";
        EXPECT_GT(gd()->getSaveFailedCount(), told) << "the player is told";
        EXPECT_NE(findNode(GameData::kSaveFailedTipName), nullptr) << "there";
        EXPECT_EQ(gd()->getOwedPlay().coins, 500) << "still owed: nothing can be given back on a full disk";
        EXPECT_EQ(barText("mMoneyBtn"), "300");
        relaunchHome();
        EXPECT_EQ(gd()->getCurMoney(), 800) << "the launch gives it back";
    }
    EXPECT_EQ(gd()->getStartGameNum(), 0) << "no play was counted";
}

TEST_F(WeeklyLevelDialogTest, WhatARefusedEntryOwesComesBackWithTheNextSaveThatWorks) {
    seedStore([&] { gd()->setCurMoney(800); });
    open(2, 1);
    tapButton("mBuyDiamondBtn");
    fillDisk();
    advanceSeconds(0.5f);
    ASSERT_FALSE(inPlay());
    ASSERT_EQ(gd()->getCurMoney(), 300);
    // Another save on the full disk gives nothing back either.
    store()->setBoolForKey("mIsVoiceEnable", false);
    EXPECT_EQ(gd()->getCurMoney(), 300);
    EXPECT_FALSE(logContains("payment is given back"));

    freeSpace();
    store()->setBoolForKey("mIsVoiceEnable", true);
    EXPECT_EQ(gd()->getCurMoney(), 800) << "back with the first save that works";
    EXPECT_FALSE(gd()->getOwedPlay().any());
    EXPECT_EQ(barText("mMoneyBtn"), "800");
    EXPECT_TRUE(logContains("payment is given back"));
    relaunchHome();
    EXPECT_EQ(gd()->getCurMoney(), 800) << "once";
}

TEST_F(WeeklyLevelDialogTest, TwoPaymentsOfTheSameLevelNeverBuyOnePlay) {
    // The first payment's refund is refused on a full disk; space is freed; the level is paid
    // again and played: one play costs one price.
    struct Case {
        const char* name;
        int week;
        bool filesFail;  // the song's files fail; else the pop-up leaves before its play
    };
    const Case cases[] = {{"the pop-up leaves before its play", 2, false}, {"the song's files fail", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relaunchHome();
        seedStore([&] { gd()->setCurMoney(1000); });
        const int song = c.week == 2 ? 3 : 11;
        open(c.week, 1);
        tapButton("mBuyDiamondBtn");
        ASSERT_EQ(gd()->getCurMoney(), 500);
        fillDisk();
        if (c.filesFail) {
            // No content server: the download screen fails at once.
            ASSERT_TRUE(framesUntil([this] { return logContains("Failure"); }));
        } else {
            runScene(HomeScene::create());
            advanceSeconds(0.5f);
        }
        ASSERT_EQ(gd()->getOwedPlay().coins, 500) << "the refund was refused";
        ASSERT_EQ(gd()->getCurMoney(), 500);
        freeSpace();

        // The song's files are there now.
        if (c.filesFail) writeWritable("data/" + std::to_string(song) + ".mp3", "ID3");
        open(c.week, 1);
        tapButton("mBuyDiamondBtn");
        ASSERT_TRUE(framesUntil([this] { return inPlay(); }));
        EXPECT_EQ(gd()->getCurMoney(), 500);
        EXPECT_FALSE(gd()->getOwedPlay().any());
        store()->reopen();
        GameData::resetForTests();
        EXPECT_EQ(gd()->getCurMoney(), 500) << "nothing more comes back";
    }
}

TEST_F(WeeklyLevelDialogTest, AReplayFromTheResultsWhoseEntryIsNotSavedGoesToTheWeeklyPage) {
    seedStore([&] {
        gd()->setCurMoney(1000);
        gd()->setCurModel(4);
        gd()->setCurSong(3);
        gd()->setLastStoryChallengeIndex(3);
    });
    open(2, 1, NewStoryChallengeDialog::kFromResultsAgain);
    tapButton("mBuyDiamondBtn");
    fillDisk();
    advanceSeconds(0.5f);
    EXPECT_FALSE(inPlay());
    EXPECT_TRUE(onTheWeeklyPage()) << "the results are not shown twice";
    ASSERT_EQ(gd()->getOwedPlay().coins, 500) << "its refund is refused as well";

    // Paid again once there is space: the first payment comes back with it.
    freeSpace();
    open(2, 1);
    tapButton("mBuyDiamondBtn");
    advanceSeconds(0.5f);
    EXPECT_TRUE(inPlay());
    EXPECT_EQ(gd()->getCurMoney(), 500) << "one price for the one play";
}

}  // namespace
