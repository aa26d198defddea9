// Core game state: creation, the start-up load, the game day and its daily reset, settings,
// currencies, milestone counters, grades and the account reset.
#include "state/GameData.h"

#include <climits>
#include <cstdint>
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "bridge/FunctionLibrary.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SkeletonFactory.h"
#include "engine/UserDefault.h"
#include "state/BalanceKeys.h"
#include "state/models/HotUpateListModel.h"

namespace {

const char* const kTag = "GameData";
const char* const kPackageName = "tempova.rhythm.battle";
const size_t kPageNameMax = 32;

// The store's listeners look the instance up here at each call instead of capturing it, so they
// stay valid when resetForTests clears it and a later getInstance makes another.
GameData* s_instance = nullptr;

// Told to the store when the game is loaded, before any of its code runs, so every write of
// the process is under the rule from the first on.
const bool kBalanceKeysGuarded = (balancekeys::guard(), true);

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Days from 1970-01-01 of the proleptic Gregorian date (year, month 1-12, day 1-31).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day becomes the last day of the year.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero; taking 399 off a negative year first makes it round down, so
    // yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: the 153 / 5 term gives the lengths of the months in their 31-30-31-30-31
    // pattern without a table.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 shifts the count to 1970. For 1970-01-01 the
    // year becomes 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

bool isLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Stored dates keep the store's meaning: years since 1900 and the 0-based day of the year.
// Years outside this window cannot come from a real clock and are treated as corrupt.
const int kMinStoredYear = 0;
const int kMaxStoredYear = 1100;

// The last day of the year depends on the year: day 365 is accepted for 124 (2024, a leap year)
// and refused for 123 (2023). The highest year taken, 1100, is the year 3000.
bool validStoredDate(int yearsSince1900, int yday) {
    if (yearsSince1900 < kMinStoredYear || yearsSince1900 > kMaxStoredYear) return false;
    const int lastDay = isLeapYear(1900 + static_cast<int64_t>(yearsSince1900)) ? 365 : 364;
    return yday >= 0 && yday <= lastDay;
}

// Expects a date that validStoredDate accepts or one from the clock. Year 70 with day 31 is 1
// February 1970 and gives 31.
int64_t dayNumber(int yearsSince1900, int yday) {
    return daysFromCivil(1900 + static_cast<int64_t>(yearsSince1900), 1, 1) + yday;
}

}  // namespace

GameData::GameData() {
    for (float& offset : songListScrollOffsets) offset = 99999.0f;
}

GameData::~GameData() {}

GameData* GameData::getInstance() {
    if (!s_instance) {
        // Assigned before initKey runs, so code that asks for the instance during the load gets
        // this object instead of starting a second load.
        s_instance = new GameData();
        // Installed before the load: whichever instance is current gets every rollback.
        store()->setRollbackListener([](const std::vector<std::string>&, engine::UserDefault::Rollback why) {
            // Only a refused change is told apart; a rollback for another reason arrives as false.
            if (s_instance) s_instance->onStoreRolledBack(why == engine::UserDefault::Rollback::Refused);
        });
        store()->setSavedListener([] {
            if (s_instance) s_instance->onStoreSaved();
        });
        s_instance->initKey();
        // Only at the launch: a content update reloads with initKey while a play may be pending.
        // Not saved: it stays owed, and comes back after the first save that works.
        (void)s_instance->giveBackOwedPlay(0, "a play paid before the game last ended never entered play");
    }
    return s_instance;
}

void GameData::resetForTests() {
    if (!s_instance) return;
    GameData* old = s_instance;
    // Cleared before the release below, so a store listener that fires from then on finds no
    // instance rather than one being given up.
    s_instance = nullptr;
    // A pending configuration request may still hold a reference; it frees the object then.
    old->release();
}

void GameData::initData() { initKey(); }

// Runs at the launch and again through initData, so it must set each value afresh and not count on
// the defaults of a new object. The order matters: the stored copies come first, and the guide
// rule and the game-day step use values set above them.
void GameData::initKey() {
    engine::UserDefault* ud = store();

    mShutDownPumpkin = true;
    // Set before the game-day step: setCurGameDay skips setTaskListStr while this is true.
    mShutDownChristmas = true;
    readStoredCopies();
    mCurNewUser = mFirstGame;
    initKeyVideoState();
    initKeyAudioSettings();
    initKeyPlayContext();
    mIosDelayenter = 0;
    mIsOpenList = true;
    mIsGoogleSH = true;
    mStrVersion = readVersionName();
    // The flag is kept per version, so the version name has to be read first. A version without a
    // stored flag reads true, and applyGuideRule further down depends on the result.
    mIsGoogleSH = ud->getBoolForKey("GoogleSHVersionCode_" + mStrVersion, true);
    onServerConfiguration("KRB_ListServerConfig.json", "", "");
    loadCatalogue();
    mCurSongComplete = false;
    mCurSongRating = "";
    mCurSongBar = 0.0f;
    mCurSongScore = 0;
    mCurSongMisses = 0;
    mCurSongCombo = 0;
    mCurSongGood = 0;
    mCurSongPerfect = 0;
    initKeySongListPages();
    songListOwnOffset = 99999.0f;
    for (float& offset : songListScrollOffsets) offset = 99999.0f;
    mBgmNum = -1;
    mCurPageName = getNewPageName(kPackageName);
    mCurDownLoadProgress = 0.0f;
    // Must be read before applyGuideRule, which does nothing for a player who is not new.
    // setNewUser writes only to the store, so this copy keeps its value until the next load.
    mNewUser = ud->getBoolForKey("mNewUser", true);
    // The three guide flags are cleared first because applyGuideRule only turns them on.
    mGuideSong = false;
    mGuideModBtn = false;
    mGuideModSong = false;
    applyGuideRule();
    mIsReplay = false;
    mFirstGamePlay = false;
    {
        // The local date of now is taken by the game-day step itself. The day's claims (the
        // calendars, the free pumpkin, the tasks) open with the new day or not at all; unsaved,
        // the copies are read back and the next launch opens them.
        engine::StoreTransaction day;
        // Needs the transaction opened above: the step opens claims, and their keys may change
        // only inside one.
        runGameDayStep();
        (void)day.commit();
    }
    wearOnlyWearableSkins();
    initKeyRememberedFirstSong();
    mStoryModel = 1;
    mPlayGameStr = "normal";
    mPlayGameModStr = "freeplay";
    mPlayGamePageStr = "homepage";
    mSendIOSMassageTime = false;
    mCurTabName = "";
    mIsClickStSong = false;
    initKeyPreviewState();
    // A stored offset outside the setter's range is read as the nearest limit.
    if (mCheckTime != ud->getIntegerForKey("mCheckTime", 0)) engine::log::warn(kTag, "stored timing offset out of range; clamped");
    mPumpkinRewardPos = engine::Vec2(0.0f, 0.0f);
    mIsGamePlay = false;
    mTopDropHeight = -1;
    mBottomDropHeight = -1;
    mStoryScrollOffset = engine::Vec2(0.0f, 0.0f);
}

// ---- Game day ---------------------------------------------------------------------------

void GameData::runGameDayStep() {
    // Without a local time nothing is written, so the day cannot move on a guess; the next load
    // tries again.
    engine::clock::LocalTime now;
    if (!engine::clock::localTime(engine::clock::nowSeconds(), now)) {
        engine::log::warn(kTag, "local time unavailable; game day left unchanged");
        return;
    }
    engine::UserDefault* ud = store();
    // Day 0 means that no first launch is recorded yet: today becomes the date that later launches
    // count from, and the game starts at day 1.
    if (mCurGameDay == 0) {
        ud->setIntegerForKey("year", now.year);
        ud->setIntegerForKey("yday", now.yday);
        setCurGameDay(1);
        return;
    }
    // A missing part falls back to today's value, so with both missing the difference is 0 and the
    // day stays as it is.
    const int year0 = ud->getIntegerForKey("year", now.year);
    const int yday0 = ud->getIntegerForKey("yday", now.yday);
    if (!validStoredDate(year0, yday0)) {
        engine::log::warn(kTag, "stored first-launch date is not a date; game day left unchanged");
        return;
    }
    // Real calendar days: counting 365 a year would fall a day short after every leap year.
    const int64_t diff = dayNumber(now.year, now.yday) - dayNumber(year0, yday0);
    // The day is the distance from the first launch plus one, and it never goes back. First launch
    // on 31 December 2023 and now 2 January 2024 gives diff 2, so a stored day 1 becomes 3. A
    // second launch that day compares 2 with 3 and changes nothing, and neither does a clock that
    // was set back.
    if (diff > 0 && diff >= mCurGameDay) setCurGameDay(static_cast<int>(diff + 1));
}

// Opens the daily claims and counters for a new day and then records the day itself. The claims
// are balance keys, so call it inside an open StoreTransaction, as initKey does; otherwise the
// store reports the changes.
void GameData::setCurGameDay(int day) {
    setPrepareClickHeroNum(2);
    if (mShowPrepareNum != 0) {
        mShowPrepareNum = 0;
        store()->setIntegerForKey("mShowPrepareNum", 0);
    }
    setGetPumpkinNum(1);
    setIsShowSignDialog(true);
    setIsShowOpenDiscordWnd(false);
    if (!mShutDownChristmas) setTaskListStr();
    // Each of the two sign-in calendars opens a day only while its own position is 6 or less, so
    // one that has run out stays closed while the other goes on.
    if (mCurSignInDay <= 6) {
        setSignInState(true);
        setSignInAutomatic(true);
    }
    if (mNewCurSignInDay <= 6) setNewSignInState(true);

    mCurGameDay = day;
    // Only the exact day counts: a player who was away from day 2 until day 8 sends neither the
    // day 3 nor the day 7 event.
    if (day == 2 || day == 3 || day == 7 || day == 15) {
        sendAttribution("KRBC_open_day" + std::to_string(day));
    }
    store()->setIntegerForKey("mCurGameDay", mCurGameDay);
}

// ---- Flags and settings -----------------------------------------------------------------

void GameData::setNewUser(bool v) { store()->setBoolForKey("mNewUser", v); }

// Like most setters here it changes the copy in memory and the store together; a write to the
// store alone would not show in the copy until the next load.
void GameData::setFirstClickSong(bool v) {
    mFirstClickSong = v;
    store()->setBoolForKey("mIsFirstClickSong", v);
}

void GameData::setFirstGame(bool v) {
    mFirstGame = v;
    store()->setBoolForKey("mFirstGame", v);
}

void GameData::setNewUserGo(std::string v) {
    mNewUserGo = v;
    store()->setStringForKey("newUserGo", v);
}

void GameData::setTitleTime(float v) {
    mTitleTime = v;
    store()->setFloatForKey("mTitleTime", v);
}

void GameData::setIsVoiceEnable(bool v) {
    mIsVoiceEnable = v;
    store()->setBoolForKey("mIsVoiceEnable", v);
}

void GameData::setIsVibrationEnable(bool v) {
    mIsVibrationEnable = v;
    store()->setBoolForKey("mIsVibrationEnable", v);
}

void GameData::setEvaluation(bool v) {
    mEvaluation = v;
    store()->setBoolForKey("mEvaluation", v);
}

// This key is a balance key, unlike the settings around it, so the caller needs an open
// StoreTransaction.
void GameData::setStoryModeCompensation(bool v) {
    mStoryModeCompensation = v;
    store()->setBoolForKey("mStoryModeCompensation", v);
}

void GameData::setRivalBlock(int v) {
    // The property is the reverse of the setting: a block value of 0 is reported as "true", any
    // other value as "false".
    sendUserProperty("enemy_note", v == 0 ? "true" : "false", "bool");
    mRivalBlock = v;
    store()->setIntegerForKey("mRivalBlock_New", v);
}

// This flag and the next have no copy in memory: each read asks the store, and their setters can
// only turn them on.
bool GameData::getIsfirstOpenDiscordWnd() const {
    return store()->getBoolForKey("isfirstOpenDiscordWnd", false);
}
void GameData::setIsfirstOpenDiscordWnd() { store()->setBoolForKey("isfirstOpenDiscordWnd", true); }
bool GameData::getIsChooseOpenDiscordWnd() const {
    return store()->getBoolForKey("isChooseOpenDiscordWnd", false);
}
void GameData::setIsChooseOpenDiscordWnd() { store()->setBoolForKey("isChooseOpenDiscordWnd", true); }

// ---- Currencies -------------------------------------------------------------------------

void GameData::setCurMoney(int n) {
    // The caller must hold an open StoreTransaction, because "mCurMoney" is a balance key. n is
    // the new total, not a change to add, and it is stored without a range check.
    mCurMoney = n;
    store()->setIntegerForKey("mCurMoney", n);
    const std::string value = std::to_string(n);
    sendUserProperty("money_count", value, "int");
    sendSuperProperty("money", value, "int");
}

// Read from the store each time, so after a rollback there is no copy here that could still show
// the undone amount.
int GameData::getCurDiamond() const { return store()->getIntegerForKey("mCurDiamond", 0); }

// Also takes the new total and needs an open StoreTransaction.
void GameData::setCurDiamond(int n) {
    sendUserProperty("diamond_count", std::to_string(n), "int");
    store()->setIntegerForKey("mCurDiamond", n);
}

// ---- Counters ---------------------------------------------------------------------------

namespace {
// Counters come from the store; one at the int limit stays there.
int countOn(int count) { return count < INT_MAX ? count + 1 : count; }

// Shared by the full-screen and the video counters. Each new milestone also needs a token for both
// event names built from it.
bool isAdMilestone(int count) {
    return count == 1 || count == 3 || count == 5 || count == 10 || count == 15 || count == 20;
}
}  // namespace

void GameData::onEnterGameOver() {
    mEnterGameOver = countOn(mEnterGameOver);
    store()->setIntegerForKey("mEnterGameOver", mEnterGameOver);
    // The counter grows by one per call, so an exact match sends each milestone once until an
    // account reset removes the counter.
    switch (mEnterGameOver) {
        case 3: case 5: case 10: case 15: case 25: case 50: case 75: case 100:
            sendAttribution("KRBC_enter_overpage_" + std::to_string(mEnterGameOver));
            break;
        default:
            break;
    }
}

// Counts and stores first, so the property and the milestone event both carry the new number: the
// third call sends the event that ends in "_3".
void GameData::onShowFull() {
    mShowFull = countOn(mShowFull);
    store()->setIntegerForKey("mShowFull", mShowFull);
    sendUserProperty("ad_inter_count", std::to_string(mShowFull), "int");
    if (isAdMilestone(mShowFull)) {
        sendAttribution("KRBC_ad_inter_show_success_" + std::to_string(mShowFull));
    }
}

void GameData::onShowVideo() {
    mShowVideo = countOn(mShowVideo);
    store()->setIntegerForKey("mShowVideo", mShowVideo);
    sendUserProperty("ad_reward_count", std::to_string(mShowVideo), "int");
    if (isAdMilestone(mShowVideo)) {
        sendAttribution("KRBC_ad_video_rewarded_" + std::to_string(mShowVideo));
    }
}

// Takes the new total; unlike the counters above it does not count on by itself.
void GameData::setStartGameNum(int n) {
    mStartGameNum = n;
    store()->setIntegerForKey("mStartGameNum", n);
    sendUserProperty("songs_count", std::to_string(n), "int");
}

void GameData::setRookieguidetest(int v) {
    mRookieguidetest = v;
    store()->setIntegerForKey("mRookieguidetest", v);
}

void GameData::setRookieGuide() { applyGuideRule(); }

// Gives a new player a guide variant once and derives the flags from it. Variant 0 means not
// chosen yet and becomes 2 or 1 depending on mIsGoogleSH; it is stored, so later loads keep it.
// Variant 1 turns on no flag, 2 the song guide, 3 the two mod flags and 4 all three.
void GameData::applyGuideRule() {
    if (!mNewUser) return;
    if (mRookieguidetest == 0) setRookieguidetest(mIsGoogleSH ? 2 : 1);
    if (mRookieguidetest == 2 || mRookieguidetest == 4) mGuideSong = true;
    if (mRookieguidetest == 3 || mRookieguidetest == 4) {
        mGuideModBtn = true;
        mGuideModSong = true;
    }
}

// ---- Grades -----------------------------------------------------------------------------

int GameData::getHeroRatingNum(std::vector<float> thresholds, float percent) const {
    // A full 100 is the top grade whatever the thresholds say.
    if (percent >= 100.0f) return 4;
    // Searches from the last threshold down, so the list must be in ascending order. With {0, 60,
    // 80, 95} a percent of 85 stops at index 2, which getHeroRatingForNum turns into "A". The
    // decrement sits in the condition because the index is unsigned and could not fall below 0. An
    // empty list, or a percent under all thresholds, gives 0.
    for (size_t i = thresholds.size(); i-- > 0;) {
        if (percent >= thresholds[i]) return static_cast<int>(i);
    }
    return 0;
}

std::string GameData::getHeroRating(std::vector<float> thresholds, float percent) const {
    return getHeroRatingForNum(getHeroRatingNum(thresholds, percent));
}

std::string GameData::getHeroRatingForNum(int code) const {
    switch (code) {
        case 1: return "B";
        case 2: return "A";
        case 3: return "S";
        case 4: return "S+";
        // Code 0 and any code outside 1 to 4 read as the lowest grade.
        default: return "C";
    }
}

// ---- Page name --------------------------------------------------------------------------

std::string GameData::getNewPageName(std::string text) const {
    if (text.empty()) return text;
    std::string out;
    for (char c : text) {
        // Counts only the characters kept, so dropped dots do not use up the limit of 32.
        // "Song.List" becomes "songlist"; only the letters A to Z are changed, everything else is
        // copied as it is.
        if (out.size() >= kPageNameMax) break;
        if (c == '.') continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    return out;
}

std::string GameData::getCurPageName() {
    // An empty name falls back to the one made from the package name, which is what initKey sets.
    if (mCurPageName.empty()) mCurPageName = getNewPageName(kPackageName);
    return mCurPageName;
}

// ---- Account reset ----------------------------------------------------------------------

bool GameData::clearLocalAccountData() {
    // Deleting a key makes later reads return their default. An account value added to this list
    // must also be reset in resetAccountMemory, or the copy in memory would keep the old account's
    // value.
    static const char* const kKeys[] = {
        "year", "yday", "mOnlyReward", "mDifficultyRrise", "mRookieguidetest", "mStoryModel",
        "mCurSignInDay", "mNewCurSignInDay", "mPumpkinNum", "mPumpkinRewardNum", "mGetPumpkinNum",
        "mCheckTime", "mPrepareClickHeroNum", "mShowPrepareNum", "mReliveShowFull", "mStartGameNum",
        "mRivalBlock_New", "mIosDelayenter", "mCurGameDay", "mEnterGameOver", "mShowFull",
        "mShowVideo", "mCurMoney", "mCurDiamond", "mChristmasStockings", "mUserChristmasStockings",
        "mTaskLoginNum", "mTaskAdNum", "mTaskSongNum", "mCurTopSongId", "mCurUseHero", "mCurUseNote",
        "mCurUseGF", "mBossChallengeLastTime", "myChallengeBossType", "myChallengeScore",
        "myLastChallengeScore", "myChallengeCnt", "myChallengeGrade", "shopDiscountTime",
        "isShopDiamondFreeTime", "curTicket", "lastStoryChallengeIndex", "lastGetTicketTime",
        "ticketStoreNum", "dailyChallengeCnt", "dailyChallengeStartTime", "currentVersion",
        "mRankWeekIndex", "mFirstGame", "IsShowOpenDiscordWnd", "mIsVoiceEnable",
        "mIsVibrationEnable", "mNewUser", "mSignInState", "mNewSignInState", "mSignInAutomatic",
        "mEvaluation", "mStoryModeCompensation", "mChristmasLayerAutomatic",
    };
    engine::UserDefault* ud = store();
    // All deletions succeed or fail together, and balance keys such as "mCurMoney" may be deleted
    // only inside a transaction.
    engine::StoreTransaction reset;
    for (const char* key : kKeys) ud->deleteValueForKey(key);
    // This key carries the version name, so it cannot stand in the fixed list; only the flag of
    // the running version is removed.
    ud->deleteValueForKey("GoogleSHVersionCode_" + mStrVersion);
    // Unsaved, the account is still there, in the store and in memory.
    if (!reset.commit()) return false;
    resetAccountMemory();
    return true;
}

// ---- Small services ---------------------------------------------------------------------

engine::Node* GameData::onAddDragonBonesDaiji(std::string name, engine::Node* parent,
                                              std::string animation) {
    // Builds the animated figure from the files name + "_ske.json" and name + "_tex.json", both
    // registered under the same name so that the armature finds its textures. The result is null
    // when the skeleton, an armature or the display is missing, so callers must test it.
    engine::SkeletonFactory* factory = engine::SkeletonFactory::getInstance();
    engine::SkeletonData* skeleton =
        factory->loadSkeletonData(getRealPath(name + "_ske.json"), name, 1.0f);
    factory->loadTextureAtlasData(getRealPath(name + "_tex.json"), name, 1.0f);
    if (!skeleton) return nullptr;
    const std::vector<std::string> armatures = factory->getArmatureNames(name);
    if (armatures.empty()) return nullptr;
    // Only the first armature of the file is shown.
    engine::SkeletonDisplay* display = factory->buildArmatureDisplay(armatures.front(), "", "", "");
    if (!display) return nullptr;
    // Without a parent the figure is returned unattached, and the caller has to place it.
    if (parent) parent->addChild(display);
    // Starts at time 0; a play count of 0 means endless looping in DragonBones. With an empty
    // animation name the figure is left as built.
    if (!animation.empty()) display->getAnimation()->gotoAndPlayByTime(animation, 0.0f, 0);
    return display;
}

void GameData::doShake(float duration) {
    if (!mIsVibrationEnable) return;
    // The fraction is cut off, so a duration below 1 is passed on as 0.
    FunctionLibrary::getInstance()->doShake(static_cast<int>(duration));
}

// ---- Analytics --------------------------------------------------------------------------

void GameData::sendAttribution(const std::string& event) {
    // The token is looked up by the event's name, so the names built from a number in this file
    // must be spelt exactly as the lookup knows them.
    FirebaseAnalyticsService::getInstance()->trackEventAdjust(
        event, FirebaseAnalyticsService::getAttributionToken(event));
}

// The value always travels as text; type says how it is to be read, "int" or "bool" in the calls
// here.
void GameData::sendUserProperty(const std::string& name, const std::string& value, const char* type) {
    FirebaseAnalyticsService::getInstance()->trackEventThinking_User(name.c_str(), value.c_str(), type);
}

void GameData::sendSuperProperty(const std::string& name, const std::string& value, const char* type) {
    FirebaseAnalyticsService::getInstance()->trackEventThinking_SuperProperties(name.c_str(), value.c_str(),
                                                                               type);
}

// ---- Start-up values of the other areas -------------------------------------------------

std::string GameData::readVersionName() { return FunctionLibrary::getInstance()->getVersionName(); }

std::string GameData::readReleaseVersion() { return FunctionLibrary::getInstance()->getReleaseVersion(); }

void GameData::initKeyVideoState() {
    mVideoMcUp.reset();
    mVideoCallbackNum = -1;
}

// Needs the stored copies to be read already. The range test is written as a negation so that a
// NaN, which fails every comparison, is reported too.
void GameData::initKeyAudioSettings() {
    // Read with the stored copies; getBgmVolume clamps it on every read.
    if (!(mBgmVolume >= 0.0f && mBgmVolume <= 1.0f)) engine::log::warn(kTag, "stored music volume out of range; clamped");
}

// The play context, catalogue loads, song-list pages, current skins and the remembered first
// song are set in GameDataCatalogue.cpp.

void GameData::initKeyPreviewState() {
    // Runs on each initKey, so a reload also forgets a preview that was chosen before it.
    mIsClickStSong = false;
    mShiTingStart = 0.0f;
    mShiTingLength = 0.0f;
    mShowDownLoadSongId = -1;
    mCurShiTingId = -1;
}
