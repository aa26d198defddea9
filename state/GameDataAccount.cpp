// GameData: the in-memory side of the account reset. The reset deletes the account keys
// (GameData.cpp); the values loaded from them go back to what a start on a store without
// those keys gives, so no screen writes the deleted account back from memory.
#include "state/GameData.h"

void GameData::resetAccountMemory() {
    mRookieguidetest = 0;
    mStoryModel = 1;
    mCurSignInDay = 0;
    mNewCurSignInDay = 0;
    mPumpkinNum = 0;
    mPumpkinRewardNum = 0;
    mGetPumpkinNum = 1;
    mCheckTime = 0;
    mPrepareClickHeroNum = 2;
    mShowPrepareNum = 0;
    mStartGameNum = 0;
    mRivalBlock = 0;
    mIosDelayenter = 0;
    mCurGameDay = 0;
    mEnterGameOver = 0;
    mShowFull = 0;
    mShowVideo = 0;
    mCurMoney = 100;
    mChristmasStockings = 0;
    mUserChristmasStockings = 0;
    mTaskLoginNum = 0;
    mTaskAdNum = 0;
    mTaskSongNum = 0;
    mCurTopSongId = -1;
    mCurUseHero = 0;
    mCurUseNote = 0;
    mCurUseGF = 0;
    mFirstGame = true;
    mCurNewUser = true;
    mIsShowOpenDiscordWnd = false;
    mIsVoiceEnable = true;
    mIsVibrationEnable = true;
    mNewUser = true;
    mSignInState = true;
    mNewSignInState = true;
    mSignInAutomatic = true;
    mEvaluation = false;
    mStoryModeCompensation = false;
    mChristmasLayerAutomatic = true;
}
