// GameData: the members that copy stored values, and what happens to them when a store
// transaction does not commit (a full disk, a store busy past its wait). The store has put its
// values back; every copy is read again in place, so no later write stores a change that was
// undone, and the player is told once that nothing was charged or given.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "state/GameData.h"

namespace {

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

const char* const kBarName = "mUserBg";
const char* const kSaveFailedPendingKey = "mSaveFailedPending";

// Every node under node (itself included) that carries a currency bar.
void forEachBarHost(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    if (!node) return;
    if (node->getChildByName(kBarName)) visit(node);
    for (engine::Node* child : node->getChildren()) forEachBarHost(child, visit);
}

struct RollbackReader {
    const void* owner;
    std::function<void()> read;
};

// Outlives every GameData instance: the holders register once, whichever instance is current.
std::vector<RollbackReader>& rollbackReaders() {
    static std::vector<RollbackReader> readers;
    return readers;
}

}  // namespace

void GameData::addRollbackReader(const void* owner, std::function<void()> read) {
    removeRollbackReader(owner);
    rollbackReaders().push_back({owner, std::move(read)});
}

void GameData::removeRollbackReader(const void* owner) {
    std::vector<RollbackReader>& readers = rollbackReaders();
    for (auto it = readers.begin(); it != readers.end();) {
        it = it->owner == owner ? readers.erase(it) : it + 1;
    }
}

void GameData::readStoredCopies() {
    engine::UserDefault* ud = store();
    static const struct { const char* key; int GameData::*member; int defaultValue; } ints[] = {
        {"mCurMoney", &GameData::mCurMoney, 100},
        {"mRookieguidetest", &GameData::mRookieguidetest, 0},
        {"mCurGameDay", &GameData::mCurGameDay, 0},
        {"mPrepareClickHeroNum", &GameData::mPrepareClickHeroNum, 2},
        {"mShowPrepareNum", &GameData::mShowPrepareNum, 0},
        {"mGetPumpkinNum", &GameData::mGetPumpkinNum, 1},
        {"mCurSignInDay", &GameData::mCurSignInDay, 0},
        {"mNewCurSignInDay", &GameData::mNewCurSignInDay, 0},
        {"mChristmasStockings", &GameData::mChristmasStockings, 0},
        {"mUserChristmasStockings", &GameData::mUserChristmasStockings, 0},
        {"mTaskLoginNum", &GameData::mTaskLoginNum, 0},
        {"mTaskAdNum", &GameData::mTaskAdNum, 0},
        {"mTaskSongNum", &GameData::mTaskSongNum, 0},
        {"mEnterGameOver", &GameData::mEnterGameOver, 0},
        {"mShowFull", &GameData::mShowFull, 0},
        {"mShowVideo", &GameData::mShowVideo, 0},
        {"mRivalBlock_New", &GameData::mRivalBlock, 0},
        {"mStartGameNum", &GameData::mStartGameNum, 0},
        {"mCurUseHero", &GameData::mCurUseHero, 0},
        {"mCurUseNote", &GameData::mCurUseNote, 0},
        {"mCurUseGF", &GameData::mCurUseGF, 0},
        {"mPumpkinNum", &GameData::mPumpkinNum, 0},
        {"mPumpkinRewardNum", &GameData::mPumpkinRewardNum, 0},
    };
    static const struct { const char* key; bool GameData::*member; bool defaultValue; } bools[] = {
        {"mFirstGame", &GameData::mFirstGame, true},
        {"IsShowOpenDiscordWnd", &GameData::mIsShowOpenDiscordWnd, false},
        {"mIsVoiceEnable", &GameData::mIsVoiceEnable, true},
        {"mIsVibrationEnable", &GameData::mIsVibrationEnable, true},
        {"mIsFirstClickSong", &GameData::mFirstClickSong, true},
        {"mSignInState", &GameData::mSignInState, true},
        {"mNewSignInState", &GameData::mNewSignInState, true},
        {"mSignInAutomatic", &GameData::mSignInAutomatic, true},
        {"mEvaluation", &GameData::mEvaluation, false},
        {"mStoryModeCompensation", &GameData::mStoryModeCompensation, false},
        {"mChristmasLayerAutomatic", &GameData::mChristmasLayerAutomatic, true},
    };
    static const struct { const char* key; std::string GameData::*member; const char* defaultValue; } texts[] = {
        {"newUserGo", &GameData::mNewUserGo, "normal"},
        {"taskListStr", &GameData::mTaskListStr, "0_1_2_3"},
        {"taskListCompleteStr", &GameData::mTaskListCompleteStr, "0_0_0_0"},
        {"mTaskRatingStr", &GameData::mTaskRatingStr, "0_0_0_0_0"},
    };
    static const struct { const char* key; float GameData::*member; float defaultValue; } floats[] = {
        {"mTitleTime", &GameData::mTitleTime, 0.2f},
        {"mBgmVolume", &GameData::mBgmVolume, 0.8f},
    };
    for (const auto& copy : ints) this->*copy.member = ud->getIntegerForKey(copy.key, copy.defaultValue);
    for (const auto& copy : bools) this->*copy.member = ud->getBoolForKey(copy.key, copy.defaultValue);
    for (const auto& copy : texts) this->*copy.member = ud->getStringForKey(copy.key, copy.defaultValue);
    for (const auto& copy : floats) this->*copy.member = ud->getFloatForKey(copy.key, copy.defaultValue);
    mCheckTime = clampCheckTime(ud->getIntegerForKey("mCheckTime", 0));
}

void GameData::rememberPendingBeforeTransaction() {
    engine::UserDefault* ud = store();
    if (!ud->inTransaction() || mPendingBeforeTransaction.commits == ud->getCommitCount()) return;
    mPendingBeforeTransaction = {ud->getCommitCount(), pendingCoins, pendingDiamonds};
}

void GameData::refreshCurrencyBars() {
    forEachBarHost(engine::Director::getInstance()->getRunningScene(), [this](engine::Node* host) {
        updateMoney(host, false, 0);
        updateDiamond(host, false, 0);
        updateTicket(host, false, "");
    });
}

void GameData::onStoreRolledBack(bool told) {
    readStoredCopies();
    for (const auto& read : mOtherListReaders) read();
    for (const auto& read : mSongListReaders) read();
    // No commit since the credits were remembered: they were made in the transaction undone.
    if (mPendingBeforeTransaction.commits == store()->getCommitCount()) {
        pendingCoins = mPendingBeforeTransaction.coins;
        pendingDiamonds = mPendingBeforeTransaction.diamonds;
    }
    mPendingBeforeTransaction = {};
    // The bots of the stored challenge, not of one whose start was undone.
    getChallengeTypeListAndMax(getMyChallengeBossType());
    // A copy, so a reader may remove its owner's entry.
    const std::vector<RollbackReader> readers = rollbackReaders();
    for (const RollbackReader& reader : readers) reader.read();

    refreshCurrencyBars();
    engine::NotificationCenter::getInstance()->postNotification(kStoreRolledBackNotification);

    if (!told) return;
    ++mSaveFailedCount;
    tellSaveFailed();
}

void GameData::tellSaveFailed() {
    // A store that can only be read refuses every save: the player hears it once a session.
    if (store()->isFileReadOnly() && mToldNothingIsKept) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (!scene) {
        // Refused before any scene ran (the launch): the first scene shows it.
        if (!mSaveFailedPending) {
            mSaveFailedPending = true;
            scheduler->schedule([this](float) { tellSaveFailed(); }, this, 0.0f, false, kSaveFailedPendingKey);
        }
        return;
    }
    if (mSaveFailedPending) {
        mSaveFailedPending = false;
        scheduler->unschedule(kSaveFailedPendingKey, this);
    }
    mToldNothingIsKept = mToldNothingIsKept || store()->isFileReadOnly();
    // One message on screen at a time, however many saves failed in a row.
    if (scene->getChildByName(kSaveFailedTipName)) return;
    if (engine::Label* tip = showTip(kSaveFailedKey)) {
        tip->setName(kSaveFailedTipName);
        ++mSaveFailedShownCount;
    }
}
