// A play paid before its song enters play: what it took stays owed until the song enters play,
// comes back once when the play does not start (in this run or at the next launch), and never
// wraps a balance.
#include <climits>
#include <functional>
#include <string>

#include "CoreGameDataWorld.h"
#include "engine/testing/StoreFaults.h"

using engine::testing::seedStore;

namespace {

class OwedPlayTest : public GameDataWorld {
protected:
    static GameData* gd() { return GameData::getInstance(); }

    int givenBackLines() const {
        int n = 0;
        for (const LogLine& line : logLines()) n += line.tag == "owed" && line.text.find("given back") != std::string::npos;
        return n;
    }
};

TEST_F(OwedPlayTest, TheNextLaunchGivesBackOnceWhatNoSongEnteredPlayFor) {
    struct Case {
        const char* name;
        int enteredSong;  // 0: the game ended before any song entered play
        int coinsAfter;
        int ticketsAfter;
    };
    // Song 3 was paid for with 500 coins and a ticket.
    const Case cases[] = {
        {"killed on the way", 0, 800, 2},
        {"its song entered play", 3, 300, 1},
        {"another song entered play", 4, 800, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seedStore([&] {
            gd()->setCurMoney(300);
            gd()->setCurrentTicket(1);
        });
        EXPECT_TRUE(gd()->addOwedPlay(3, 500, 1, 0));
        if (c.enteredSong) {
            EXPECT_TRUE(gd()->onOwedPlayEntered(c.enteredSong));
        }
        clearLog();
        store()->reopen();
        relaunch();
        store()->reopen();
        relaunch();
        EXPECT_EQ(gd()->getCurMoney(), c.coinsAfter);
        EXPECT_EQ(gd()->getCurrentTicket(), c.ticketsAfter);
        EXPECT_EQ(givenBackLines(), c.coinsAfter == 800 ? 1 : 0);
        EXPECT_FALSE(gd()->getOwedPlay().any());
    }
}

TEST_F(OwedPlayTest, WhatIsOwedComesBackOnceInThisRun) {
    seedStore([&] { gd()->setCurMoney(100); });
    EXPECT_TRUE(gd()->addOwedPlay(3, 500, 0, 0));
    EXPECT_FALSE(gd()->giveBackOwedPlay(4, "not this play")) << "another play owes nothing";
    EXPECT_TRUE(gd()->giveBackOwedPlay(3, "did not start"));
    EXPECT_FALSE(gd()->giveBackOwedPlay(3, "did not start"));
    EXPECT_EQ(gd()->getCurMoney(), 600);
    EXPECT_EQ(givenBackLines(), 1);

    // A new play paid while an earlier one is still owed: that one cannot start any more.
    EXPECT_TRUE(gd()->addOwedPlay(3, 500, 0, 0));
    EXPECT_TRUE(gd()->addOwedPlay(5, 0, 1, 0));
    EXPECT_EQ(gd()->getCurMoney(), 1100);
    EXPECT_EQ(gd()->getOwedPlay().songId, 5);
    EXPECT_EQ(gd()->getOwedPlay().coins, 0);
    EXPECT_EQ(gd()->getOwedPlay().tickets, 1);
}

TEST_F(OwedPlayTest, DailyPlaysComeBackToTheirOwnPeriodOnly) {
    seedStore([&] {
        gd()->setDailyChallengeStartTime(1000);
        gd()->setDailyChallengeCnt(1);
    });
    EXPECT_TRUE(gd()->addOwedPlay(7, 0, 0, 1));
    EXPECT_TRUE(gd()->giveBackOwedPlay(7, "did not start"));
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2);

    // The period rolled over (two fresh plays) before the play could be given back.
    seedStore([&] { gd()->setDailyChallengeCnt(1); });
    EXPECT_TRUE(gd()->addOwedPlay(7, 0, 0, 1));
    seedStore([&] {
        gd()->setDailyChallengeStartTime(2000);
        gd()->setDailyChallengeCnt(2);
    });
    EXPECT_TRUE(gd()->giveBackOwedPlay(7, "did not start"));
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2);
    EXPECT_FALSE(gd()->getOwedPlay().any());
}

TEST_F(OwedPlayTest, GivingBackSaturatesAtTheIntLimit) {
    seedStore([&] {
        gd()->setCurMoney(INT_MAX - 100);
        gd()->setCurrentTicket(INT_MAX);
    });
    EXPECT_TRUE(gd()->addOwedPlay(3, 500, 1, 0));
    EXPECT_TRUE(gd()->addOwedPlay(3, INT_MAX, 0, 0));
    EXPECT_EQ(gd()->getOwedPlay().coins, INT_MAX);
    EXPECT_TRUE(gd()->giveBackOwedPlay(0, "did not start"));
    EXPECT_EQ(gd()->getCurMoney(), INT_MAX);
    EXPECT_EQ(gd()->getCurrentTicket(), INT_MAX);
}

// A new play paid while an earlier one is owed gives that one back inside the payment's
// transaction: when the payment is refused, nothing is given back, and the log does not say
// it was.
TEST_F(OwedPlayTest, AGiveBackInsideARefusedPaymentIsNotLoggedAsGiven) {
    seedStore([&] {
        gd()->setCurMoney(100);
        gd()->setCurrentTicket(1);
    });
    ASSERT_TRUE(gd()->addOwedPlay(3, 500, 0, 0));
    clearLog();
    engine::testing::StoreFaults::failCommits(store()->getCommitCount());
    bool paid = true;
    {
        engine::StoreTransaction payment;
        gd()->setCurrentTicket(0);
        paid = gd()->addOwedPlay(5, 0, 1, 0) && payment.commit();
    }
    EXPECT_FALSE(paid);
    EXPECT_EQ(givenBackLines(), 0);
    EXPECT_EQ(gd()->getCurMoney(), 100);
    EXPECT_EQ(gd()->getCurrentTicket(), 1);
    EXPECT_EQ(gd()->getOwedPlay().songId, 3);
    EXPECT_EQ(gd()->getOwedPlay().coins, 500);
}

TEST_F(OwedPlayTest, TwoPaymentsForOneSongNeverBuyOnePlay) {
    // Each kind of payment, paid twice for song 3 (the first play never started), then the
    // song enters play once: one payment is spent, the other comes back.
    struct Kind {
        const char* name;
        int coins, tickets, dailyPlays, bossChances;
        std::function<int()> held;
        std::function<void(int)> set;
    };
    // A relaunch makes a new GameData: each step asks for the current one.
    const Kind kinds[] = {
        {"coins", 500, 0, 0, 0, [] { return gd()->getCurMoney(); }, [](int n) { gd()->setCurMoney(n); }},
        {"tickets", 0, 1, 0, 0, [] { return gd()->getCurrentTicket(); }, [](int n) { gd()->setCurrentTicket(n); }},
        {"daily rounds", 0, 0, 1, 0, [] { return gd()->getDailyChallengeCnt(); },
         [](int n) { gd()->setDailyChallengeCnt(n); }},
        {"boss chances", 0, 0, 0, 1, [] { return gd()->getMyChallengeCnt(); },
         [](int n) { gd()->setMyChallengeCnt(n); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const int price = kind.coins + kind.tickets + kind.dailyPlays + kind.bossChances;
        seedStore([&] { kind.set(2 * price); });
        for (int payment = 0; payment < 2; ++payment) {
            engine::StoreTransaction transaction;
            kind.set(kind.held() - price);
            ASSERT_TRUE(gd()->addOwedPlay(3, kind.coins, kind.tickets, kind.dailyPlays, kind.bossChances) && transaction.commit());
        }
        EXPECT_TRUE(gd()->onOwedPlayEntered(3));
        EXPECT_EQ(kind.held(), price) << "one play, one price";
        EXPECT_FALSE(gd()->getOwedPlay().any());
        relaunch();
        EXPECT_EQ(kind.held(), price) << "and nothing more at the next launch";
    }
}

}  // namespace
