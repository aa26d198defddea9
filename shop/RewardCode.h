#pragma once
// The item and reward codes by which the shop, the battle pass, the sign-in calendars and the
// story gifts name the kind of an item (the battle-pass and sign-in tables use them in their
// reward-type columns).
enum RewardCode : int {
    kRewardCoins = 0,
    kRewardDiamonds = 1,
    kRewardHeroSkin = 2,
    kRewardSong = 3,
    kRewardNoteSkin = 4,
    kRewardPartnerSkin = 5,
    kRewardPicture = 6,
    kRewardBanner = 7,
};

inline bool isKnownRewardCode(int code) { return code >= kRewardCoins && code <= kRewardBanner; }
