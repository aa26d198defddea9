// The ticket regeneration while the results scene is open.
#include <gtest/gtest.h>

#include <string>

#include "ResultsWorld.h"
#include "engine/Clock.h"
#include "engine/NotificationCenter.h"
#include "engine/testing/StoreFaults.h"

using engine::testing::seedStore;

namespace {

class TicketTest : public ResultsWorld {};

TEST_F(TicketTest, OneTicketAfterThePeriodAndACountdownBefore) {
    const struct {
        int balance;
        int sinceLastGrant;
        int balanceAfter;
        const char* shown;
    } cases[] = {
        {0, 3539, 0, "1s"},   {0, 3540, 0, "0s"}, {0, 3541, 1, "1"},   {0, 0, 0, "59m"},
        {0, 3480, 0, "1m"},   {0, 3481, 0, "59s"}, {-2, 3541, -1, "-1"}, {-2, 10, -2, "-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sinceLastGrant);
        wipeStore();
        launch();
        const int now = static_cast<int>(engine::clock::nowSeconds());
        seedStore([&] {
            gd()->setCurrentTicket(c.balance);
            gd()->setLastGetTicketTime(now - c.sinceLastGrant);
        });
        GameOver* scene = enter(Result{});
        advanceFrames(1);
        EXPECT_EQ(gd()->getCurrentTicket(), c.balanceAfter);
        EXPECT_EQ(text(scene, "mUserBg/mTicketBtn/mLabel"), c.shown);
    }
}

TEST_F(TicketTest, WithATicketTheLastGrantFollowsTheClock) {
    launch();
    seedStore([&] {
        gd()->setCurrentTicket(2);
        gd()->setLastGetTicketTime(5);
    });
    enter(Result{});
    engine::clock::advanceFixed(30);
    advanceFrames(1);
    EXPECT_EQ(gd()->getLastGetTicketTime(), static_cast<int>(engine::clock::nowSeconds()));
    EXPECT_EQ(gd()->getCurrentTicket(), 2);
}

// The results page's check is a save the game makes on its own: a store another connection
// holds costs its frames no wait, and a refusal (held, or a full disk) is tried again after 2,
// 4, 8 s ..., said once in the log and once to the player, where every frame retried before.
TEST_F(TicketTest, ABusyOrFullStoreNeitherHoldsUpNorFloodsTheRefill) {
    using engine::testing::StoreFaults;
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "held by another connection" : "full");
        wipeStore();
        launch();
        const int now = static_cast<int>(engine::clock::nowSeconds());
        seedStore([&] {
            gd()->setCurrentTicket(0);
            gd()->setLastGetTicketTime(now - 4000);
        });
        // The rating prompt stays away: the mark it stores once is not the ticket check's.
        gd()->setEvaluation(true);
        StoreFaults::setBusySleep([](int) {});
        GameOver* scene = enter(Result{});
        const int told = gd()->getSaveFailedCount();
        clearLog();
        if (held) {
            ASSERT_TRUE(StoreFaults::holdFromAnotherConnection(true));
        } else {
            StoreFaults::failCommits(store()->getCommitCount(), -1);
        }
        advanceSeconds(20.0f);
        EXPECT_EQ(store()->getBusyWaitMilliseconds(), 0) << "a frame waited for the store";
        int errors = 0;
        for (const auto& line : logLines()) errors += line.level == engine::log::Level::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(gd()->getSaveFailedCount(), told + 1);
        EXPECT_EQ(gd()->getCurrentTicket(), 0);

        if (held) {
            ASSERT_TRUE(StoreFaults::holdFromAnotherConnection(false));
        } else {
            StoreFaults::failCommits(-1);
        }
        advanceSeconds(16.0f);
        EXPECT_EQ(text(scene, "mUserBg/mTicketBtn/mLabel"), "1");
        store()->reopen();
        EXPECT_EQ(gd()->getCurrentTicket(), 1);
    }
}

// The results page spends no ticket of its own: a ticket is spent only by the flow that starts
// its play, in the transaction that stores what the play owes.
TEST_F(TicketTest, ATicketFlyInAskedOfThePageSpendsNothing) {
    launch();
    seedStore([&] { gd()->setCurrentTicket(2); });
    enter(Result{});
    advanceFrames(1);
    engine::NotificationCenter::getInstance()->postNotification("refreshTicketFly");
    advanceSeconds(2.0f);
    EXPECT_EQ(gd()->getCurrentTicket(), 2);
}

}  // namespace
