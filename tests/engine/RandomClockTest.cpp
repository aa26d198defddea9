/*
 * Checks the random generator, the clock and the device language, which all keep process-wide
 * state. The tests rely on the world starting the generator from seed 1 and fixing the clock, and
 * the expected draws hold only if nothing else draws first. Adding a draw before a pinned value
 * therefore changes that value.
 */
#include <cstdint>
#include <set>
#include <vector>

#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

class RandomClockTest : public engine::testing::World {};

TEST_F(RandomClockTest, DrawsAreStableForASeed) {
    // Pinned values of our own mapping over std::mt19937 seeded with 1 (the world's seed),
    // checked against an independent implementation of the generator.
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(random::range(0, 99));
    EXPECT_EQ(draws, (std::vector<int>{45, 39, 24, 68, 63}));
    // Seeding again restarts the sequence, so the same five numbers must come back.
    random::seed(1);
    std::vector<int> again;
    for (int i = 0; i < 5; ++i) again.push_back(random::range(0, 99));
    EXPECT_EQ(again, draws);
    random::seed(7);
    EXPECT_EQ(random::range(0, 2147483647), 327741615);
}

TEST_F(RandomClockTest, RejectedRawValuesAreDrawnAgain) {
    // span 3 * 2^30: raw values from 3 * 2^30 up are rejected. Seed 1's raw outputs are
    // 1791095845, 4282876139 (rejected), 3093770124, 4005303368.
    const int lo = INT32_MIN;
    // The span does not divide 2^32, so folding the upper raw values back would favour part of the
    // range; they are rejected instead.
    const int hi = 1073741823;  // lo + 3 * 2^30 - 1
    EXPECT_EQ(random::range(lo, hi), -356387803);   // lo + 1791095845
    EXPECT_EQ(random::range(lo, hi), 946286476);    // lo + 3093770124
    // The fourth raw output, 4005303368, leaves 68 when divided by 100. This shows that the
    // rejected value used up exactly one output.
    EXPECT_EQ(random::range(0, 99), 68);
}

TEST_F(RandomClockTest, RangeIsInclusiveAndUnitStaysBelowOne) {
    std::set<int> seen;
    // With the seed fixed the outcome is the same on each run, and 2000 draws are ample for all
    // five values to appear.
    for (int i = 0; i < 2000; ++i) {
        const int v = random::range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
        const float u = random::unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random::range(3, 3), 3);
    // Reversed bounds are accepted and still give a value between them.
    const int swapped = random::range(10, 5);
    EXPECT_TRUE(swapped >= 5 && swapped <= 10);
    // The span is 2^32, one more than a 32-bit unsigned integer holds. Any int is a valid result,
    // so there is nothing to compare.
    random::range(INT32_MIN, INT32_MAX);  // the full span must not overflow
}

TEST_F(RandomClockTest, FixedClock) {
    EXPECT_EQ(clock::nowSeconds(), 1772366400);
    clock::advanceFixed(1.5);
    EXPECT_DOUBLE_EQ(clock::now(), 1772366401.5);
}

TEST_F(RandomClockTest, LocalTimeBreakdown) {
    struct Case {
        std::int64_t epoch;
        int zone;
        int year, month, mday, yday, wday, hour, minute, second;
    };
    // Years count from 1900 and months, days of the year and weekdays from 0, with Sunday as 0. So
    // 2026-03-01 is year 126, month 2, and day 59 after 31 + 28 days.
    const Case cases[] = {
        {0, 0, 70, 0, 1, 0, 4, 0, 0, 0},                     // 1970-01-01 Thursday
        {1772366400, 0, 126, 2, 1, 59, 0, 12, 0, 0},         // 2026-03-01 Sunday noon
        {951782400, 0, 100, 1, 29, 59, 2, 0, 0, 0},          // 2000-02-29 leap day, Tuesday
        {1709208000, 8 * 3600, 124, 1, 29, 59, 4, 20, 0, 0}, // 2024-02-29 12:00 UTC at +8
        {1735689599, 0, 124, 11, 31, 365, 2, 23, 59, 59},    // 2024-12-31 23:59:59, leap year end
        {1735689600, -5 * 3600, 124, 11, 31, 365, 2, 19, 0, 0},  // new year UTC, still 2024 at -5
        {1735671600, 9 * 3600, 125, 0, 1, 0, 3, 4, 0, 0},    // 2024-12-31 19:00 UTC is 2025 at +9
        {-1, 0, 69, 11, 31, 364, 3, 23, 59, 59},             // before the epoch
    };
    for (const Case& c : cases) {
        // The offset is global and is set for each row, so no row inherits the zone of the one
        // before.
        clock::setZoneOffsetSeconds(c.zone);
        clock::LocalTime t;
        ASSERT_TRUE(clock::localTime(c.epoch, t)) << c.epoch;
        EXPECT_EQ(t.year, c.year) << c.epoch;
        EXPECT_EQ(t.month, c.month) << c.epoch;
        EXPECT_EQ(t.mday, c.mday) << c.epoch;
        EXPECT_EQ(t.yday, c.yday) << c.epoch;
        EXPECT_EQ(t.wday, c.wday) << c.epoch;
        EXPECT_EQ(t.hour, c.hour) << c.epoch;
        EXPECT_EQ(t.minute, c.minute) << c.epoch;
        EXPECT_EQ(t.second, c.second) << c.epoch;
    }
}

TEST_F(RandomClockTest, OutOfRangeTimeFailsAndLeavesTheResultAlone) {
    clock::LocalTime t;
    // A marker to show that a failed conversion writes nothing.
    t.year = 42;
    EXPECT_FALSE(clock::localTime(INT64_MAX, t));
    EXPECT_FALSE(clock::localTime(INT64_MIN, t));
    EXPECT_FALSE(clock::localTime(253402300800LL, t));  // 10000-01-01
    EXPECT_EQ(t.year, 42);
    // One second earlier than the rejected value above, which pins the upper limit exactly.
    EXPECT_TRUE(clock::localTime(253402300799LL, t));   // 9999-12-31 23:59:59
    EXPECT_EQ(t.year, 9999 - 1900);
}

TEST_F(RandomClockTest, DeviceLanguage) {
    EXPECT_EQ(device::getLanguage(), "en");
    device::setLanguage("zh-TW");
    // The region suffix does not prevent the match on the language.
    EXPECT_EQ(device::getLanguageType(), LanguageType::CHINESE);
    device::setLanguage("ja");
    EXPECT_EQ(device::getLanguageType(), LanguageType::JAPANESE);
    device::setLanguage("xx");
    // An unknown code falls back to English.
    EXPECT_EQ(device::getLanguageType(), LanguageType::ENGLISH);
}

}  // namespace
