#pragma once
// The coins of the weekly leaderboard: at the week's end the places 1-10, 11-30, 31-50 and
// 51-80 of the weekly list earn these amounts; later places earn nothing. The weekly list
// shows a banner under the last place of each band.

struct RankRewardBand {
    int lastPlace;
    int coins;
};

constexpr RankRewardBand kRankRewardBands[] = {
    {10, 1000},
    {30, 600},
    {50, 500},
    {80, 400},
};

// The coins a weekly place earns; 0 for a place outside the bands (0, negative, 81 and up).
inline int rankRewardForPlace(int place) {
    if (place < 1) return 0;
    for (const RankRewardBand& band : kRankRewardBands) {
        if (place <= band.lastPlace) return band.coins;
    }
    return 0;
}

// The coins of the band that ends at this place; 0 when no band ends there.
inline int rankRewardBandEndingAt(int place) {
    for (const RankRewardBand& band : kRankRewardBands) {
        if (place == band.lastPlace) return band.coins;
    }
    return 0;
}
