// GameData: what a play paid before its song entered play still owes the player. One play can
// be pending at a time (its pop-up or page waits for it), so one stored record serves, and it
// holds one payment: a new payment gives back whatever the record held before.
#include <string>

#include "engine/Log.h"
#include "engine/NotificationCenter.h"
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
    // The play that paid before, for this song or another, cannot start any more: one entry
    // must not settle two payments.
    if (getOwedPlay().any() && !giveBackOwedPlay(0, "an earlier paid play never entered play")) return false;
    engine::UserDefault* ud = store();
    ud->setIntegerForKey(kSongKey, songId);
    if (coins > 0) ud->setIntegerForKey(kCoinsKey, coins);
    if (tickets > 0) ud->setIntegerForKey(kTicketsKey, tickets);
    if (dailyPlays > 0) {
        ud->setIntegerForKey(kDailyPlaysKey, dailyPlays);
        ud->setIntegerForKey(kDailyPeriodKey, getDailyChallengeStartTime());
    }
    if (bossChances > 0) {
        ud->setIntegerForKey(kBossChancesKey, bossChances);
        ud->setIntegerForKey(kBossPeriodKey, getBossChallengeLastTime());
    }
    // Once saved, what is owed is this play's, which waits for its start.
    ud->whenSaved([this] { mOwedGiveBackDue = false; });
    return transaction.commit();
}

bool GameData::isOwedPlayOf(int songId) const {
    const OwedPlay owed = getOwedPlay();
    return owed.any() && owed.songId == songId && !mOwedGiveBackDue;
}

bool GameData::onOwedPlayEntered(int songId) {
    const OwedPlay owed = getOwedPlay();
    if (!owed.any() || owed.songId != songId) return true;
    // Its own play did not start and never will: it pays for no later play of the song.
    if (mOwedGiveBackDue) return giveBackOwedPlay(songId, "a paid play that did not start");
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
    std::string what = std::to_string(owed.coins) + " coins, " + std::to_string(owed.tickets) + " tickets, " +
                       std::to_string(samePeriod ? owed.dailyPlays : 0) + " daily plays";
    if (owed.dailyPlays > 0 && !samePeriod) what += " (the daily period has ended since)";
    if (owed.bossChances > 0) {
        what += ", " + std::to_string(sameBoss ? owed.bossChances : 0) + " boss chances";
        if (!sameBoss) what += " (that challenge has ended since)";
    }
    const std::string line = why + "; its payment is given back (song " + std::to_string(owed.songId) + "): " + what;
    // Said and shown once it is in the file: inside a payment's transaction, after that
    // commits, and never when it rolls back.
    store()->whenSaved([this, line] {
        mOwedGiveBackDue = false;
        engine::log::warn(kTag, line);
        refreshCurrencyBars();
        engine::NotificationCenter::getInstance()->postNotification(kOwedPlayGivenBackNotification);
    });
    if (transaction.commit()) return true;
    // Still owed, in the store and in memory: it comes back after the next save that works
    // (onStoreSaved), or at the next launch.
    mOwedGiveBackDue = true;
    return false;
}

void GameData::onStoreSaved() {
    if (!mOwedGiveBackDue) return;
    if (!getOwedPlay().any()) {
        mOwedGiveBackDue = false;
        return;
    }
    (void)giveBackOwedPlay(0, "a paid play that did not start could not be given back before");
}
