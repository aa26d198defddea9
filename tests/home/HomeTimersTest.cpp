// The home scene's ticket refill, boss cycle and daily challenge period over the wall clock,
// each at its boundaries, and the menu music keeper.
#include "HomeWorld.h"
#include "engine/Label.h"
#include "engine/testing/StoreFaults.h"

using engine::testing::seedStore;

namespace {

// Puts times and counts into the game data, sets the wall clock to a chosen second, runs frames
// and reads back what the home scene's timers made of them. The clock is fixed and does not follow
// the frames, so a boundary can be hit to the second. Offsets count from the fixture's clock and
// not from the previous step, so a test can also go backwards.
class HomeTimersTest : public HomeWorld {
protected:
    // Moves the wall clock to `offset` seconds after the fixture's clock and runs a frame.
    void at(double offset) {
        setNow(offset);
        // The timers act while frames run, so a moved clock has no effect until one has passed.
        advanceFrames(1);
    }
    std::string bossText() const {
        auto* label = dynamic_cast<engine::Label*>(findNode("mBossBg/bossTime"));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(HomeTimersTest, OneTicketAfterTheRefillWaitFromZeroOnly) {
    seedStore([&] {
        gd()->setCurrentTicket(0);
        gd()->setLastGetTicketTime(0);
    });
    openHome();
    EXPECT_EQ(gd()->getLastGetTicketTime(), now()) << "a wait never begun starts now";
    // The whole wait is 3540 s, which is 59 minutes. The bar changes from minutes to seconds below
    // 60 s: at 3480 s exactly 60 s remain and it reads 1m. The ticket needs more than 3540 s, so
    // at 3540 the bar is down to 0s with the count still 0.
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
    // With the ticket spent, the wait counts from the last restart at 13541 s, and the time spent
    // holding a ticket earns no credit: 13541 + 3540 = 17081 pays nothing, 17082 pays one.
    seedStore([&] { gd()->setCurrentTicket(0); });
    at(13541 + 3540);
    EXPECT_EQ(gd()->getCurrentTicket(), 0);
    at(13541 + 3541);
    EXPECT_EQ(gd()->getCurrentTicket(), 1);
}

TEST_F(HomeTimersTest, StoredTicketTimesFarOffPayOnceAndNeverWaitLonger) {
    seedStore([&] {
        gd()->setCurrentTicket(0);
        gd()->setLastGetTicketTime(1);  // long ago
    });
    openHome();
    advanceFrames(10);
    EXPECT_EQ(gd()->getCurrentTicket(), 1);

    seedStore([&] {
        gd()->setCurrentTicket(0);
        // Left alone, this start would mean a wait of 50000 + 3540 s. The next frame pulls it back
        // to the present clock, which leaves the normal 59 minutes.
        gd()->setLastGetTicketTime(now() + 50000);  // clock set back
    });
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
    // The stored time is the end of the whole cycle: 30000 s = 1200 s of open window + 28800 s of
    // cool-down. The flag says separately that the window is open, and it is cleared once the
    // window has run out.
    gd()->setIsBossChallengeOpen(true);
    struct Case {
        int offset;
        int type;
        bool open;
    };
    // Type 3 is the open window, 1 the cool-down and 2 ready to start. Second 1200 still belongs
    // to the window, whereas the cool-down is over at exactly 30000.
    const Case cases[] = {{1199, 3, true}, {1200, 3, true}, {1201, 1, false}, {29999, 1, false}, {30000, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        at(c.offset);
        EXPECT_EQ(gd()->getBossChallengeType(), c.type);
        EXPECT_EQ(gd()->getIsBossChallengeOpen(), c.open);
    }
    // 1135 s lies inside the first 1200 s, but the flag was cleared at 1201 s, so setting the
    // clock back gives no second window.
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
    // The open flag is not set here, so the time counts as a plain cool-down. Without the cut to
    // 28800 s the boss would stay shut for 40000 s.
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
    seedStore([&] {
        gd()->setDailyChallengeStartTime(now());
        gd()->setDailyChallengeCnt(0);
        gd()->setDailyChallengeSongList(1, 1002);
    });
    openHome();
    EXPECT_FALSE(findNode("mDailyChallengeBtn/dailyChallengeRed")->isVisible()) << "no plays left";
    at(86399);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 0);
    at(86400);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 0) << "still the same period";
    EXPECT_EQ(gd()->getDailyChallengeStartTime(), now());
    // A new period needs more than 86400 s. It starts at the clock of the frame that notices it,
    // 86401, and not at the old start plus 86400.
    at(86401);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2);
    EXPECT_EQ(gd()->getDailyChallengeStartTime(), now() + 86401);
    EXPECT_EQ(gd()->getDailyChallengeSongList(1), 0);
    EXPECT_TRUE(findNode("mDailyChallengeBtn/dailyChallengeRed")->isVisible());
}

TEST_F(HomeTimersTest, ClockSetBackMovesTheDailyStartAndKeepsThePlaysLeft) {
    seedStore([&] {
        gd()->setDailyChallengeStartTime(now() + 5000);
        gd()->setDailyChallengeCnt(1);
    });
    openHome();
    EXPECT_EQ(gd()->getDailyChallengeStartTime(), now());
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 1);
    // Used up, then the clock goes back again: no fresh plays.
    seedStore([&] { gd()->setDailyChallengeCnt(0); });
    at(-3600);
    EXPECT_EQ(gd()->getDailyChallengeStartTime(), now() - 3600);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 0);
    at(-3600 + 86401);
    EXPECT_EQ(gd()->getDailyChallengeCnt(), 2);
}

// The timers' saves are the game's own: while another connection holds the store no frame
// waits for it, so the frame rate holds, and while the store refuses them (held, or full) they
// try again less and less often, with one log line and one message a run of refusals, where
// every frame wrote, failed, rolled back and read back before. Then what they held is saved.
TEST_F(HomeTimersTest, ABusyOrFullStoreNeitherHoldsUpNorFloodsTheTimers) {
    using engine::testing::StoreFaults;
    enum Save { TicketHeld, RefillDue, DailyPeriodEnded };
    const struct {
        const char* name;
        bool held;  // else full
        Save save;
        const char* logged;
    } cases[] = {
        {"held, a ticket held (the wait is saved every second)", true, TicketHeld, "the ticket refill"},
        {"full, a ticket held", false, TicketHeld, "the ticket refill"},
        {"full, a refill falls due", false, RefillDue, "the ticket refill"},
        {"held, the daily period ends", true, DailyPeriodEnded, "the daily challenge period"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setNow(0);
        GameData::resetForTests();
        // Falls due at the first second below: the refill, or the period's end.
        seedStore([&] {
            gd()->setCurrentTicket(c.save == TicketHeld ? 1 : 0);
            // A timer the case is not about starts its wait now, so it falls due long after the 36
            // s below and the tries counted belong to one timer.
            gd()->setLastGetTicketTime(c.save == RefillDue ? now() - GameData::kTicketRefillSeconds : now());
            gd()->setDailyChallengeStartTime(c.save == DailyPeriodEnded ? now() - HomeScene::kDailyPeriodSeconds : now());
            gd()->setDailyChallengeCnt(0);
        });
        StoreFaults::setBusySleep([](int) {});
        openHome();
        int readBacks = 0;
        // A refused save rolls the store back and posts this notification, so the count equals the
        // failed tries. Observing after openHome() leaves out whatever happened while the scene
        // opened.
        engine::NotificationCenter::getInstance()->addObserver(
            runningScene(), [&readBacks](engine::Ref*) { ++readBacks; }, GameData::kStoreRolledBackNotification,
            nullptr);
        const int64_t waited = store()->getBusyWaitMilliseconds();
        const int told = gd()->getSaveFailedCount();
        clearLog();
        if (c.held) {
            ASSERT_TRUE(StoreFaults::holdFromAnotherConnection(true));
        } else {
            StoreFaults::failCommits(store()->getCommitCount(), -1);
        }
        for (int second = 1; second <= 20; ++second) {
            setNow(second);
            advanceFrames(60);
        }
        EXPECT_EQ(store()->getBusyWaitMilliseconds(), waited) << "a frame waited for the store";
        // Tried at 1 s, then 2, 4 and 8 s later.
        EXPECT_EQ(readBacks, 4);
        int errors = 0;
        for (const auto& line : logLines()) errors += line.level == engine::log::Level::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(logContains(std::string(c.logged) + " was not saved"));
        EXPECT_EQ(gd()->getSaveFailedCount(), told + 1);
        EXPECT_EQ(gd()->getCurrentTicket(), c.save == TicketHeld ? 1 : 0);
        EXPECT_EQ(gd()->getDailyChallengeCnt(), 0);

        if (c.held) {
            ASSERT_TRUE(StoreFaults::holdFromAnotherConnection(false));
        } else {
            StoreFaults::failCommits(-1);
        }
        // The waits go on doubling: after the tries at 1, 3, 7 and 15 s the next falls at 15 + 16
        // = 31 s. The store is free again from 21 s, yet the save lands at 31 s, which the checks
        // below expect.
        for (int second = 21; second <= 36; ++second) {
            setNow(second);
            advanceFrames(60);
        }
        EXPECT_TRUE(logContains(std::string(c.logged) + " is saved again"));
        // The callback refers to this pass's readBacks, so it has to go before that variable does.
        engine::NotificationCenter::getInstance()->removeAllObservers(runningScene());
        store()->reopen();
        if (c.save == DailyPeriodEnded) {
            EXPECT_EQ(gd()->getDailyChallengeCnt(), 2);
            EXPECT_EQ(gd()->getDailyChallengeStartTime(), now() + 31);
        } else {
            EXPECT_EQ(gd()->getCurrentTicket(), 1);
            // A held ticket moves the start of the wait forward with the clock, so after the save
            // at 31 s the start may be later still.
            EXPECT_GE(gd()->getLastGetTicketTime(), now() + 31);
        }
    }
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
    // Longer than the 2.1 s that suffice for a restart below, so the unchanged count shows that
    // the keeper had its turn and left the music alone.
    advanceSeconds(4.0f);
    EXPECT_EQ(menuPlays(), first) << "music is recorded as playing";

    gd()->setCurShiTingId(1);
    gd()->setCurShiTingId(-1);  // a preview ended, no music recorded
    advanceSeconds(2.1f);
    EXPECT_EQ(menuPlays(), first + 1);
}

}  // namespace
