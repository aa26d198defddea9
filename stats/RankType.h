#pragma once
// Which leaderboard: the all-time list or the weekly list. Any other value names no list.
#include <cstdint>

using RankType = int32_t;
enum : int32_t {
    kRankTypeAllTime = 1,
    kRankTypeWeekly = 2,
};
