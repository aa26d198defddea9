// The pumpkin arithmetic: segment widths and fills of the track, where its dot stands, the
// panel's state and the results counter's target and progress pair, including thresholds
// that do not rise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/PumpkinLayer.h"
#include "events/PumpkinProgress.h"

namespace {

TEST(PumpkinProgress, TrackSegmentsFillsAndDot) {
    struct Case {
        std::vector<int> thresholds;
        int collected;
        std::vector<float> widths, fills;
        int reached, progress, span;
        float dotX;
        int scrollRow;
    };
    const Case cases[] = {
        // Nothing collected: the dot at the start, no scroll.
        {{10, 20, 45}, 0, {400, 400, 600}, {0, 0, 0}, 0, 0, 10, 40, -1},
        // Row 1 half filled; the dot 200 into it; scrolled to row 1.
        {{10, 20, 45}, 15, {400, 400, 600}, {400, 200, 0}, 1, 5, 10, 640, 1},
        // A threshold met exactly is reached.
        {{10, 20, 45}, 10, {400, 400, 600}, {400, 0, 0}, 1, 0, 10, 440, 1},
        // Every row reached: the dot at the very end, the rest pair.
        {{10, 20, 45}, 50, {400, 400, 600}, {400, 400, 600}, 3, 5, 5, 1440, 2},
        // A row that does not rise spans nothing and keeps the earlier pair; no division.
        {{10, 10, 20}, 10, {400, 0, 400}, {400, 0, 0}, 2, 0, 10, 440, 2},
        {{10, 10}, 5, {400, 0}, {200, 0}, 0, 5, 10, 240, -1},
        {{}, 3, {}, {}, 0, 5, 5, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.thresholds.size()) + " rows, " + std::to_string(c.collected));
        const pumpkin::Track track = pumpkin::layoutTrack(c.thresholds, c.collected);
        ASSERT_EQ(track.segments.size(), c.widths.size());
        for (size_t i = 0; i < c.widths.size(); ++i) {
            EXPECT_FLOAT_EQ(track.segments[i].width, c.widths[i]) << i;
            EXPECT_FLOAT_EQ(track.segments[i].fill, c.fills[i]) << i;
        }
        EXPECT_EQ(track.reached, c.reached);
        EXPECT_EQ(track.pair.progress, c.progress);
        EXPECT_EQ(track.pair.span, c.span);
        EXPECT_EQ(track.hasDot, !c.thresholds.empty());
        if (track.hasDot) {
            EXPECT_FLOAT_EQ(track.dotX, c.dotX);
        }
        EXPECT_EQ(track.scrollRow, c.scrollRow);
    }
}

TEST(PumpkinProgress, PanelStateFollowsClaimsAndReachedRows) {
    using pumpkin::PanelState;
    struct Case {
        int claimed, reached, rows;
        PanelState state;
        int row;
    };
    const Case cases[] = {
        {0, 1, 3, PanelState::Reward, 0}, {1, 1, 3, PanelState::Next, 1}, {1, 3, 3, PanelState::Reward, 1},
        {3, 3, 3, PanelState::End, 2},    {0, 0, 0, PanelState::End, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pumpkin::panelState(c.claimed, c.reached, c.rows), c.state);
        EXPECT_EQ(pumpkin::panelRow(c.state, c.claimed, c.reached), c.row);
    }
}

TEST(PumpkinProgress, CounterTargetsTheNextRowToClaimOrReach) {
    struct Case {
        std::vector<int> thresholds;
        int collected, claimed;
        int row, progress, span;
        float share;
    };
    const Case cases[] = {
        {{10, 20}, 4, 0, 0, 4, 10, 0.4f},
        {{10, 20}, 12, 0, 0, 10, 10, 1.0f},
        {{10, 20}, 12, 1, 1, 2, 10, 0.2f},
        {{10, 20}, 25, 2, -1, 5, 5, 1.0f},
        {{}, 0, 0, -1, 5, 5, 1.0f},
        // Two rows of one threshold: a span of nothing shows the bar full.
        {{10, 10}, 12, 1, 1, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.collected) + "/" + std::to_string(c.claimed));
        const pumpkin::Target target = pumpkin::counterTarget(c.thresholds, c.collected, c.claimed);
        EXPECT_EQ(target.row, c.row);
        EXPECT_EQ(target.pair.progress, c.progress);
        EXPECT_EQ(target.pair.span, c.span);
        EXPECT_FLOAT_EQ(target.share(), c.share);
        EXPECT_EQ(target.pair.full(), c.share >= 1.0f);
    }
}

TEST(PumpkinProgress, DaysLeftOfTheEvent) {
    const int cases[][2] = {{0, 99}, {211, 99}, {300, 10}, {308, 2}, {309, 1}, {330, 1}, {365, 1}};
    for (const auto& c : cases) EXPECT_EQ(PumpkinLayer::daysLeft(c[0]), c[1]) << c[0];
}

}  // namespace
