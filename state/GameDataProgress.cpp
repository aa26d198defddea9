// Battle pass, boss and daily challenge, weekly story and tickets, shop timers (read from the
// store on every call), and the sign-in, task and seasonal-event state (loaded by the
// start-up load and written through).
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/StringUtils.h"
#include "state/models/BattlePassModel.h"

namespace {

// Part of every battle-pass key, as in "battlePassLevel4". With another value all of them read
// their defaults again, while the entries under the old keys stay in the store unread.
const char* const kBattlePassSeason = "4";
// Experience a level costs when the battle-pass table has no row for it.
const int kDefaultLevelNeed = 15;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Builds the key of a numbered entry: keyN("challengBotScore", 2) gives "challengBotScore2".
std::string keyN(const char* prefix, int n) { return prefix + std::to_string(n); }

void postTaskChanged() {
    engine::NotificationCenter::getInstance()->postNotification("addChristmasBtnRed");
}

// The leading decimal number of a counter piece, 0 when there is none; clamped to int.
int readCounter(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const long long v = std::strtoll(begin, &end, 10);
    // strtoll leaves end at the start when it finds no digits, so "" and "abc" count as 0, while
    // "12abc" gives 12.
    if (end == begin) return 0;
    // A number too long even for long long arrives here already limited to that type's range, so
    // these two checks cover every length.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::vector<std::string> pieces(const std::string& text) { return split(text, "_"); }

// The reverse of pieces(): {"1", "0", "0"} becomes "1_0_0", and an empty list becomes "".
std::string joinPieces(const std::vector<std::string>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += "_";
        out += list[i];
    }
    return out;
}

}  // namespace

// ---- Battle pass ------------------------------------------------------------------------

int GameData::getBattlePassLevel() const {
    return store()->getIntegerForKey(std::string("battlePassLevel") + kBattlePassSeason, 0);
}

void GameData::setBattlePassLevel(int level) {
    // The level is also reported as a user property, so it should be changed through this setter
    // and not by writing the key directly.
    sendUserProperty(std::string("battle_pass_level_") + kBattlePassSeason, std::to_string(level), "int");
    store()->setIntegerForKey(std::string("battlePassLevel") + kBattlePassSeason, level);
}

int GameData::getBattlePassExp() const {
    return store()->getIntegerForKey(std::string("battlePassExp") + kBattlePassSeason, 0);
}
void GameData::setBattlePassExp(int exp) {
    store()->setIntegerForKey(std::string("battlePassExp") + kBattlePassSeason, exp);
}
// 0 stands for not set yet; startBattlePassLevels relies on that to fill it in once.
int GameData::getBattlePassSkipLevel() const {
    return store()->getIntegerForKey(std::string("battlePassSkipLevel") + kBattlePassSeason, 0);
}
void GameData::setBattlePassSkipLevel(int level) {
    store()->setIntegerForKey(std::string("battlePassSkipLevel") + kBattlePassSeason, level);
}

namespace {
// The track comes before the level: level 7 of track "A" is stored under
// "IsBattlePass4RewardGetA7". Each track of a level is therefore claimed separately.
std::string rewardKey(int level, const std::string& track) {
    return std::string("IsBattlePass") + kBattlePassSeason + "RewardGet" + track + std::to_string(level);
}
}  // namespace

bool GameData::getIsBattlePassRewardGet(int level, std::string track) const {
    return store()->getBoolForKey(rewardKey(level, track), false);
}
void GameData::setIsBattlePassRewardGet(int level, std::string track, bool claimed) {
    store()->setBoolForKey(rewardKey(level, track), claimed);
}
bool GameData::getIsFirstOpenPassPort() const {
    return store()->getBoolForKey(std::string("isFirstOpenPassPort") + kBattlePassSeason, false);
}
void GameData::setIsFirstOpenPassPort(bool v) {
    store()->setBoolForKey(std::string("isFirstOpenPassPort") + kBattlePassSeason, v);
}

// The cost of leaving the given level, not of reaching it.
int GameData::passLevelNeed(int level) {
    BattlePassModel* row = getBattlePassModel(level);
    return row ? row->getBattlePassScore() : kDefaultLevelNeed;
}

// Spends experience level by level and returns what is left with the level reached; it stores
// nothing. With rows 1, 2 and 3 costing 10, 20 and 30, 35 experience at level 1 pays 10 and then
// 20, and stops at level 3 with 5 left. Having exactly the cost is enough to climb.
GameData::PassClimb GameData::climbPassLevels(int startExp, int level) {
    // The first table row above `level`, INT_MAX when there is none.
    auto nextRow = [this](int from) {
        // Looks at every row, so the table need not be sorted by index.
        int next = INT_MAX;
        for (int i = 0; i < getBattlePassModelCount(); ++i) {
            const int index = getBattlePassModelAt(i)->getBattlePassIndex();
            if (index > from && index < next) next = index;
        }
        return next;
    };
    // Rows needing 0 or less are passed for nothing or with a gain, which may carry the sum
    // past the int range; each row is passed once and every level past the table costs the
    // default, so the climb still ends.
    long long exp = startExp;
    // The bound keeps ++level from overflowing when the stored level is already at the top of the
    // int range.
    while (level < INT_MAX) {
        if (getBattlePassModel(level)) {
            const int need = passLevelNeed(level);
            if (exp < need) break;
            exp -= need;
            ++level;
            continue;
        }
        // Up to the next row every level costs the default: counted in one division, so a
        // huge stored experience takes one step, not millions.
        const long long span = static_cast<long long>(nextRow(level)) - level;
        // At level 10 with the next row at 14, the span is 4. 50 experience pays for 3 levels,
        // leaving level 13 and 5 experience. 70 pays for all 4, leaving level 14 and 10
        // experience. Negative experience counts as 0 here, since a negative step count would
        // lower the level.
        const long long steps = std::min<long long>(span, std::max(exp, 0LL) / kDefaultLevelNeed);
        exp -= steps * kDefaultLevelNeed;
        level += static_cast<int>(steps);
        // Stopping short of the next row means the experience ran out. Otherwise the loop goes on
        // with that row's own cost.
        if (steps < span) break;
    }
    // The sum was kept in long long and has to fit the int field of the result again.
    return {saturating::toInt(exp), level};
}

bool GameData::refreshPassPortLevel(int total) {
    // Experience spent on a level and the level itself: both or neither.
    engine::StoreTransaction transaction;
    // total is spent from the stored level upwards, so it must not include experience already paid
    // for earlier levels. What the climb leaves over replaces the stored experience.
    const int level = getBattlePassLevel();
    const PassClimb climbed = climbPassLevels(total, level);
    setBattlePassExp(climbed.exp);
    // An unchanged level is not written again, which also avoids reporting the user property for
    // nothing.
    if (climbed.level != level) setBattlePassLevel(climbed.level);
    return transaction.commit();
}

bool GameData::startBattlePassLevels() {
    // Both values set means the season has started. This returns before a transaction is opened,
    // so repeated calls write nothing.
    if (getBattlePassSkipLevel() != 0 && getBattlePassLevel() != 0) return true;
    engine::StoreTransaction start;
    // One past the number of rows: a table of 30 rows gives 31. Each value is filled in only while
    // it is 0, so progress already stored under one of them is kept.
    if (getBattlePassSkipLevel() == 0) setBattlePassSkipLevel(getBattlePassModelCount() + 1);
    if (getBattlePassLevel() == 0) setBattlePassLevel(1);
    return start.commit();
}

// Together with dealLevel this previews a climb without storing it. Both run the same calculation
// as refreshPassPortLevel, so for the same input they agree with what it would save.
int GameData::dealExp(int exp, int level) { return climbPassLevels(exp, level).exp; }

int GameData::dealLevel(int exp, int level) { return climbPassLevels(exp, level).level; }

// ---- Boss challenge ---------------------------------------------------------------------

int GameData::getBossChallengeLastTime() const { return store()->getIntegerForKey("mBossChallengeLastTime", 0); }
// This time also identifies the challenge: addOwedPlay records it with a paid boss chance, and
// giveBackOwedPlay returns the chance only while the two are equal. Changing it ends the claim of
// a chance still owed.
void GameData::setBossChallengeLastTime(int t) { store()->setIntegerForKey("mBossChallengeLastTime", t); }
bool GameData::getIsBossChallengeOpen() const { return store()->getBoolForKey("mIsBossChallengeOpen", false); }
void GameData::setIsBossChallengeOpen(bool v) { store()->setBoolForKey("mIsBossChallengeOpen", v); }
int GameData::getMyChallengeBossType() const { return store()->getIntegerForKey("myChallengeBossType", 0); }
void GameData::setMyChallengeBossType(int v) { store()->setIntegerForKey("myChallengeBossType", v); }
int GameData::getMyChallengeScore() const { return store()->getIntegerForKey("myChallengeScore", 0); }
void GameData::setMyChallengeScore(int v) { store()->setIntegerForKey("myChallengeScore", v); }
int GameData::getMyLastChallengeScore() const { return store()->getIntegerForKey("myLastChallengeScore", 0); }
void GameData::setMyLastChallengeScore(int v) { store()->setIntegerForKey("myLastChallengeScore", v); }
int GameData::getMyChallengeCnt() const { return store()->getIntegerForKey("myChallengeCnt", 0); }
// Stores the number as given, without limits. giveBackOwedPlay adds to the count with saturating
// arithmetic before it calls this.
void GameData::setMyChallengeCnt(int v) { store()->setIntegerForKey("myChallengeCnt", v); }
int GameData::getMyChallengeGrade() const { return store()->getIntegerForKey("myChallengeGrade", 0); }
void GameData::setMyChallengeGrade(int v) { store()->setIntegerForKey("myChallengeGrade", v); }
bool GameData::getMyChallengeHasGetReward() const { return store()->getBoolForKey("myChallengeHasGetReward", false); }
void GameData::setMyChallengeHasGetReward(bool v) { store()->setBoolForKey("myChallengeHasGetReward", v); }
bool GameData::getIsFirstOpenNightMare() const { return store()->getBoolForKey("isFirstOpenNightMare", false); }
void GameData::setIsFirstOpenNightMare(bool v) { store()->setBoolForKey("isFirstOpenNightMare", v); }

// Each rival's data is spread over separate keys that end in the same slot number, so all five
// values of one rival must be written with the same slot. The spelling of the prefix is part of
// the saved key: changing it would leave existing entries unread.
int GameData::getChallengeBotScore(int slot) const { return store()->getIntegerForKey(keyN("challengBotScore", slot), 0); }
void GameData::setChallengeBotScore(int slot, int score) { store()->setIntegerForKey(keyN("challengBotScore", slot), score); }
std::string GameData::getChallengeBotName(int slot) const { return store()->getStringForKey(keyN("challengBotName", slot), ""); }
void GameData::setChallengeBotName(int slot, std::string name) { store()->setStringForKey(keyN("challengBotName", slot), name); }
std::string GameData::getChallengeBotBanner(int slot) const { return store()->getStringForKey(keyN("challengBotBanner", slot), ""); }
void GameData::setChallengeBotBanner(int slot, std::string banner) { store()->setStringForKey(keyN("challengBotBanner", slot), banner); }
std::string GameData::getChallengeBotPicture(int slot) const { return store()->getStringForKey(keyN("challengBotPicture", slot), ""); }
void GameData::setChallengeBotPicture(int slot, std::string picture) { store()->setStringForKey(keyN("challengBotPicture", slot), picture); }
int GameData::getChallengeBotAddScoreCnt(int slot) const { return store()->getIntegerForKey(keyN("challengBotAddScoreCnt", slot), 0); }
void GameData::setChallengeBotAddScoreCnt(int slot, int count) { store()->setIntegerForKey(keyN("challengBotAddScoreCnt", slot), count); }

// ---- Daily challenge --------------------------------------------------------------------

int GameData::getDailyChallengeStartTime() const { return store()->getIntegerForKey("dailyChallengeStartTime", 0); }
// Works like the boss time: an owed daily play is given back only while this still equals the
// value recorded when it was paid. Starting a new period thus drops the plays owed from the old
// one.
void GameData::setDailyChallengeStartTime(int t) { store()->setIntegerForKey("dailyChallengeStartTime", t); }
int GameData::getDailyChallengeCnt() const { return store()->getIntegerForKey("dailyChallengeCnt", 0); }
// Sets the count and does not add to it, so a caller that gives plays back must read the current
// count first.
void GameData::setDailyChallengeCnt(int n) { store()->setIntegerForKey("dailyChallengeCnt", n); }
int GameData::getDailyChallengeSongList(int slot) const { return store()->getIntegerForKey(keyN("dailyChallengeSongList", slot), 0); }
void GameData::setDailyChallengeSongList(int slot, int songId) { store()->setIntegerForKey(keyN("dailyChallengeSongList", slot), songId); }
// Numbered by play, while getDailyChallengeSongList is numbered by slot. The two use different
// prefixes, so equal numbers do not collide.
int GameData::getDailyChallengeSongId(int play) const { return store()->getIntegerForKey(keyN("dailyChallengeSongId", play), 0); }
void GameData::setDailyChallengeSongId(int play, int songId) { store()->setIntegerForKey(keyN("dailyChallengeSongId", play), songId); }
int GameData::getDailyChallengeSongEarn(int play) const { return store()->getIntegerForKey(keyN("dailyChallengeSongEarn", play), 0); }
void GameData::setDailyChallengeSongEarn(int play, int amount) { store()->setIntegerForKey(keyN("dailyChallengeSongEarn", play), amount); }
bool GameData::getIsFirstOpenDailyChallenge() const { return store()->getBoolForKey("isFirstOpenDailyChallenge", false); }
void GameData::setIsFirstOpenDailyChallenge(bool v) { store()->setBoolForKey("isFirstOpenDailyChallenge", v); }
bool GameData::getIsFirstOverDailyChallenge() const { return store()->getBoolForKey("isFirstOverDailyChallenge", false); }
void GameData::setIsFirstOverDailyChallenge(bool v) { store()->setBoolForKey("isFirstOverDailyChallenge", v); }

// ---- Weekly story and tickets -----------------------------------------------------------

namespace {
// The word between the numbers keeps them apart: week 1, level 12 is "week1Barrier12Status" and
// week 11, level 2 is "week11Barrier2Status".
std::string weekKey(int week, const char* part, int n) {
    return "week" + std::to_string(week) + part + std::to_string(n) + "Status";
}
}  // namespace

// 0 is also the answer for a level never written, so no other meaning can be given to it without
// affecting levels that have no entry.
int GameData::getWeekBarrierStatus(int week, int level) const { return store()->getIntegerForKey(weekKey(week, "Barrier", level), 0); }
void GameData::setWeekBarrierStatus(int week, int level, int status) { store()->setIntegerForKey(weekKey(week, "Barrier", level), status); }
int GameData::getWeekGiftStatus(int week, int gift) const { return store()->getIntegerForKey(weekKey(week, "Gift", gift), 0); }
void GameData::setWeekGiftStatus(int week, int gift, int status) { store()->setIntegerForKey(weekKey(week, "Gift", gift), status); }
int GameData::getLastStoryChallengeIndex() const { return store()->getIntegerForKey("lastStoryChallengeIndex", 0); }
void GameData::setLastStoryChallengeIndex(int index) { store()->setIntegerForKey("lastStoryChallengeIndex", index); }
bool GameData::getIsFirstOpenStory() const { return store()->getBoolForKey("isFirstOpenStory", false); }
void GameData::setIsFirstOpenStory(bool v) { store()->setBoolForKey("isFirstOpenStory", v); }

// Takes the new total, not a difference, and reports it as a user property. giveBackOwedPlay also
// comes through here, so returned tickets show up in that property too.
void GameData::setCurrentTicket(int n) {
    sendUserProperty("ticket_count", std::to_string(n), "int");
    store()->setIntegerForKey("curTicket", n);
}

int GameData::getLastGetTicketTime() const { return store()->getIntegerForKey("lastGetTicketTime", 0); }
void GameData::setLastGetTicketTime(int t) { store()->setIntegerForKey("lastGetTicketTime", t); }
int GameData::getTicketStoreNum() const { return store()->getIntegerForKey("ticketStoreNum", 0); }
void GameData::setTicketStoreNum(int n) { store()->setIntegerForKey("ticketStoreNum", n); }

// ---- Shop timers and one-time flags -----------------------------------------------------

int GameData::getShopDiscountTime() const { return store()->getIntegerForKey("shopDiscountTime", 0); }
void GameData::setShopDiscountTime(int t) { store()->setIntegerForKey("shopDiscountTime", t); }
// Holds an integer time in spite of its name; whether the free offer was used is the separate flag
// below.
int GameData::getIsShopDiamondFreeTime() const { return store()->getIntegerForKey("isShopDiamondFreeTime", 0); }
void GameData::setIsShopDiamondFreeTime(int t) { store()->setIntegerForKey("isShopDiamondFreeTime", t); }
bool GameData::getIsShopDiamondFreeUse() const { return store()->getBoolForKey("isShopDiamondFreeUse", false); }
void GameData::setIsShopDiamondFreeUse(bool v) { store()->setBoolForKey("isShopDiamondFreeUse", v); }
bool GameData::getIsShopDiamondAdUse() const { return store()->getBoolForKey("isShopDiamondAdUse", false); }
void GameData::setIsShopDiamondAdUse(bool v) { store()->setBoolForKey("isShopDiamondAdUse", v); }
bool GameData::getIsFirstSong() const { return store()->getBoolForKey("isFirstSong", false); }
void GameData::setIsFirstSong(bool v) { store()->setBoolForKey("isFirstSong", v); }

// ---- Sign-in calendars ------------------------------------------------------------------

void GameData::setNewCurSignInDay(int v) {
    // From here on the setters keep a field in memory and its stored copy in step. Writing only
    // the key would leave the running game with the old value, and writing only the field would
    // lose the change at the next start.
    mNewCurSignInDay = v;
    store()->setIntegerForKey("mNewCurSignInDay", v);
}

void GameData::setNewSignInState(bool v) {
    // An unchanged flag costs no store write. The comparison is with the value in memory, so the
    // start-up load must have filled it before the first call.
    if (v == mNewSignInState) return;
    mNewSignInState = v;
    store()->setBoolForKey("mNewSignInState", v);
}

void GameData::setCurSignInDay(int v) {
    mCurSignInDay = v;
    store()->setIntegerForKey("mCurSignInDay", v);
}

void GameData::setSignInState(bool v) {
    if (v == mSignInState) return;
    mSignInState = v;
    store()->setBoolForKey("mSignInState", v);
}

void GameData::setSignInAutomatic(bool v) {
    if (v == mSignInAutomatic) return;
    mSignInAutomatic = v;
    store()->setBoolForKey("mSignInAutomatic", v);
}

void GameData::setIsShowSignDialog(bool v) {
    mIsShowSignDialog = v;
    store()->setBoolForKey("mIsShowSignDialog", v);
}

// ---- Daily tasks ------------------------------------------------------------------------

void GameData::setTaskListStr() {
    // Puts the daily tasks back to their start: four tasks numbered 0 to 3, four completion flags
    // in the same order and five rating counters. The number of pieces matters, because later
    // updates change existing pieces and never add one.
    mTaskListStr = "0_1_2_3";
    setTaskLoginNum(0);
    setTaskRatingStr("0_0_0_0_0");
    mTaskListCompleteStr = "0_0_0_0";
    store()->setStringForKey("taskListCompleteStr", mTaskListCompleteStr);
    postTaskChanged();
    setTaskAdNum(0);
    setTaskSongNum(0);
    store()->setStringForKey("taskListStr", mTaskListStr);
}

// Replaces the count; a caller that counts up has to pass the old value plus one. The notification
// is posted after both copies are updated, so an observer reads the new number.
void GameData::setTaskLoginNum(int v) {
    mTaskLoginNum = v;
    store()->setIntegerForKey("mTaskLoginNum", v);
    postTaskChanged();
}

void GameData::setTaskAdNum(int v) {
    mTaskAdNum = v;
    store()->setIntegerForKey("mTaskAdNum", v);
    postTaskChanged();
}

void GameData::setTaskSongNum(int v) {
    mTaskSongNum = v;
    store()->setIntegerForKey("mTaskSongNum", v);
    postTaskChanged();
}

int GameData::getTaskRatingNum(int grade) const {
    // A negative grade, or one past the last counter, gives 0 instead of reading outside the list.
    if (grade < 0) return 0;
    const std::vector<std::string> list = pieces(mTaskRatingStr);
    if (static_cast<size_t>(grade) >= list.size()) return 0;
    return readCounter(list[static_cast<size_t>(grade)]);
}

// Adds one to every counter from 0 up to grade, so counter i tells how many results reached at
// least grade i. From "0_0_0_0_0", grade 2 gives "1_1_1_0_0", and a following grade 0 gives
// "2_1_1_0_0". A grade past the end raises all counters and does not lengthen the list.
void GameData::setTaskRatingNum(int grade) {
    if (grade < 0) return;
    std::vector<std::string> list = pieces(mTaskRatingStr);
    for (size_t i = 0; i < list.size() && static_cast<long long>(i) <= grade; ++i) {
        const int v = readCounter(list[i]);
        // A counter at INT_MAX stays there, as adding one would overflow.
        list[i] = std::to_string(v == INT_MAX ? v : v + 1);
    }
    setTaskRatingStr(joinPieces(list));
}

void GameData::setTaskRatingStr(std::string v) {
    mTaskRatingStr = v;
    store()->setStringForKey("mTaskRatingStr", v);
    postTaskChanged();
}

bool GameData::getTaskListCompleteForIndex(int index) const {
    if (index < 0) return false;
    const std::vector<std::string> list = pieces(mTaskListCompleteStr);
    // Only the exact text "1" counts as complete; a missing or different piece is read as not
    // complete.
    return static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)] == "1";
}

// Marks one task complete, or clears all four when index is negative. On "0_0_0_0", index 2 gives
// "0_0_1_0", and marking it again changes nothing.
void GameData::setTaskListCompleteStr(int index) {
    if (index < 0) {
        mTaskListCompleteStr = "0_0_0_0";
    } else {
        std::vector<std::string> list = pieces(mTaskListCompleteStr);
        // An index past the end leaves the text as it is, though it is still stored and the
        // notification still posted.
        if (static_cast<size_t>(index) < list.size()) {
            list[static_cast<size_t>(index)] = "1";
            mTaskListCompleteStr = joinPieces(list);
        }
    }
    store()->setStringForKey("taskListCompleteStr", mTaskListCompleteStr);
    postTaskChanged();
}

// ---- Christmas and pumpkins -------------------------------------------------------------

void GameData::setChristmasStockings(int v) {
    // Both stocking counts share the task notification, so whoever listens for task changes is
    // told of these as well.
    mChristmasStockings = v;
    store()->setIntegerForKey("mChristmasStockings", v);
    postTaskChanged();
}

void GameData::setUserChristmasStockings(int v) {
    mUserChristmasStockings = v;
    store()->setIntegerForKey("mUserChristmasStockings", v);
    postTaskChanged();
}

void GameData::setChristmasLayerAutomatic(bool v) {
    mChristmasLayerAutomatic = v;
    store()->setBoolForKey("mChristmasLayerAutomatic", v);
}

void GameData::setPumpkinNum(int v) {
    // Unlike the stockings, the three pumpkin numbers post no notification: a page that shows them
    // has to refresh itself after a change.
    mPumpkinNum = v;
    store()->setIntegerForKey("mPumpkinNum", v);
}

void GameData::setPumpkinRewardNum(int v) {
    mPumpkinRewardNum = v;
    store()->setIntegerForKey("mPumpkinRewardNum", v);
}

void GameData::setGetPumpkinNum(int v) {
    mGetPumpkinNum = v;
    store()->setIntegerForKey("mGetPumpkinNum", v);
}

// ---- Other daily values -----------------------------------------------------------------

void GameData::setPrepareClickHeroNum(int v) {
    mPrepareClickHeroNum = v;
    store()->setIntegerForKey("mPrepareClickHeroNum", v);
}

void GameData::setShowPrepareNum(int v) {
    // Clearing a count that is already 0 needs no write.
    if (v == 0 && mShowPrepareNum == 0) return;
    // Nothing is recorded while mPrepareClickHeroNum is below 1, and that includes a reset to 0.
    // When both numbers are cleared, this one has to go first, while the other is still at least
    // 1.
    if (mPrepareClickHeroNum < 1) return;
    mShowPrepareNum = v;
    store()->setIntegerForKey("mShowPrepareNum", v);
}

void GameData::setIsShowOpenDiscordWnd(bool v) {
    mIsShowOpenDiscordWnd = v;
    // The key has no leading "m", unlike the field and most other keys here. It must stay so, or
    // values saved earlier would no longer be found.
    store()->setBoolForKey("IsShowOpenDiscordWnd", v);
}

void GameData::setCheckTime(int v) {
    // Limited before either copy is written, so memory and store hold the same accepted value.
    v = clampCheckTime(v);
    mCheckTime = v;
    store()->setIntegerForKey("mCheckTime", v);
}
