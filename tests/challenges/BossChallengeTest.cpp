// The boss challenge's rules: the cycle on the wall clock, the start and its roster, the bots'
// growth, the ranking order and the diamonds of a place.
#include <climits>
#include <random>
#include <cctype>

#include "BossWorld.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "engine/testing/StoreFaults.h"
#include "state/models/ChallengeBotModel.h"

using engine::testing::seedStore;

namespace {

using BC = BossChallenge;

// Adds nothing to the fixture: the tests write stored values, call BossChallenge directly and read
// the store back, without opening the page.
class BossChallengeTest : public BossWorld {};

TEST_F(BossChallengeTest, CycleAtItsBoundaries) {
    struct Case {
        const char* name;
        std::int64_t endFromNow;  // T - now; 0 stores T = 0
        bool open;
        int state;
        bool openAfter;
        // The end time that applyCycle leaves behind, again relative to now. It differs from
        // endFromNow just in the two rows where the cool-down is capped.
        std::int64_t endAfterFromNow;
    };
    // A start stores its end 30000 s ahead: 1200 s of window, then 28800 s of cool-down. Time
    // since the start is therefore 30000 minus what is left. With 28800 s left the window is 1200
    // s old and still runs; with 28799 s left it closes. A clock set back can make the age
    // negative (30500 left gives -500), which still counts as running.
    const Case cases[] = {
        {"never started", 0, false, BC::kAvailable, false, 0},
        {"window, 1200 s in", 30000 - 1200, true, BC::kRunning, true, 30000 - 1200},
        {"window, 1201 s in: closes", 30000 - 1201, true, BC::kCoolDown, false, 30000 - 1201},
        {"window ran out past T: closes, nothing to cool", -10, true, BC::kAvailable, false, -10},
        {"clock set back into the window's past", 30000 + 500, true, BC::kRunning, true, 30000 + 500},
        {"cool-down, 1 s left", 1, false, BC::kCoolDown, false, 1},
        {"cool-down far ahead (clock set back)", 1000000, false, BC::kCoolDown, false, 28800},
        {"cool-down over", -1, false, BC::kAvailable, false, -1},
        {"cool-down, 8 h exactly", 28800, false, BC::kCoolDown, false, 28800},
        {"cool-down too long: capped", 28801, false, BC::kCoolDown, false, 28800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gd()->setBossChallengeLastTime(c.endFromNow == 0 ? 0 : static_cast<int>(now() + c.endFromNow));
        gd()->setIsBossChallengeOpen(c.open);
        // Asked before applyCycle, so it has to reach the same state from the values as stored,
        // before the type, the open flag and a capped end time are written.
        EXPECT_EQ(BC::cycleState(now()), c.state);
        EXPECT_EQ(BC::applyCycle(now()), c.state);
        EXPECT_EQ(gd()->getBossChallengeType(), c.state);
        EXPECT_EQ(gd()->getIsBossChallengeOpen(), c.openAfter);
        // With a stored end of 0 there is no distance from now to compare.
        if (c.endFromNow != 0) {
            EXPECT_EQ(gd()->getBossChallengeLastTime() - now(), c.endAfterFromNow);
        }
    }
    // The table can't express an end equal to now, because its 0 stands for a stored 0. The
    // cool-down is over at the end second itself, not one second later.
    gd()->setBossChallengeLastTime(static_cast<int>(now()));
    gd()->setIsBossChallengeOpen(false);
    EXPECT_EQ(BC::cycleState(now()), BC::kAvailable) << "now = T";
}

TEST_F(BossChallengeTest, CycleHoldsAcrossARestartAndAClockSetBack) {
    startAgo(1, 0);
    const int end = gd()->getBossChallengeLastTime();
    // This leaves 28799 s, which is under the cap, so closing the window must keep the stored end
    // as it was.
    moveClock(1201);
    launch("basic");
    EXPECT_EQ(BC::applyCycle(now()), BC::kCoolDown);
    EXPECT_FALSE(gd()->getIsBossChallengeOpen());
    EXPECT_EQ(gd()->getBossChallengeLastTime(), end);

    // The clock goes back a day: the cool-down shrinks to at most 8 hours from now.
    engine::clock::setFixed(static_cast<double>(now() - 86400));
    // Seen from the earlier clock the end is 28799 + 86400 = 115199 s away, far over the cap, so
    // applyCycle has to rewrite it.
    launch("basic");
    EXPECT_EQ(BC::applyCycle(now()), BC::kCoolDown);
    EXPECT_EQ(gd()->getBossChallengeLastTime(), now() + BC::kCooldownCapSeconds);
    // Waiting exactly the cap brings now up to the stored end, which already counts as available.
    moveClock(BC::kCooldownCapSeconds);
    EXPECT_EQ(BC::applyCycle(now()), BC::kAvailable);
}

TEST_F(BossChallengeTest, StoredTimesThatNoStartGives) {
    gd()->setBossChallengeLastTime(-5);
    gd()->setIsBossChallengeOpen(true);
    EXPECT_TRUE(BC::isCycleTimeOdd(now()));
    EXPECT_EQ(BC::applyCycle(now()), BC::kAvailable) << "a window before 1970 is long over";
    EXPECT_FALSE(gd()->getIsBossChallengeOpen());
    // A start puts the end at most 30000 s ahead. At 90000 s the window would open 60000 s from
    // now, so the time is reported as odd and the bots must not grow yet.
    gd()->setBossChallengeLastTime(static_cast<int>(now() + 90000));
    gd()->setIsBossChallengeOpen(true);
    EXPECT_TRUE(BC::isCycleTimeOdd(now()));
    std::vector<BC::RankEntry> list = BC::buildRankList(1, 0);
    bool logged = false;
    EXPECT_FALSE(BC::growBots(list, now(), logged)) << "no growth before the window opens";
}

TEST_F(BossChallengeTest, StartDrawsTheRosterAndResetsThePlayer) {
    // Leftovers of an earlier challenge in the bot slots and the player's fields: the zeros
    // checked below can then come only from the start itself.
    for (int k = 0; k < 4; ++k) {
        gd()->setChallengeBotScore(k, 999);
        gd()->setChallengeBotAddScoreCnt(k, 2);
    }
    seedStore([&] {
        gd()->setMyChallengeScore(5);
        gd()->setMyLastChallengeScore(5);
        gd()->setMyChallengeGrade(3);
        gd()->setMyChallengeHasGetReward(true);
    });
    const std::int64_t start = now();
    ASSERT_TRUE(BC::startChallenge(1, start));

    EXPECT_EQ(gd()->getMyChallengeBossType(), 1);
    // The stored time is the end of the cool-down, not of the window: 1200 + 28800 s after the
    // start.
    EXPECT_EQ(gd()->getBossChallengeLastTime(), start + 30000);
    EXPECT_TRUE(gd()->getIsBossChallengeOpen());
    EXPECT_EQ(gd()->getMyChallengeScore(), 0);
    EXPECT_EQ(gd()->getMyLastChallengeScore(), 0);
    EXPECT_EQ(gd()->getMyChallengeCnt(), 1);
    EXPECT_EQ(gd()->getMyChallengeGrade(), 0);
    EXPECT_FALSE(gd()->getMyChallengeHasGetReward());
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(gd()->getChallengeBotScore(k), 0);
        EXPECT_EQ(gd()->getChallengeBotAddScoreCnt(k), 0);
        // A pool name, then four or five digits.
        const std::string botName = gd()->getChallengeBotName(k);
        // Splits the name at its first character that is no letter. This works as long as the
        // pool's names are made of letters alone; a space or digit in one would end up in the
        // digits part and fail the checks below.
        size_t letters = 0;
        while (letters < botName.size() && std::isalpha(static_cast<unsigned char>(botName[letters]))) ++letters;
        const std::string digits = botName.substr(letters);
        EXPECT_TRUE(digits.size() == 4 || digits.size() == 5) << botName;
        for (char ch : digits) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << botName;
        bool inPool = false;
        // Compares the whole letter part, so a name that merely begins like a pool name does not
        // pass.
        for (int i = 0; i < BC::kNamePoolSize; ++i) inPool |= botName.substr(0, letters) == BC::poolName(i);
        EXPECT_TRUE(inPool) << botName;
        // rfind with position 0 can match only at the start of the string, which makes this a
        // prefix test.
        EXPECT_EQ(gd()->getChallengeBotBanner(k).rfind("banner/b", 0), 0u);
        EXPECT_EQ(gd()->getChallengeBotPicture(k).rfind("picture/p", 0), 0u);
    }
    // Comparing with a list of one also checks that the event was sent once.
    EXPECT_EQ(analytics("trackEventThinking_String"), std::vector<std::string>{"start_nightmare|character|dragon"});

    // A fresh list: the bots in slot order above the player.
    const BC::RankList list = BC::buildRankList(4, 0);
    ASSERT_EQ(list.size(), 5u);
    // Every score is 0 here, so this order comes from the order of insertion and not from the
    // scores.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(list[k].id, std::to_string(k));
    EXPECT_EQ(list[4].id, "my");
}

TEST_F(BossChallengeTest, StartRefusesAnUnknownBossOrOneWithoutItsSong) {
    EXPECT_FALSE(BC::startChallenge(3, now()));
    launch("odd");  // no special song for boss 2
    EXPECT_FALSE(BC::startChallenge(2, now()));
    // The refusals leave no trace in the store: the end time and the boss are still 0, as before
    // any start.
    EXPECT_EQ(gd()->getBossChallengeLastTime(), 0);
    EXPECT_EQ(gd()->getMyChallengeBossType(), 0);
    EXPECT_EQ(logCount("boss 2 has no special song"), 1);
}

// A start the store refuses (a full disk) leaves the running challenge as stored, its bots
// with it: the list holds the stored boss's bots, not the refused one's.
TEST_F(BossChallengeTest, ARefusedStartLeavesTheStoredChallengeAndItsBots) {
    startAgo(1, 0);
    // The name carries digits drawn at the start, so a roster drawn again would show as a
    // different name.
    const std::string firstBot = gd()->getChallengeBotName(0);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The argument is the number of the first commit to refuse. Passing the current count makes
    // the very next one fail, which is the commit of the start below.
    engine::testing::StoreFaults::failCommits(store->getCommitCount());
    EXPECT_FALSE(BC::startChallenge(2, now()));
    EXPECT_EQ(gd()->getMyChallengeBossType(), 1);
    EXPECT_EQ(gd()->getChallengeBotName(0), firstBot);
    EXPECT_EQ(gd()->getChallengeTypeBotCount(), 4);
    // The bot models in memory have to match the store too, so the lookup is checked for boss 1 as
    // well as the stored boss number.
    ASSERT_NE(gd()->getChallengeTypeBotModelById(1), nullptr);
    EXPECT_EQ(gd()->getChallengeTypeBotModelById(1)->getChallengeBotType(), 1);
}

TEST_F(BossChallengeTest, RaiseScoreInWholeNumbers) {
    struct Case {
        // Bounds in percent of max. The upper one is left out of the draw, so neighbours such as
        // 37 and 38 leave a single possible value and the result can be checked without a seed.
        int s0, s1, max, score;
    };
    // The maximum is divided by 100 before the percentage is applied. In the last row 90 x
    // 20000000 = 1800000000 still fits an int, while 90 x 2000000000 would not.
    const Case cases[] = {
        {37, 38, 5000, 1800},     // 0.37 x 50 = 18.5, truncated, x 100
        {53, 54, 10000, 5300},    // single-precision would give 5200
        {10, 10, 5000, 500},      // equal bounds: the bound
        {40, 41, 0, 0},           // no maximum
        {90, 91, 2000000000, 1800000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s0);
        EXPECT_EQ(BC::raiseScore(c.s0, c.s1, c.max), c.score);
    }
}

// Bots of boss 1 on the fixture: A (37 % / 60 % of 5000, phases 100..200 and 300..400), B with
// equal bounds, C with later windows, D whose raises come to 0. The maximum is A's.
TEST_F(BossChallengeTest, GrowthByPhase) {
    struct Case {
        const char* name;
        std::int64_t elapsed;
        int counterBefore, scoreBefore;
        int scoreA, counterA;
    };
    // Both ends of a phase are exclusive: at exactly 100 or 200 s there is neither a draw nor an
    // overdue raise, so these rows need no seed. From 201 s the raise is certain. At 401 s a bot
    // with counter 0 gets both raises in one pass, ending at 60 % of 5000 = 3000. A raise below
    // the current score still moves the counter.
    const Case cases[] = {
        {"before phase 1", 100, 0, 0, 0, 0},
        {"at the end of phase 1", 200, 0, 0, 0, 0},
        {"overdue phase 1", 201, 0, 0, 1800, 1},
        {"first seen after phase 2", 401, 0, 0, 3000, 2},
        {"phase 2 only once", 401, 2, 3000, 3000, 2},
        {"a lower raise keeps the score", 201, 0, 2500, 2500, 1},
        {"after the window", 1201, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAgo(1, c.elapsed);
        gd()->setChallengeBotAddScoreCnt(0, c.counterBefore);
        gd()->setChallengeBotScore(0, c.scoreBefore);
        BC::RankList list = BC::buildRankList(4, 0);
        bool logged = false;
        const bool changed = BC::growBots(list, now(), logged);
        EXPECT_EQ(gd()->getChallengeBotScore(0), c.scoreA);
        EXPECT_EQ(gd()->getChallengeBotAddScoreCnt(0), c.counterA);
        // The pass has to update the list it was given along with the store. The entry is looked
        // up by id, since its position depends on the scores.
        EXPECT_EQ(list[BC::positionOf(list, "0")].score, c.scoreA);
        if (c.elapsed == 401) {
            EXPECT_EQ(gd()->getChallengeBotScore(1), 1000) << "equal bounds, both phases";
            EXPECT_EQ(gd()->getChallengeBotAddScoreCnt(3), 2) << "a raise to 0 still counts";
            EXPECT_EQ(gd()->getChallengeBotScore(3), 0);
            EXPECT_EQ(gd()->getChallengeBotAddScoreCnt(2), 0) << "C's windows are later";
            // Holds even in the row where A has had both raises, because B still grows in that
            // pass.
            EXPECT_TRUE(changed);
        }
        if (c.elapsed == 1201 || c.elapsed <= 200) {
            EXPECT_FALSE(changed);
        }
    }
}

TEST_F(BossChallengeTest, InsideAPhaseOneDrawInTwoDecides) {
    // A's phase 1 runs from 100 to 200 s; at 150 s each pass draws for each fresh bot.
    startAgo(1, 150);
    const std::uint32_t seed = 7;
    // Seeded after the start, which draws names itself. From here to growBots nothing else may
    // draw, or the mirror falls out of step.
    engine::random::seed(seed);
    std::mt19937 mirror(seed);
    BC::RankList list = BC::buildRankList(4, 0);
    bool logged = false;
    BC::growBots(list, now(), logged);
    // Bots A, B and D are inside phase 1 (C is not): a chance draw, then on success a raise.
    const int slots[] = {0, 1, 3};
    const int expected[] = {1800, 500, 0};
    for (int i = 0; i < 3; ++i) {
        // Success is a remainder of 0 to 49, so a draw of 1249 succeeds and 1250 fails.
        const bool success = (mirror() & 0x7fffffffu) % 100 <= 49;
        // B's equal bounds and D's raise to 0 use up a draw as well. Skipping it for them would
        // shift the results of the bots that follow.
        if (success) mirror();  // the raise's draw
        EXPECT_EQ(gd()->getChallengeBotAddScoreCnt(slots[i]), success ? 1 : 0) << slots[i];
        EXPECT_EQ(gd()->getChallengeBotScore(slots[i]), success ? expected[i] : 0) << slots[i];
    }
}

TEST_F(BossChallengeTest, BrokenRowsAndMissingSlots) {
    launch("odd");
    startAgo(1, 401);
    BC::RankList list = BC::buildRankList(4, 0);
    bool logged = false;
    // Returns false although slot 1 has just grown: a pass cut short does not report a change.
    EXPECT_FALSE(BC::growBots(list, now(), logged)) << "slot 2 has no bot: the pass ends unrefreshed";
    EXPECT_EQ(gd()->getChallengeBotAddScoreCnt(0), 0) << "a score that is no number: no growth";
    EXPECT_EQ(gd()->getChallengeBotAddScoreCnt(1), 1) << "a one-part phase 2 time: phase 1 only";
    EXPECT_EQ(gd()->getChallengeBotAddScoreCnt(3), 0) << "after the missing slot";
    EXPECT_TRUE(logged);
    // The flag set by the first pass is handed in again and keeps the second from logging the same
    // broken row, so the count stays at 1.
    BC::growBots(list, now(), logged);
    EXPECT_EQ(logCount("has a broken first phase"), 1);
}

TEST_F(BossChallengeTest, RankingOrderIsStableDescending) {
    BC::RankList list = {{"0", 10}, {"1", 30}, {"2", 30}, {"my", 30}, {"3", 40}};
    BC::doSort(list);
    const std::vector<std::string> ids = {"3", "1", "2", "my", "0"};
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(list[i].id, ids[i]) << i;
    // A later sort keeps that list's order among equals.
    list[4].score = 30;
    // Bot 0 now ties with three others but stays last. Equal scores keep the order of the list
    // being sorted, not that of the slots.
    BC::doSort(list);
    EXPECT_EQ(list[4].id, "0");
    EXPECT_EQ(BC::positionOf(list, "my"), 3);
    EXPECT_EQ(BC::positionOf(list, "9"), -1);
}

TEST_F(BossChallengeTest, DiamondsByPlace) {
    // Pairs of place and diamonds. Places that share an amount are checked at both ends: 4 and 5,
    // 6 and 10, 11 and 15. Place 21 shows that 16's amount goes on.
    const int places[][2] = {{1, 200}, {2, 150}, {3, 100}, {4, 80}, {5, 80}, {6, 50},
                             {10, 50}, {11, 30}, {15, 30}, {16, 10}, {21, 10}};
    for (const auto& p : places) EXPECT_EQ(BC::diamondsForPlace(p[0]), p[1]) << p[0];
}

}  // namespace
