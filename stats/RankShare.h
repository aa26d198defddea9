#pragma once
// The share of the leaderboard a player is estimated to be in, from their score and the
// last place's score: one percent per five points below the last place, within 1..80 (a
// player at or above the last place reads 1). Computed in double, so neither the difference
// nor the clamp can overflow.
#include <algorithm>

constexpr double kRankSharePointsPerPercent = 5.0;
constexpr double kRankShareMin = 1.0;
constexpr double kRankShareMax = 80.0;

inline int rankSharePercent(int score, int lastPlaceScore) {
    const double share = (static_cast<double>(lastPlaceScore) - score) / kRankSharePointsPerPercent;
    return static_cast<int>(std::min(kRankShareMax, std::max(kRankShareMin, share)));
}
