/*
 * Keeps the player's play statistics and the achievement, banner, picture and gallery tables, and
 * turns them into counts, progress and scores. init reads the saved counters first and loads the
 * tables after that, because achievement tips compare progress with those counters. A played song
 * goes through setSongVector, which updates its own record and the totals; onSave writes the
 * totals as one string. When a store transaction is undone, readStoredValues reads the stored
 * values back into the same objects. A score that rises drops the kept leaderboard list.
 */
#include "stats/InformationManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "kit/AppSettings.h"
#include "kit/GCCsvHelper.h"
#include "kit/MySprite.h"
#include "state/CatalogueLoad.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/StringUtils.h"
#include "state/TableNumberCheck.h"
#include "state/models/SongModel.h"
#include "state/models/TabModel.h"
#include "stats/AchievementModel.h"
#include "stats/BannerModel.h"
#include "stats/GalleryModel.h"
#include "stats/InformationAttribute.h"
#include "stats/PictureModel.h"

using textnum::toInt;

namespace {

// Created by the first getInstance call and held until resetForTests releases it.
InformationManager* s_instance = nullptr;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Grade codes 0 (C) to 4 (S+); 10 asks for a completion at any grade.
const int kGradeC = 0;
// Grades are compared as numbers, so a higher code must stay the better grade; setSongVector and
// getInformationForSong rely on that order.
const int kGradeSPlus = 4;
// Lies outside 0 to 4, so it cannot be taken for a grade.
const int kGradeCompleted = 10;

// Sort word for both achievements and gallery until a choice is stored.
const char* const kDefaultOrderWord = "Ownership";
const int kDefaultBannerId = 4;
const int kDefaultPictureId = 14;

// Names for players who never chose one; a number is appended.
const char* const kDefaultNames[] = {
    "Tempo",   "Riff",    "Echo",    "Cadence", "Treble", "Basso",  "Lyric",   "Melody",
    "Chorus",  "Reverb",  "Synco",   "Staccato", "Legato", "Forte", "Piano",   "Allegro",
    "Rondo",   "Sonata",  "Ballad",  "Groove",  "Rhythm", "Timbre", "Octave",  "Harmony",
    "Refrain", "Encore",  "Crescendo", "Fermata", "Vibrato",
};
// Computed from the array, so the index range in makeDefaultName follows the list.
const int kDefaultNameCount = static_cast<int>(sizeof(kDefaultNames) / sizeof(kDefaultNames[0]));
static_assert(sizeof(kDefaultNames) / sizeof(kDefaultNames[0]) == 29, "the name list holds 29 names");
const int kDefaultNameNumberMax = 99999;

// Tap shields of a scroll view: wider than the window, 400 points tall, 5 points off the strip.
const float kShieldExtraWidth = 50.0f;
const float kShieldHeight = 400.0f;
const float kShieldGap = 5.0f;

// The text made by to_string lives until the call returns, so the pointer passed is good during
// the call and not after it.
void sendUserProperty(const char* name, int value) {
    FirebaseAnalyticsService::getInstance()->trackEventThinking_User(name, std::to_string(value).c_str(), "int");
}

// The unlock fields use 0 for open, so a song is locked when both fields are non-zero. A song with
// 2 in the first and 0 for the story still takes part in the statistics. The mod field is not
// looked at.
bool lockedEverywhere(const SongModel* song) {
    return song->getSongIsUnlock() != 0 && song->getSongStoryIsUnlock() != 0;
}

// Song 1001 is kept under "mSongStr_1001"; with another prefix the records already stored would no
// longer be found.
std::string songKey(int songId) { return "mSongStr_" + std::to_string(songId); }

}  // namespace

InformationManager* InformationManager::getInstance() {
    if (!s_instance) s_instance = new InformationManager();
    return s_instance;
}

// Clearing the pointer makes the next getInstance build a new object, so pointers taken before
// this call must not be used again.
void InformationManager::resetForTests() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

// Registers the reload for undone transactions. The callback captures this, so the destructor has
// to remove it or it would be called on a dead object.
InformationManager::InformationManager() {
    GameData::addRollbackReader(this, [this]() { readStoredValues(); });
}

InformationManager::~InformationManager() { GameData::removeRollbackReader(this); }

// ---- Statistics ----------------------------------------------------------------------------

void InformationManager::init() {
    mServerAddress = AppSettings::getInstance()->rankServer;

    // An empty text means that no statistics were saved yet, and the counts are then built from
    // the catalogue.
    const std::string saved = store()->getStringForKey("mInformationStr2", "");
    parseInformationStr(saved);
    if (!saved.empty()) {
        // A one-time rebuild of the best-grade counts from the catalogue.
        if (store()->getBoolForKey("mRefreshSongRating", true)) {
            store()->setBoolForKey("mRefreshSongRating", false);
            refreshSave();
        }
    } else {
        // The first build below takes its grades from the catalogue anyway, so the one-time
        // rebuild is marked as done.
        store()->setBoolForKey("mRefreshSongRating", false);
        initInformationStr();
    }

    // Reset before the tables load, because the loaders add to these counts row by row; a second
    // init would otherwise count on top of the first.
    mCounts = Counts();
    mAchievementTipDone = false;
    // The kept readers hold pointers to table items, and loading adds new readers, so the old set
    // has to go first.
    mMarkReaders.clear();
    // Needs the counters parsed above, since it ends with setAchievementTip, which compares
    // progress with them.
    loadAchievements();
    loadBanners();
    loadPictures();
    loadGallery();

    mBestAllTimeScoreSeen = 0;
    mBestWeeklyScoreSeen = 0;
    mCurRanking = 1;
    // Has to come before the tests of mOpenRankWeek and mGameName below, which use what it reads.
    readStoredState();
    mRankTime = 0;
    // Once the player has opened the leaderboard, every start asks for the week.
    if (mOpenRankWeek) onGetWeeklyListTime();

    // setGameName also stores the made-up name, so the next start finds it and the player keeps
    // it.
    if (mGameName.empty()) setGameName(makeDefaultName());

    mRankList.clear();
    mWeeklyRankList.clear();
}

// Shared by init and readStoredValues, so a rollback restores the same fields a start loads. It
// writes to the members directly, because setters such as setCurBannerNum would store the value
// again and could drop the leaderboard lists.
void InformationManager::readStoredState() {
    engine::UserDefault* ud = store();
    mRankWeekIndex = ud->getIntegerForKey("mRankWeekIndex", 0);
    mOpenRankWeek = ud->getBoolForKey("mOpenRankWeek", false);
    mCurBannerNum = ud->getIntegerForKey("mCurBannerNum", kDefaultBannerId);
    mCurPictureNum = ud->getIntegerForKey("mCurPictureNum", kDefaultPictureId);
    mRankingLastPlaceScore = ud->getIntegerForKey("mRankingLastPlaceScore", 0);
    mWeekRankingLastPlaceScore = ud->getIntegerForKey("mWeekRankingLastPlaceScore", 0);
    mBlackList = ud->getBoolForKey("mBlackList", false);
    mRanking = ud->getIntegerForKey("mRanking", 0);
    mWeekRanking = ud->getIntegerForKey("mWeekRanking", 0);
    mLastWeekRanking = ud->getIntegerForKey("mLastWeekRanking", 0);
    mWeekRankingReward = ud->getIntegerForKey("mWeekRankingReward", 0);
    mGameName = ud->getStringForKey("mGameName", "");
    mThinkingDeviceId = ud->getStringForKey("mThinkingDeviceId", "");
    mSortAchievementStr = ud->getStringForKey("mSortAchievementStr", kDefaultOrderWord);
    mSortGalleryStr = ud->getStringForKey("mSortGalleryStr", kDefaultOrderWord);
}

namespace {

using CounterSetter = void (InformationManager::*)(const int&);
// Pairs a name in the saved text with the setter for its value, so that parsing and resetting walk
// the same table.
struct CounterEntry {
    const char* name;
    CounterSetter set;
};
// The counters of the statistics string "mInformationStr2", by their names in it.
const CounterEntry kStoredCounters[] = {
    {"songnum", &InformationManager::setHavaSongNum},
    {"play", &InformationManager::setPlaySongNum},
    {"complete", &InformationManager::setSongComplete},
    {"rS+", &InformationManager::setSongRating5},
    {"rS", &InformationManager::setSongRating4},
    {"rA", &InformationManager::setSongRating3},
    {"rB", &InformationManager::setSongRating2},
    {"rC", &InformationManager::setSongRating1},
    {"wrS+", &InformationManager::setSongWeekRating5},
    {"wrS", &InformationManager::setSongWeekRating4},
    {"wrA", &InformationManager::setSongWeekRating3},
    {"wrB", &InformationManager::setSongWeekRating2},
    {"wrC", &InformationManager::setSongWeekRating1},
    {"miss", &InformationManager::setCurSongMisses},
    {"good", &InformationManager::setCurSongGood},
    {"perfect", &InformationManager::setCurSongPerfect},
};

}  // namespace

// Splits at "_" and then at ":", so "play:12_rS+:3" sets plays to 12 and S+ results to 3. Pieces
// without a value and unknown names are passed over, and a counter the text does not name keeps
// its value. The names have to match those onSave writes.
void InformationManager::parseInformationStr(const std::string& text) {
    for (const std::string& piece : split(text, "_")) {
        const std::vector<std::string> parts = split(piece, ":");
        if (parts.size() < 2) continue;
        for (const CounterEntry& entry : kStoredCounters) {
            if (parts[0] == entry.name) {
                (this->*entry.set)(toInt(parts[1]));
                break;
            }
        }
    }
}

// Writes the sixteen counters as one string. Sixteen ints of at most 11 characters plus the names
// fit in 512, so nothing is cut off. A counter added here also needs an entry in kStoredCounters,
// or it is not read back.
void InformationManager::onSave() {
    char text[512];
    std::snprintf(text, sizeof(text),
                  "songnum:%d_play:%d_complete:%d_rS+:%d_rS:%d_rA:%d_rB:%d_rC:%d_wrS+:%d_wrS:%d_wrA:%d_"
                  "wrB:%d_wrC:%d_miss:%d_good:%d_perfect:%d",
                  getHavaSongNum(), getPlaySongNum(), getSongComplete(), getSongRating5(), getSongRating4(),
                  getSongRating3(), getSongRating2(), getSongRating1(), getSongWeekRating5(),
                  getSongWeekRating4(), getSongWeekRating3(), getSongWeekRating2(), getSongWeekRating1(),
                  getCurSongMisses(), getCurSongGood(), getCurSongPerfect());
    store()->setStringForKey("mInformationStr2", text);
}

// The setter number is the grade code plus one: grade 0 goes to SongRating1, grade 4 to
// SongRating5. Other codes change nothing, which leaves out songs without a result, rated -1. The
// sum saturates instead of overflowing.
void InformationManager::addBestGrade(int grade, int delta) {
    switch (grade) {
        case 0: setSongRating1(saturating::add(getSongRating1(), delta)); break;
        case 1: setSongRating2(saturating::add(getSongRating2(), delta)); break;
        case 2: setSongRating3(saturating::add(getSongRating3(), delta)); break;
        case 3: setSongRating4(saturating::add(getSongRating4(), delta)); break;
        case 4: setSongRating5(saturating::add(getSongRating5(), delta)); break;
        default: break;
    }
}

// Counts results, not songs, so it adds one and has no delta to take an older grade back.
void InformationManager::addWeekGrade(int grade) {
    switch (grade) {
        case 0: setSongWeekRating1(saturating::add(getSongWeekRating1(), 1)); break;
        case 1: setSongWeekRating2(saturating::add(getSongWeekRating2(), 1)); break;
        case 2: setSongWeekRating3(saturating::add(getSongWeekRating3(), 1)); break;
        case 3: setSongWeekRating4(saturating::add(getSongWeekRating4(), 1)); break;
        case 4: setSongWeekRating5(saturating::add(getSongWeekRating5(), 1)); break;
        default: break;
    }
}

// Counts each open song once, under the better of its normal and story ratings: ratings 1 and 3
// add one S. It adds to what is there, so the best-grade counters must be 0 on entry.
void InformationManager::initInformationStr() {
    GameData* data = GameData::getInstance();
    SongModel** songs = data->getSongList();
    for (int i = 0; i < data->getSongCount(); ++i) {
        const SongModel* song = songs[i];
        if (!song || lockedEverywhere(song)) continue;
        addBestGrade(std::max(song->getSongRating(), song->getSongStoryRating()), 1);
    }
    onSave();
}

// Zeroes the five best-grade counts first, since initInformationStr adds to them. Plays, hits,
// misses and weekly counts are left alone and saved again as they are.
void InformationManager::refreshSave() {
    setSongRating1(0);
    setSongRating2(0);
    setSongRating3(0);
    setSongRating4(0);
    setSongRating5(0);
    initInformationStr();
}

// Gives the one record of a song: the cached object if there is one, otherwise a new one filled
// from the store. A song with no stored text gets a record of zeros, which is cached too.
InformationAttribute* InformationManager::getSongVector(int songId) {
    for (InformationAttribute* record : mSongRecordCache) {
        if (record->getSongId() == songId) return record;
    }
    auto* record = new InformationAttribute();
    record->setSongId(songId);
    readSongRecord(record);
    // adopt hands the new object over to mSongRecords; the cache list below is the one searched
    // above and refilled after a rollback.
    mSongRecords.adopt(record);
    mSongRecordCache.push_back(record);
    return record;
}

void InformationManager::readSongRecord(InformationAttribute* record) {
    // Stored as id, plays, completions, then the C .. S+ counts.
    const std::vector<std::string> pieces = split(store()->getStringForKey(songKey(record->getSongId()), ""), "_");
    // Missing pieces read as 0, so an empty or short text still fills the record. For
    // "1001_5_3_0_1_1_0_1" plays are 5, completions 3, and B, A and S+ are 1 each. Piece 0, the
    // id, is not used.
    auto piece = [&pieces](size_t i) { return i < pieces.size() ? toInt(pieces[i]) : 0; };
    record->setPlaySongNum(piece(1));
    record->setSongComplete(piece(2));
    record->setSongRating1(piece(3));
    record->setSongRating2(piece(4));
    record->setSongRating3(piece(5));
    record->setSongRating4(piece(6));
    record->setSongRating5(piece(7));
}

// ---- A save the store refused ----------------------------------------------------------------

void InformationManager::readStoredValues() {
    // Counters the string does not hold read as they would at a launch: 0.
    for (const CounterEntry& entry : kStoredCounters) (this->*entry.set)(0);
    parseInformationStr(store()->getStringForKey("mInformationStr2", ""));
    // Refills the records in place, so pointers handed out by getSongVector show the stored counts
    // again.
    for (InformationAttribute* record : mSongRecordCache) readSongRecord(record);
    // These put the marks of the table items back, falling back to the table's own value where the
    // store has none.
    for (const auto& read : mMarkReaders) read();
    readStoredState();
    // No commit since the counts were kept: they were changed in the transaction undone.
    if (mCountsKeptAtCommit == store()->getCommitCount()) mCounts = mCountsBeforeTransaction;
    // Marks the kept copy as used up, so the next change inside a transaction keeps a new one.
    mCountsKeptAtCommit = -1;
}

// Before the first change in a transaction, copies the counts and notes the commit count. If that
// is 7, further changes at 7 leave the copy alone, and a rollback still at 7 restores it. After a
// commit the number differs, so the copy no longer applies.
void InformationManager::setCount(int Counts::*count, int n) {
    engine::UserDefault* ud = store();
    if (ud->inTransaction() && mCountsKeptAtCommit != ud->getCommitCount()) {
        mCountsKeptAtCommit = ud->getCommitCount();
        mCountsBeforeTransaction = mCounts;
    }
    mCounts.*count = n;
}

// Books one play of a song. It has to run before the song's rating is raised to the new result:
// the old best is read from the catalogue here, and a raised one would hide the improvement. The
// play is counted whatever the outcome, while completion and grade are handled separately.
void InformationManager::setSongVector(int songId, bool completed, int grade) {
    InformationAttribute* record = getSongVector(songId);
    const SongModel* song = GameData::getInstance()->getSongByID(songId);
    const int best = song ? std::max(song->getSongRating(), song->getSongStoryRating()) : 0;

    const int plays = saturating::add(record->getPlaySongNum(), 1);
    int completions = record->getSongComplete();
    if (completed) {
        setSongComplete(saturating::add(getSongComplete(), 1));
        completions = saturating::add(completions, 1);
    }
    record->setPlaySongNum(plays);
    record->setSongComplete(completions);

    // A grade outside 0 to 4 leaves the grade counts as they are; the play and a completion still
    // count.
    if (grade >= kGradeC && grade <= kGradeSPlus) {
        // The song moves from its old best grade to the new one.
        if (best < grade) {
            // With an old best of 2 and a new grade of 3, S goes up by one and A goes down by one,
            // so the song stays in a single count. An old best of -1 was in no count, so nothing
            // is taken away.
            addBestGrade(grade, 1);
            if (best >= kGradeC) addBestGrade(best, -1);
        }
        // Outside the test above, so a result no better than the old best still counts for the
        // week.
        addWeekGrade(grade);
        switch (grade) {
            case 0: record->setSongRating1(saturating::add(record->getSongRating1(), 1)); break;
            case 1: record->setSongRating2(saturating::add(record->getSongRating2(), 1)); break;
            case 2: record->setSongRating3(saturating::add(record->getSongRating3(), 1)); break;
            case 3: record->setSongRating4(saturating::add(record->getSongRating4(), 1)); break;
            default: record->setSongRating5(saturating::add(record->getSongRating5(), 1)); break;
        }
    }

    // Eight ints of at most 11 characters and seven separators need 95 characters, so 128 is
    // enough. The order has to match the piece numbers in readSongRecord.
    char text[128];
    std::snprintf(text, sizeof(text), "%d_%d_%d_%d_%d_%d_%d_%d", songId, record->getPlaySongNum(),
                  record->getSongComplete(), record->getSongRating1(), record->getSongRating2(),
                  record->getSongRating3(), record->getSongRating4(), record->getSongRating5());
    // This writes the song's own record; the changed totals reach the stored string through
    // onSave.
    store()->setStringForKey(songKey(songId), text);
}

// Counts the songs of a tab that reached the grade or a better one, or that were completed when
// grade is 10. It first collects open songs in mSongSelection, then checks their records. An empty
// tab name takes every open song, an unknown one gives 0, and so does a grade outside these codes.
int InformationManager::getInformationForSong(std::string tabName, int grade) {
    mSongSelection.clear();
    GameData* data = GameData::getInstance();
    SongModel** songs = data->getSongList();
    const int songCount = data->getSongCount();

    if (tabName.empty()) {
        for (int i = 0; i < songCount; ++i) {
            if (songs[i] && !lockedEverywhere(songs[i])) mSongSelection.push_back(songs[i]);
        }
    } else {
        const TabModel* tab = data->getTabModelByName(tabName);
        if (!tab) return 0;
        const std::vector<std::string>& words = tab->TabWords;
        for (int i = 0; i < songCount; ++i) {
            SongModel* song = songs[i];
            if (!song || lockedEverywhere(song)) continue;
            // A single word may be a difficulty, a mark or a hero name; in a longer list the words
            // are compared with the hero name alone.
            if (words.size() == 1) {
                const std::string& word = words[0];
                bool selected;
                // Difficulty 0 is easy, 1 normal and 2 hard. The hot and new fields work the other
                // way round from a usual flag: 0 means yes.
                if (word == "Normal") selected = song->getSongDifficulty() == 1;
                else if (word == "Easy") selected = song->getSongDifficulty() == 0;
                else if (word == "Hard") selected = song->getSongDifficulty() == 2;
                else if (word == "Hot") selected = song->getSongIsHot() == 0;
                else if (word == "New") selected = song->getSongIsNew() == 0;
                else selected = song->getSongHero() == word;
                if (selected) mSongSelection.push_back(song);
            } else {
                for (const std::string& word : words) {
                    if (song->getSongHero() == word) mSongSelection.push_back(song);
                }
            }
        }
    }

    int counted = 0;
    for (const SongModel* song : mSongSelection) {
        // May create and cache a record for a song not asked for before, so even this counting
        // changes the cache.
        const InformationAttribute* record = getSongVector(song->getSongId());
        // Result counts by grade code, C first.
        const int results[] = {record->getSongRating1(), record->getSongRating2(), record->getSongRating3(),
                               record->getSongRating4(), record->getSongRating5()};
        bool counts = false;
        if (grade >= kGradeC && grade <= kGradeSPlus) {
            // One result at the asked grade or above is enough: for grade 3 a song with an S or an
            // S+ counts, and it counts once however many it has.
            for (int k = grade; k <= kGradeSPlus; ++k) counts = counts || results[k] > 0;
        } else if (grade == kGradeCompleted) {
            counts = record->getSongComplete() > 0;
        }
        if (counts) ++counted;
    }
    return counted;
}

// Shared by the name and banner setters; when getIsEnterLeaderboard is false, the kept lists stay
// as they are.
void InformationManager::dropRankListsIfListed() {
    if (getIsEnterLeaderboard()) {
        // The next leaderboard visit submits again and shows the new name or banner.
        mRankList.clear();
        mWeeklyRankList.clear();
    }
}

// Returns false and keeps the old name when the text is refused; a name that needs cleaning is
// stored in its cleaned form. The checks come before the lists are dropped, so a refused name
// changes nothing.
bool InformationManager::setGameName(std::string name) {
    // The name is sent to the leaderboard: only well-formed text is kept.
    if (!isValidUtf8(name)) {
        engine::log::warn("Stats", "a display name that is not valid UTF-8 was refused");
        return false;
    }
    // Kept as any player's name is shown: no controls, direction or invisible format
    // characters, at most kMaxGameNameLength code points.
    const std::string clean = nameToShow(name);
    // Tested on the cleaned text, since a name made of removed characters turns out blank only
    // after cleaning.
    if (showsAsBlank(clean)) {
        engine::log::warn("Stats", "a display name that shows as nothing was refused");
        return false;
    }
    if (clean != name) engine::log::info("Stats", "a display name was stored cleaned and within its length");
    dropRankListsIfListed();
    mGameName = clean;
    store()->setStringForKey("mGameName", clean);
    return true;
}

std::string InformationManager::nameToShow(const std::string& name) {
    return textSafeToShow(name, static_cast<std::size_t>(kMaxGameNameLength));
}

// Joins a random word and a number padded to at least four digits: "Echo" with 42 gives
// "Echo0042", with 12345 "Echo12345". It just builds the text; storing is left to setGameName.
std::string InformationManager::makeDefaultName() const {
    const int index = engine::random::range(0, kDefaultNameCount - 1);
    const int number = engine::random::range(0, kDefaultNameNumberMax);
    char text[64];
    std::snprintf(text, sizeof(text), "%s%04d", kDefaultNames[index], number);
    return text;
}

// ---- Leaderboard score ---------------------------------------------------------------------

int InformationManager::getScore(int type) {
    int score;
    if (type == 1) {
        // Weighs S+ 10, S 5, A 3, B 2 and C 1: two S+, one S and three B give 20 + 5 + 6 = 31. The
        // LL factors make the sum 64-bit, so large counts do not overflow before it is brought
        // back to int.
        score = saturating::toInt(10LL * getSongRating5() + 5LL * getSongRating4() + 3LL * getSongRating3() +
                                  2LL * getSongRating2() + getSongRating1());
        // A score above the best seen since init makes the kept list out of date. An equal or
        // lower one leaves it in place.
        if (score > mBestAllTimeScoreSeen) {
            mRankList.clear();
            mBestAllTimeScoreSeen = score;
        }
    } else if (type == 2) {
        // Same weights on the weekly counts, with their own best value and their own list.
        score = saturating::toInt(10LL * getSongWeekRating5() + 5LL * getSongWeekRating4() +
                                  3LL * getSongWeekRating3() + 2LL * getSongWeekRating2() + getSongWeekRating1());
        if (score > mBestWeeklyScoreSeen) {
            mWeeklyRankList.clear();
            mBestWeeklyScoreSeen = score;
        }
    } else {
        // Another type gives 0 and touches neither the lists nor the best values.
        return 0;
    }
    return score;
}

// ---- Achievement, picture, banner and gallery tables ----------------------------------------

namespace {

// Banners and pictures share their five columns and their ownership rule. A row with a
// number cell that is not a number is kept out of the pickers (unlock -1), so no id it
// happens to read as can be chosen and stored.
template <typename T>
void fillOwnedItem(const std::string& file, TableNumberCheck& numbers, T* item, int column, std::string_view cell,
                   bool& unlockCell) {
    switch (column) {
        case 0: item->setIndex(numbers.read(column, cell)); break;
        case 1: item->setId(numbers.read(column, cell)); break;
        case 2: item->takeDisplayName(std::string(cell)); break;
        // A file name that is not accepted leaves the icon as it was.
        case 3: if (acceptTableFileName(file, cell)) item->takeIcon(std::string(cell)); break;
        case 4:
            item->setIsUnlock(numbers.read(column, cell));
            // Tells the row end that an unlock value was read; without this column the item keeps
            // its default and gets no reader for stored ownership.
            unlockCell = true;
            break;
        default: break;
    }
}

template <typename T>
void loadOwnedItems(const std::string& file, const char* ownedKey, CatalogueTable<T>& table, StoredReaders& readers) {
    GCCsvHelper csv;
    TableNumberCheck numbers(file);
    // The checker's count runs over the whole table, so the row end compares it with the count at
    // the previous row end: 2 before and 3 now means that this row had a bad cell.
    int badBefore = 0;
    bool unlockCell = false;
    loadCatalogueTable(
        csv, GameData::getInstance(), file, table,
        [&](T* item, int column, std::string_view cell) {
            fillOwnedItem(file, numbers, item, column, cell, unlockCell);
        },
        [&](T* item) {
            if (numbers.badCells() > badBefore) {
                // Set without keeping a reader, so a rollback does not bring the broken row back
                // into the pickers.
                item->setIsUnlock(-1);
            } else if (unlockCell) {
                // Owned (0) once stored so, else the table's price.
                const int tableUnlock = item->getIsUnlock();
                const std::string key = ownedKey + std::to_string(item->getId());
                // The table value is captured by copy, because the item's own field becomes 0 once
                // it is owned and a rollback may need the table's value again.
                readAndKeep(readers, [item, tableUnlock, key] {
                    item->setIsUnlock(store()->getBoolForKey(key, false) ? 0 : tableUnlock);
                });
            }
            // Both per-row values are reset whichever branch was taken; a flag left set would
            // treat the next row as having an unlock cell.
            badBefore = numbers.badCells();
            unlockCell = false;
            numbers.endRow();
        });
    numbers.report();
}

}  // namespace

// Fills the table and sets the tips after the last row. The count of completed achievements is not
// reset here, so it relies on init having cleared mCounts.
void InformationManager::loadAchievements() {
    GCCsvHelper csv;
    const std::string file = "data/achievementlist.csv";
    TableNumberCheck numbers(file);
    loadCatalogueTable(
        csv, GameData::getInstance(), file, mAchievementModels,
        [&file, &numbers](AchievementModel* a, int column, std::string_view cell) {
            switch (column) {
                case 0: a->setIndex(numbers.read(column, cell)); break;
                case 1: a->setId(numbers.read(column, cell)); break;
                case 2: a->takeAchievementName(std::string(cell)); break;
                case 3: a->takeAchievementStr(std::string(cell)); break;
                case 4: a->takeType(std::string(cell)); break;
                case 5: a->setNumber(numbers.read(column, cell)); break;
                case 6: a->setRating(numbers.read(column, cell)); break;
                case 7: a->takeTabName(std::string(cell)); break;
                case 8: if (acceptTableFileName(file, cell)) a->takeIcon(std::string(cell)); break;
                case 9: a->takeRewardType(std::string(cell)); break;
                case 10: a->setRewardNum(numbers.read(column, cell)); break;
                default: break;
            }
        },
        [this, &numbers](AchievementModel* a) {
            numbers.endRow();
            const std::string id = std::to_string(a->getId());
            // The reader keeps its own copy of the id text, because it can run again after a
            // rollback, when the locals of this call are gone.
            readAndKeep(mMarkReaders, [a, id] {
                a->setIsComplete(store()->getBoolForKey("mAchievementModel_" + id, false));
                a->setIsTip(store()->getBoolForKey("mAchievementModelTip_" + id, false));
            });
            // Uses the mark the reader has just set, so it has to stay below readAndKeep.
            if (a->getIsComplete()) ++mCounts.achievementsComplete;
        });
    numbers.report();
    setAchievementTip();
    sendUserProperty("achievement_num", mCounts.achievementsComplete);
}

void InformationManager::loadBanners() {
    loadOwnedItems("data/bannerlist.csv", "mBannerModel_", mBannerModels, mMarkReaders);
}

void InformationManager::loadPictures() {
    loadOwnedItems("data/picturelist.csv", "mPictureModel_", mPictureModels, mMarkReaders);
}

void InformationManager::loadGallery() {
    mCounts.galleriesComplete = 0;
    GCCsvHelper csv;
    const std::string file = "data/gallerylist.csv";
    TableNumberCheck numbers(file);
    loadCatalogueTable(
        csv, GameData::getInstance(), file, mGalleryModels,
        [this, &file, &numbers](GalleryModel* g, int column, std::string_view cell) {
            switch (column) {
                case 0: g->setModelIndex(numbers.read(column, cell)); break;
                case 1: g->setModelId(numbers.read(column, cell)); break;
                case 2: g->takeModelName(std::string(cell)); break;
                case 3: if (acceptTableFileName(file, cell)) g->takeModelIcon(std::string(cell)); break;
                case 4: g->takeModelLabel(std::string(cell)); break;
                case 5: {
                    // Unlocked (0) once stored so, else the table's condition.
                    const int tableUnlock = numbers.read(column, cell);
                    // The key needs the id from column 1, so that cell has to be read before this
                    // one; otherwise the id is still 0 and the wrong mark is looked up.
                    const std::string key = "mGalleryModel_" + std::to_string(g->getModelId());
                    // Here -1 stands for no stored entry. Another stored number, not just 0,
                    // replaces the table's condition.
                    readAndKeep(mMarkReaders, [g, tableUnlock, key] {
                        const int stored = store()->getIntegerForKey(key, -1);
                        g->setModelUnlock(stored == -1 ? tableUnlock : stored);
                    });
                    if (g->getModelUnlock() == 0) ++mCounts.galleriesComplete;
                    break;
                }
                // Drops one leading "0" from the text: "0Hello" becomes "Hello", and "00Hello"
                // keeps its second zero.
                case 6: g->takeModelText(std::string(cell[0] == '0' ? cell.substr(1) : cell)); break;
                default: break;
            }
        },
        [this, &numbers](GalleryModel* g) {
            numbers.endRow();
            const std::string key = "mGalleryModelRed_" + std::to_string(g->getModelId());
            readAndKeep(mMarkReaders, [g, key] { g->setIsNewUnlock(store()->getBoolForKey(key, false)); });
            if (g->getIsNewUnlock()) ++mCounts.redGalleries;
        });
    numbers.report();
    sendUserProperty("gallery_num", mCounts.galleriesComplete);
}

// Like the three lookups below, it takes the first match, so the earlier row wins if a table
// repeats an id.
AchievementModel* InformationManager::getAchievementModelById(int id) {
    return mAchievementModels.findFirst([id](AchievementModel* a) { return a->getId() == id; });
}

BannerModel* InformationManager::getBannerModelById(int id) {
    return mBannerModels.findFirst([id](BannerModel* b) { return b->getId() == id; });
}

PictureModel* InformationManager::getPictureModelById(int id) {
    return mPictureModels.findFirst([id](PictureModel* p) { return p->getId() == id; });
}

GalleryModel* InformationManager::getGalleryModelById(int id) {
    return mGalleryModels.findFirst([id](GalleryModel* g) { return g->getModelId() == id; });
}

// Marks achievements whose condition is met and counts those still waiting. The done flag limits
// this to one pass until init clears it. Completed ones are skipped, and ones marked earlier are
// counted without being checked again.
void InformationManager::setAchievementTip() {
    if (mAchievementTipDone) return;
    mAchievementTipDone = true;
    for (int i = 0; i < mAchievementModels.count(); ++i) {
        AchievementModel* a = mAchievementModels.at(i);
        if (a->getIsComplete() || a->getIsTip()) {
            if (a->getIsTip() && !a->getIsComplete()) setCurRedAchievementNum(getCurRedAchievementNum() + 1);
            continue;
        }
        // getType returns a copy; binding it to a const reference keeps that copy alive to the end
        // of the block.
        const std::string& type = a->getType();
        // Other types have a progress of 0, which would meet a Number of 0, so they are ruled out
        // before the comparison.
        const bool known = type == "perfect" || type == "miss" || type == "song";
        if (known && getAchievementProgress(a) >= a->getNumber()) {
            a->setIsTip(true);
            // Stored, so after the next start the achievement is counted through the branch above.
            store()->setBoolForKey("mAchievementModelTip_" + std::to_string(a->getId()), true);
            setCurRedAchievementNum(getCurRedAchievementNum() + 1);
        }
    }
}

// "perfect" and "miss" use the running totals, while "song" counts songs: a tab with rating 3
// counts its songs with S or better. Rating -1 asks for no grade, so with a tab it counts
// completed songs and without one it gives 0. A null achievement also gives 0.
int InformationManager::getAchievementProgress(const AchievementModel* achievement) {
    if (!achievement) return 0;
    const std::string& type = achievement->getType();
    if (type == "perfect") return getCurSongPerfect();
    if (type == "miss") return getCurSongMisses();
    if (type != "song") return 0;
    const int rating = achievement->getRating();
    if (!achievement->getTabName().empty()) {
        return getInformationForSong(achievement->getTabName(), rating == -1 ? kGradeCompleted : rating);
    }
    return rating == -1 ? 0 : getInformationForSong("", rating);
}

// Drops the kept leaderboard lists as a name change does; the picture setter below leaves them
// alone.
void InformationManager::setCurBannerNum(int id) {
    dropRankListsIfListed();
    mCurBannerNum = id;
    store()->setIntegerForKey("mCurBannerNum", id);
}

void InformationManager::setCurPictureNum(int id) {
    mCurPictureNum = id;
    store()->setIntegerForKey("mCurPictureNum", id);
}

void InformationManager::setSortAchievementStr(std::string word) {
    mSortAchievementStr = word;
    store()->setStringForKey("mSortAchievementStr", word);
}

void InformationManager::setSortGalleryStr(std::string word) {
    mSortGalleryStr = word;
    store()->setStringForKey("mSortGalleryStr", word);
}

// Puts an invisible tap catcher below and another above a scroll strip, so taps just outside it
// are taken there. bottomY is the strip's lower edge, and topInset is the distance from the window
// top to its upper edge.
void InformationManager::onAddScrollViewDi(engine::Node* node, float bottomY, float topInset) {
    if (!node) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto addShield = [&](const char* name, engine::Vec2 anchor, engine::Vec2 position) {
        // The name shows that a shield is already there, so a repeated call adds no second one. It
        // also means that new values for bottomY or topInset do not move an existing shield.
        if (node->getChildByName(name)) return;
        // The handler is empty on purpose: the sprite is there to take the tap, not to act on it.
        MySprite* shield = xal_CreateMySprite("mask9.png", [](engine::Ref*) {}, kClickEffectNone);
        shield->setName(name);
        shield->setOpacity(0);
        shield->setAnchorPoint(anchor);
        shield->setPosition(position);
        const engine::Size size = shield->getContentSize();
        // Keeps a picture without a size from causing a division by zero. A 50 by 50 picture in a
        // window 750 wide gets the scales 16 and 8.
        if (size.width > 0 && size.height > 0) {
            shield->setScale((win.width + kShieldExtraWidth) / size.width, kShieldHeight / size.height);
        }
        node->addChild(shield);
    };
    // Anchored at its top edge, so it hangs down from the strip: with bottomY 300 it covers 295
    // down to -105.
    addShield("diHeight", engine::Vec2(0.5f, 1.0f), engine::Vec2(win.width / 2, bottomY - kShieldGap));
    // Anchored at its bottom edge, so it reaches upward: with a window height of 1334 and an inset
    // of 200 it covers 1139 up to 1539.
    addShield("mHeight", engine::Vec2(0.5f, 0.0f), engine::Vec2(win.width / 2, win.height - topInset + kShieldGap));
}
