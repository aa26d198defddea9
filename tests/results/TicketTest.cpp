// The ticket regeneration while the results scene is open.
#include <gtest/gtest.h>

#include <string>

#include "ResultsWorld.h"
#include "engine/Clock.h"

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
        gd()->setCurrentTicket(c.balance);
        gd()->setLastGetTicketTime(now - c.sinceLastGrant);
        GameOver* scene = enter(Result{});
        advanceFrames(1);
        EXPECT_EQ(gd()->getCurrentTicket(), c.balanceAfter);
        EXPECT_EQ(text(scene, "mUserBg/mTicketBtn/mLabel"), c.shown);
    }
}

TEST_F(TicketTest, WithATicketTheLastGrantFollowsTheClock) {
    launch();
    gd()->setCurrentTicket(2);
    gd()->setLastGetTicketTime(5);
    enter(Result{});
    engine::clock::advanceFixed(30);
    advanceFrames(1);
    EXPECT_EQ(gd()->getLastGetTicketTime(), static_cast<int>(engine::clock::nowSeconds()));
    EXPECT_EQ(gd()->getCurrentTicket(), 2);
}

}  // namespace
