// The home scene's ticket refill, boss cycle and daily challenge period over the wall clock,
// each at its boundaries, and the menu music keeper.
#include "HomeWorld.h"
#include "engine/Label.h"

namespace {

class HomeTimersTest : public HomeWorld {
protected:
    // Moves the wall clock to `offset` seconds after the fixture's clock and runs a frame.
    void at(double offset) {
        setNow(offset);
        advanceFrames(1);
    }
    std::string bossText() const {
        auto* label = dynamic_cast<engine::Label*>(findNode("mBossBg/bossTime"));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(HomeTimersTest, OneTicketAfterTheRefillWaitFromZeroOnly) {
    gd()->setCurrentTicket(0);
    gd()->setLastGetTicketTime(0);
    openHome();
    EXPECT_EQ(gd()->getLastGetTicketTime(), now()) << "a wait never begun starts now";
    EXPECT_EQ(barText("mTicketBtn"), "59m");

    at(3480);
    EXPECT_EQ(barText("mTicketBtn"), "1m");
    at(3539);
    EXPECT_EQ(barText("mTicketBtn"), "1s");
    at(3540);
    EXPECT_EQ(barText("mTicketBtn"), "0s");
    EXPECT_EQ(gd()->getCurrentTicket(), 0);
    at(3541);
    EXPECT_EQ(gd()->getCurrentTicket(), 1);
    EXPECT_EQ(barText("mTicketBtn"), "1");
    // Holding a ticket restarts the wait every frame and earns nothing more.
    at(3541 + 10000);
    EXPECT_EQ(gd()->getCurrentTicket(), 1);
    EXPECT_EQ(gd()->getLastGetTicketTime(), now() + 13541);
    gd()->setCurrentTicket(0);
    at(13541 + 3540);
    EXPECT_EQ(gd()->getCurrentTicket(), 0);
    at(13541 + 3541);
    EXPECT_EQ(gd()->getCurrentTicket(), 1);
}

TEST_F(HomeTimersTest, StoredTicketTimesFarOffPayOnceAndNeverWaitLonger) {
    gd()->setCurrentTicket(0);
    gd()->setLastGetTicketTime(1);  // long ago
    openHome();
    advanceFrames(10);
    EXPECT_EQ(gd()->getCurrentTicket(), 1);

    gd()->setCurrentTicket(0);
    gd()->setLastGetTicketTime(now() + 50000);  // clock set back
    at(0);
    EXPECT_EQ(gd()->getLastGetTicketTime(), now());
    EXPECT_EQ(barText("mTicketBtn"), "59m");
    EXPECT_EQ(gd()->getCurrentTicket(), 0);
    EXPECT_TRUE(logContains("ticket wait began in the future"));
}

TEST_F(HomeTimersTest, BossCycleAtEachBoundary) {
    openHome();
    EXPECT_EQ(bossText(), "Nightmare") << "never started";
    EXPECT_TRUE(findNode("mBossBg/bossRed")->isVisible());
    EXPECT_TRUE(findNode("mBossBg/mCrazyPatternSp")->isVisible());
    EXPECT_EQ(gd()->getBossChallengeType(), 2);

    // Started at the fixture's clock.
    gd()->setBossChallengeLastTime(now() + 30000);
    gd()->setIsBossChallengeOpen(true);
    struct Case {
        int offset;
        int type;
        bool open;
    };
    const Case cases[] = {{1199, 3, true}, {1200, 3, true}, {1201, 1, false}, {29999, 1, false}, {30000, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        at(c.offset);
        EXPECT_EQ(gd()->getBossChallengeType(), c.type);
        EXPECT_EQ(gd()->getIsBossChallengeOpen(), c.open);
    }
    at(1200 - 65);
    EXPECT_EQ(gd()->getBossChallengeType(), 1) << "a closed window does not reopen";
    EXPECT_FALSE(findNode("mBossBg/bossRed")->isVisible());
    EXPECT_FALSE(findNode("mBossBg/mCrazyPatternSp")->isVisible());
}

TEST_F(HomeTimersTest, RunningWindowShowsItsTimeLeft) {
    gd()->setBossChallengeLastTime(now() + 30000);
    gd()->setIsBossChallengeOpen(true);
    openHome();
    at(1140);
    EXPECT_EQ(bossText(), gd()->setTimeString(2, now() + 1200, now() + 1140));
    EXPECT_FALSE(findNode("mBossBg/bossRed")->isVisible());
}

TEST_F(HomeTimersTest, CoolDownFarAheadIsPulledInToEightHours) {
    gd()->setBossChallengeLastTime(now() + 40000);
    openHome();
    EXPECT_EQ(gd()->getBossChallengeLastTime(), now() + 28800);
    EXPECT_EQ(gd()->getBossChallengeType(), 1);
    at(28799);
    EXPECT_EQ(gd()->getBossChallengeType(), 1);
    at(28800);
    EXPECT_EQ(gd()->getBossChallengeType(), 2);
    EXPECT_EQ(bossText(), "Nightmare");
}

TEST_F(HomeTimersTest, DailyPeriodAtEachBoundary) {
    gd()->setDailyChallengeStartTime(now());
    gd()->setDailyChallengeCnt(0);
    gd()->setDailyChallengeSongList(1, 1002);
    openHome();
    EXPECT_FALSE(findNode("mDailyChallengeBtn/dailyChallengeRed")->isVisible()) << "no plays left";
    at(86399);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 0);
    at(86400);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 0) << "still the same period";
    EXPECT_EQ(gd()->getDailyChallengeStartTime(), now());
    at(86401);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2);
    EXPECT_EQ(gd()->getDailyChallengeStartTime(), now() + 86401);
    EXPECT_EQ(gd()->getDailyChallengeSongList(1), 0);
    EXPECT_TRUE(findNode("mDailyChallengeBtn/dailyChallengeRed")->isVisible());
}

TEST_F(HomeTimersTest, ClockSetBackMovesTheDailyStartAndKeepsThePlaysLeft) {
    gd()->setDailyChallengeStartTime(now() + 5000);
    gd()->setDailyChallengeCnt(1);
    openHome();
    EXPECT_EQ(gd()->getDailyChallengeStartTime(), now());
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 1);
    // Used up, then the clock goes back again: no fresh plays.
    gd()->setDailyChallengeCnt(0);
    at(-3600);
    EXPECT_EQ(gd()->getDailyChallengeStartTime(), now() - 3600);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 0);
    at(-3600 + 86401);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2);
}

TEST_F(HomeTimersTest, MusicKeeperRestartsTheMenuMusicOnlyWhenNothingPlays) {
    openHome();
    auto menuPlays = [this]() {
        int count = 0;
        for (const auto& call : audioLog()) {
            if (call.op == "playBackgroundMusic" && !call.args.empty() && call.args[0] == "Sound/menu.mp3") ++count;
        }
        return count;
    };
    const int first = menuPlays();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(gd()->getBgmNum(), 1);
    advanceSeconds(4.0f);
    EXPECT_EQ(menuPlays(), first) << "music is recorded as playing";

    gd()->setCurShiTingId(1);
    gd()->setCurShiTingId(-1);  // a preview ended, no music recorded
    advanceSeconds(2.1f);
    EXPECT_EQ(menuPlays(), first + 1);
}

}  // namespace
