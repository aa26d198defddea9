// GameData: what a play paid before its song entered play still owes the player. One play can
// be pending at a time (its pop-up or page waits for it), so one stored record serves.
#include <string>

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"

namespace {

const char* const kTag = "owed";
const char* const kSongKey = "owedPlaySong";
const char* const kCoinsKey = "owedPlayCoins";
const char* const kTicketsKey = "owedPlayTickets";
const char* const kDailyPlaysKey = "owedPlayDailyPlays";
const char* const kDailyPeriodKey = "owedPlayDailyPeriod";
const char* const kBossChancesKey = "owedPlayBossChances";
const char* const kBossPeriodKey = "owedPlayBossPeriod";

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// A damaged store may hold a negative amount: nothing is owed then.
int owedAmount(const char* key) {
    const int amount = store()->getIntegerForKey(key, 0);
    return amount > 0 ? amount : 0;
}

void clearOwed() {
    for (const char* key :
         {kSongKey, kCoinsKey, kTicketsKey, kDailyPlaysKey, kDailyPeriodKey, kBossChancesKey, kBossPeriodKey}) {
        store()->deleteValueForKey(key);
    }
}

}  // namespace

GameData::OwedPlay GameData::getOwedPlay() const {
    OwedPlay owed;
    owed.songId = store()->getIntegerForKey(kSongKey, 0);
    owed.coins = owedAmount(kCoinsKey);
    owed.tickets = owedAmount(kTicketsKey);
    owed.dailyPlays = owedAmount(kDailyPlaysKey);
    owed.dailyPeriod = store()->getIntegerForKey(kDailyPeriodKey, 0);
    owed.bossChances = owedAmount(kBossChancesKey);
    owed.bossPeriod = store()->getIntegerForKey(kBossPeriodKey, 0);
    return owed;
}

bool GameData::addOwedPlay(int songId, int coins, int tickets, int dailyPlays, int bossChances) {
    if (coins <= 0 && tickets <= 0 && dailyPlays <= 0 && bossChances <= 0) return true;
    engine::StoreTransaction transaction;
    OwedPlay owed = getOwedPlay();
    if (owed.any() && owed.songId != songId) {
        if (!giveBackOwedPlay(owed.songId, "an earlier paid play never entered play")) return false;
        owed = OwedPlay();
    }
    engine::UserDefault* ud = store();
    ud->setIntegerForKey(kSongKey, songId);
    if (coins > 0) ud->setIntegerForKey(kCoinsKey, saturating::add(owed.coins, coins));
    if (tickets > 0) ud->setIntegerForKey(kTicketsKey, saturating::add(owed.tickets, tickets));
    if (dailyPlays > 0) {
        ud->setIntegerForKey(kDailyPlaysKey, saturating::add(owed.dailyPlays, dailyPlays));
        ud->setIntegerForKey(kDailyPeriodKey, getDailyChallengeStartTime());
    }
    if (bossChances > 0) {
        ud->setIntegerForKey(kBossChancesKey, saturating::add(owed.bossChances, bossChances));
        ud->setIntegerForKey(kBossPeriodKey, getBossChallengeLastTime());
    }
    return transaction.commit();
}

bool GameData::onOwedPlayEntered(int songId) {
    const OwedPlay owed = getOwedPlay();
    if (!owed.any() || owed.songId != songId) return true;
    engine::StoreTransaction transaction;
    clearOwed();
    return transaction.commit();
}

bool GameData::giveBackOwedPlay(int songId, const std::string& why) {
    const OwedPlay owed = getOwedPlay();
    if (!owed.any() || (songId != 0 && owed.songId != songId)) return false;
    engine::StoreTransaction transaction;
    if (owed.coins > 0) setCurMoney(saturating::add(getCurMoney(), owed.coins));
    if (owed.tickets > 0) setCurrentTicket(saturating::add(getCurrentTicket(), owed.tickets));
    // A new period has brought its own plays: one of the ended period is not carried into it.
    const bool samePeriod = owed.dailyPeriod == getDailyChallengeStartTime();
    if (owed.dailyPlays > 0 && samePeriod) setDailyChallengeCnt(saturating::add(getDailyChallengeCnt(), owed.dailyPlays));
    // Likewise a boss chance goes back only to the challenge it came from.
    const bool sameBoss = owed.bossPeriod == getBossChallengeLastTime();
    if (owed.bossChances > 0 && sameBoss) setMyChallengeCnt(saturating::add(getMyChallengeCnt(), owed.bossChances));
    clearOwed();
    // Not saved: it is still owed, in the store and in memory, and a later try gives it back.
    if (!transaction.commit()) return false;
    std::string what = std::to_string(owed.coins) + " coins, " + std::to_string(owed.tickets) + " tickets, " +
                       std::to_string(samePeriod ? owed.dailyPlays : 0) + " daily plays";
    if (owed.dailyPlays > 0 && !samePeriod) what += " (the daily period has ended since)";
    if (owed.bossChances > 0) {
        what += ", " + std::to_string(sameBoss ? owed.bossChances : 0) + " boss chances";
        if (!sameBoss) what += " (that challenge has ended since)";
    }
    // Inside a caller's transaction nothing is given back until that one is saved.
    store()->whenSaved([why, owed, what] {
        engine::log::warn(kTag, why + "; its payment is given back (song " + std::to_string(owed.songId) + "): " + what);
    });
    return true;
}
