#include "state/BalanceKeys.h"

#include "engine/UserDefault.h"

namespace balancekeys {
namespace {

// A key of its own, or a family: "*" stands for any text (ids, the season, a track).
// A key belongs here when the player could be given or charged something through it; a
// record of play (scores, grades, statistics), a setting or a worn skin does not.
const char* const kPatterns[] = {
    // Currencies and what waits to be credited.
    "mCurMoney",
    "mCurDiamond",
    "curTicket",
    "ticketStoreNum",     // tickets filled while the player was away, claimed in the ticket dialog
    "lastGetTicketTime",  // when the next ticket is due
    "mPendingPassExp",
    "battlePassExp*",
    "battlePassLevel*",
    "battlePassSkipLevel*",
    "mPumpkinNum",
    "mChristmasStockings",
    // Bought, unlocked or given.
    "mSongIsUnlock_*",
    "mSongModIsUnlock_*",
    "mStoryUnlock_*",
    "mModUnlock_*",
    "mShopHeroModel_*",
    "mShopNoteModel_*",
    "mShopGFModel_*",
    "mPictureModel_*",
    "mBannerModel_*",
    "mGalleryModel_*",
    "week*Barrier*Status",  // a weekly story level passed opens the next and counts for gifts
    // Claimed.
    "IsBattlePass*RewardGet*",
    "mAchievementModel_*",
    "mCurSignInDay",
    "mSignInState",
    "mNewCurSignInDay",
    "mNewSignInState",
    "mPumpkinRewardNum",
    "mGetPumpkinNum",
    "mUserChristmasStockings",
    "taskListCompleteStr",
    "week*Gift*Status",
    "isShopDiamondFreeUse",
    "isShopDiamondAdUse",
    "isShopDiamondFreeTime",
    "mStoryModeCompensation",
    "mWeekRankingReward",
    "mLastWeekRanking",
    "myChallengeHasGetReward",
    // Plays paid for: the boss chances, the daily challenge plays, and what a paid play owes.
    "myChallengeCnt",
    "dailyChallengeCnt",
    "owedPlay*",
};

// Whether text matches pattern, whose "*" match any run of characters.
bool matches(const char* pattern, const char* text) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text) {
        if (*pattern == '*') {
            star = pattern++;
            resume = text;
        } else if (*pattern == *text) {
            ++pattern;
            ++text;
        } else if (star) {
            pattern = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

}  // namespace

bool contains(const std::string& key) {
    for (const char* pattern : kPatterns) {
        if (matches(pattern, key.c_str())) return true;
    }
    return false;
}

void guard() { engine::UserDefault::getInstance()->setTransactionOnlyKeys(contains); }

}  // namespace balancekeys
