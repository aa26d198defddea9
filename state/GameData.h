#pragma once
// The game-state singleton: persisted progress, currencies, settings and counters, the
// catalogue tables, the play context of the next song and the results a finished song hands
// to the results scene. Everything runs on the main thread.
//
// Shared file: each area adds its members in a commented block of its own. The
// implementation is split by concern (GameData.cpp, GameDataConfig.cpp, GameDataProgress.cpp,
// GameDataContent.cpp, GameDataCatalogue.cpp, GameDataCharts.cpp, GameDataUi.cpp,
// GameDataAudio.cpp, GameDataBridge.cpp, GameDataCurrency.cpp, GameDataTips.cpp,
// GameDataScene.cpp, GameDataPreview.cpp, GameDataAccount.cpp, GameDataOwed.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/PeriodicSave.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "state/CatalogueTable.h"
#include "state/ChartRowStore.h"
#include "state/RecordPool.h"
#include "state/StoredInt.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Label;
class Node;
}  // namespace engine

class HotUpateListModel;
// Catalogue records (state/models)
class BattlePassModel;
class BlockAttribute;
class ChallengeBotModel;
class ChristmasReward;
class GemModel;
class HeroModel;
class ModModel;
class MoneyModel;
class NewStoryModel;
class PumpkinModel;
class ScenarioModel;
class SceneModel;
class SevenSignModel;
class ShopGFModel;
class ShopHeroModel;
class ShopNoteModel;
class SongModel;
class SplashTipListModel;
class StoryModel;
class TabModel;
class TaskModel;

class GameData : public engine::Ref {
public:
    // ---- Core: creation and the start-up load ----------------------------------------------
    static GameData* getInstance();
    // Tests only: drops the instance; the next getInstance builds a fresh one on the current
    // store (so every member starts again from its constructor and the start-up load).
    static void resetForTests();

    ~GameData() override;

    // The current-song results, written by the play scene, read by the results scene.
    virtual bool getCurSongComplete() const { return mCurSongComplete; }
    virtual void setCurSongComplete(bool v) { mCurSongComplete = v; }
    virtual std::string getCurSongRating() const { return mCurSongRating; }
    virtual void setCurSongRating(std::string v) { mCurSongRating = v; }
    virtual float getCurSongBar() const { return mCurSongBar; }
    virtual void setCurSongBar(float v) { mCurSongBar = v; }
    virtual int getCurSongScore() const { return mCurSongScore; }
    virtual void setCurSongScore(int v) { mCurSongScore = v; }
    virtual int getCurSongMisses() const { return mCurSongMisses; }
    virtual void setCurSongMisses(int v) { mCurSongMisses = v; }
    virtual int getCurSongCombo() const { return mCurSongCombo; }
    virtual void setCurSongCombo(int v) { mCurSongCombo = v; }
    virtual int getCurSongGood() const { return mCurSongGood; }
    virtual void setCurSongGood(int v) { mCurSongGood = v; }
    virtual int getCurSongPerfect() const { return mCurSongPerfect; }
    virtual void setCurSongPerfect(int v) { mCurSongPerfect = v; }
    // Review mode, twin of isHotOpenHide; the setter changes memory only.
    virtual bool getIsGoogleSH() const { return mIsGoogleSH; }
    virtual void setIsGoogleSH(bool v) { mIsGoogleSH = v; }

    // Runs the start-up load again on this instance (after a completed content update).
    void initData();

    // ---- A store transaction that did not commit (GameDataRollback.cpp) --------------------
    // The store puts its values back; this instance then reads every copy it keeps of them
    // again in place (members and catalogue records alike, so pages keep valid records),
    // refreshes every currency bar on the running scene, posts kStoreRolledBackNotification
    // (no object) for open pages, and shows the text of the language key kSaveFailedKey as a
    // tip named kSaveFailedTipName on the running scene (one at a time). Without a running
    // scene (a save refused at the launch) the message waits for the first scene. A store that
    // can only be read refuses every save: the message shows once a session. Tests count the
    // refusals with getSaveFailedCount() and the messages shown with getSaveFailedShownCount().
    // The flow itself checks its commit and skips its success steps. A transaction a flow
    // abandoned (a scope left without commit) is read back the same way, without the message:
    // the store did not refuse anything.
    static constexpr const char* kSaveFailedKey = "save_failed";
    static constexpr const char* kSaveFailedTipName = "mSaveFailedTip";
    static constexpr const char* kStoreRolledBackNotification = "onStoreRolledBack";
    int getSaveFailedCount() const { return mSaveFailedCount; }
    int getSaveFailedShownCount() const { return mSaveFailedShownCount; }
    // Holders of stored copies beyond the game state (the statistics) read theirs again there
    // too: after the game state's own copies, before the bars, the notification and the
    // message. One reader an owner, which removes it before it goes.
    static void addRollbackReader(const void* owner, std::function<void()> read);
    static void removeRollbackReader(const void* owner);
    // The start-up load.
    void initKey();

    // Newbie and launch flags.
    bool getNewUser() const { return mNewUser; }
    // Writes the key only: the in-memory value keeps its start value for the whole run.
    void setNewUser(bool v);
    bool getCurNewUser() const { return mCurNewUser; }
    bool getGuideSong() const { return mGuideSong; }
    void setGuideSong(bool v) { mGuideSong = v; }
    bool getGuideModBtn() const { return mGuideModBtn; }
    void setGuideModBtn(bool v) { mGuideModBtn = v; }
    bool getGuideModSong() const { return mGuideModSong; }
    void setGuideModSong(bool v) { mGuideModSong = v; }
    std::string getCurTabName() const { return mCurTabName; }
    void setCurTabName(std::string v) { mCurTabName = v; }
    float getCurDownLoadProgress() const { return mCurDownLoadProgress; }
    void setCurDownLoadProgress(float v) { mCurDownLoadProgress = v; }
    bool getIsReplay() const { return mIsReplay; }
    void setIsReplay(bool v) { mIsReplay = v; }
    bool getFirstGamePlay() const { return mFirstGamePlay; }
    void setFirstGamePlay(bool v) { mFirstGamePlay = v; }
    bool getFirstClickSong() const { return mFirstClickSong; }
    void setFirstClickSong(bool v);
    std::string getPlayGameStr() const { return mPlayGameStr; }
    void setPlayGameStr(std::string v) { mPlayGameStr = v; }
    std::string getPlayGameModStr() const { return mPlayGameModStr; }
    void setPlayGameModStr(std::string v) { mPlayGameModStr = v; }
    std::string getPlayGamePageStr() const { return mPlayGamePageStr; }
    void setPlayGamePageStr(std::string v) { mPlayGamePageStr = v; }
    int getBgmNum() const { return mBgmNum; }
    void setBgmNum(int v) { mBgmNum = v; }
    bool getFirstGame() const { return mFirstGame; }
    void setFirstGame(bool v);
    std::string getNewUserGo() const { return mNewUserGo; }
    void setNewUserGo(std::string v);

    // Currencies and settings. Balance setters take the new balance, not a difference.
    int getCurMoney() const { return mCurMoney; }
    void setCurMoney(int n);
    int getCurDiamond() const;  // read from the store on every call
    void setCurDiamond(int n);
    float getTitleTime() const { return mTitleTime; }
    void setTitleTime(float v);
    bool getIsVoiceEnable() const { return mIsVoiceEnable; }
    void setIsVoiceEnable(bool v);
    bool getIsVibrationEnable() const { return mIsVibrationEnable; }
    void setIsVibrationEnable(bool v);
    bool getEvaluation() const { return mEvaluation; }
    void setEvaluation(bool v);
    bool getSendIOSMassageTime() const { return mSendIOSMassageTime; }
    void setSendIOSMassageTime(bool v) { mSendIOSMassageTime = v; }
    int getRivalBlock() const { return mRivalBlock; }
    void setRivalBlock(int v);
    bool getStoryModeCompensation() const { return mStoryModeCompensation; }
    void setStoryModeCompensation(bool v);
    bool getIsShowOpenDiscordWnd() const { return mIsShowOpenDiscordWnd; }

    // Counters and the game day.
    int getCurGameDay() const { return mCurGameDay; }
    // The daily reset; called only by the start-up load.
    void setCurGameDay(int day);
    void onEnterGameOver();
    int getStartGameNum() const { return mStartGameNum; }
    void setStartGameNum(int n);
    void onShowFull();
    void onShowVideo();
    int getRookieguidetest() const { return mRookieguidetest; }
    void setRookieguidetest(int v);
    // Applies the guide rule to the current guide group.
    void setRookieGuide();
    bool getIsClickStSong() const { return mIsClickStSong; }
    void setClickStSong(bool v) { mIsClickStSong = v; }

    // Grades: 0 "C", 1 "B", 2 "A", 3 "S", 4 "S+".
    std::string getHeroRating(std::vector<float> thresholds, float percent) const;
    int getHeroRatingNum(std::vector<float> thresholds, float percent) const;
    std::string getHeroRatingForNum(int code) const;

    std::string getNewPageName(std::string text) const;
    std::string getCurPageName();
    std::string getStrVersion() const { return mStrVersion; }

    // Deletes the account keys from the store in one transaction and puts the values loaded
    // from them back to their defaults (GameDataAccount.cpp). Kept keys (volume, language,
    // per-song progress, ownership, statistics) and their values stay. False when the store
    // did not save it: then nothing was deleted.
    [[nodiscard]] bool clearLocalAccountData();
    // Idle skeletal animation of name, added to parent; null when it cannot be built.
    engine::Node* onAddDragonBonesDaiji(std::string name, engine::Node* parent,
                                        std::string animation);
    void doShake(float duration);
    void setIDFA() {}

    // Community invitation flags, read from the store on every call.
    bool getIsfirstOpenDiscordWnd() const;
    void setIsfirstOpenDiscordWnd();
    bool getIsChooseOpenDiscordWnd() const;
    void setIsChooseOpenDiscordWnd();

    // Hand-over values without accessors.
    // Song-list page memory: remembered scroll offset per page index (99999 = none), and the
    // song-list page's own float.
    static const int kSongListPageSlots = 100;
    float songListScrollOffsets[kSongListPageSlots];
    float songListOwnOffset = 99999.0f;
    // Pass values shown while the experience fly-in runs (0 otherwise).
    int shownPassLevel = 0;
    int shownPassExp = 0;
    // Developer switches, flipped only by the developer panel; never stored.
    bool devAutoPlay = false;
    bool devAutoPass = false;

    // ---- Server configuration and review mode ----------------------------------------------
    void onServerConfiguration(std::string file, std::string base, std::string key);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    bool isHotOpenHide() const { return mIsGoogleSH; }
    bool getIsOpenList() const { return mIsOpenList; }
    // Changing the switch re-reads the catalogue tables, which resolve through getRealPath.
    void setIsHotUpdate(bool v);
    // The launch's content-update phase has ended with the switch at `on`. The start-up load
    // and the splash each ask for the configuration, and a reply that arrives after the phase
    // ended leaves the switch (and so the catalogue) as the phase left it.
    void settleHotUpdate(bool on);
    void resetAfterGoogleShConfig();
    bool getShutDownPumpkin() const { return mShutDownPumpkin; }
    bool getShutDownChristmas() const { return mShutDownChristmas; }
    int getTopDropHeight();
    int getBottomDropHeight();
    int getStoryModel() const { return mStoryModel; }
    int getIosDelayenter() const { return mIosDelayenter; }
    bool getIsGamePlay() const { return mIsGamePlay; }
    void setIsGamePlay(bool v) { mIsGamePlay = v; }
    engine::Vec2 getStoryScrollViewContentOffset() const { return mStoryScrollOffset; }
    void setStoryScrollViewContentOffset(engine::Vec2 v) { mStoryScrollOffset = v; }
    // "NewMaxVersion" of the last reply that had it (0 until then); read by the splash scene.
    int newMaxVersion = 0;

    // ---- Battle pass, challenges, tickets, shop timers (store-backed) ----------------------
    int getBattlePassLevel() const;
    void setBattlePassLevel(int level);
    int getBattlePassExp() const;
    void setBattlePassExp(int exp);
    int getBattlePassSkipLevel() const;
    void setBattlePassSkipLevel(int level);
    bool getIsBattlePassRewardGet(int level, std::string track) const;
    void setIsBattlePassRewardGet(int level, std::string track, bool claimed);
    bool getIsFirstOpenPassPort() const;
    void setIsFirstOpenPassPort(bool v);
    // Experience and level climbed from `total`, in one transaction; its commit's result.
    [[nodiscard]] bool refreshPassPortLevel(int total);
    // The pass starts at level 1, its bonus levels after the table's last: stored the first
    // time the pass is shown (the home scene's button or the pass page, whichever comes
    // first). False when that did not save.
    [[nodiscard]] bool startBattlePassLevels();
    int dealExp(int exp, int level);
    int dealLevel(int exp, int level);
    // Mics level `level` costs: its row's score; 15 without a row or for a row costing nothing.
    int getBattlePassNeed(int level) { return passLevelNeed(level); }

    int getBossChallengeLastTime() const;
    void setBossChallengeLastTime(int t);
    bool getIsBossChallengeOpen() const;
    void setIsBossChallengeOpen(bool v);
    int getBossChallengeType() const { return mBossChallengeType; }
    void setBossChallengeType(int v) { mBossChallengeType = v; }
    bool getIsBossChallenge() const { return mIsBossChallenge; }
    void setIsBossChallenge(bool v) { mIsBossChallenge = v; }
    int getMyChallengeBossType() const;
    void setMyChallengeBossType(int v);
    int getMyChallengeScore() const;
    void setMyChallengeScore(int v);
    int getMyLastChallengeScore() const;
    void setMyLastChallengeScore(int v);
    int getMyChallengeCnt() const;
    void setMyChallengeCnt(int v);
    int getMyChallengeGrade() const;
    void setMyChallengeGrade(int v);
    bool getMyChallengeHasGetReward() const;
    void setMyChallengeHasGetReward(bool v);
    bool getIsFirstOpenNightMare() const;
    void setIsFirstOpenNightMare(bool v);

    int getChallengeBotScore(int slot) const;
    void setChallengeBotScore(int slot, int score);
    std::string getChallengeBotName(int slot) const;
    void setChallengeBotName(int slot, std::string name);
    std::string getChallengeBotBanner(int slot) const;
    void setChallengeBotBanner(int slot, std::string banner);
    std::string getChallengeBotPicture(int slot) const;
    void setChallengeBotPicture(int slot, std::string picture);
    int getChallengeBotAddScoreCnt(int slot) const;
    void setChallengeBotAddScoreCnt(int slot, int count);

    int getDailyChallengeStartTime() const;
    void setDailyChallengeStartTime(int t);
    int getDailyChallengeCnt() const;
    void setDailyChallengeCnt(int n);
    int getDailyChallengeSongList(int slot) const;
    void setDailyChallengeSongList(int slot, int songId);
    int getDailyChallengeSongId(int play) const;
    void setDailyChallengeSongId(int play, int songId);
    int getDailyChallengeSongEarn(int play) const;
    void setDailyChallengeSongEarn(int play, int amount);
    bool getIsFirstOpenDailyChallenge() const;
    void setIsFirstOpenDailyChallenge(bool v);
    bool getIsFirstOverDailyChallenge() const;
    void setIsFirstOverDailyChallenge(bool v);
    bool getIsDailyChallenge() const { return mIsDailyChallenge; }
    void setIsDailyChallenge(bool v) { mIsDailyChallenge = v; }

    int getWeekBarrierStatus(int week, int level) const;
    void setWeekBarrierStatus(int week, int level, int status);
    int getWeekGiftStatus(int week, int gift) const;
    void setWeekGiftStatus(int week, int gift, int status);
    int getLastStoryChallengeIndex() const;
    void setLastStoryChallengeIndex(int index);
    bool getIsFirstOpenStory() const;
    void setIsFirstOpenStory(bool v);
    void setCurrentTicket(int n);
    int getLastGetTicketTime() const;
    void setLastGetTicketTime(int t);
    int getTicketStoreNum() const;
    void setTicketStoreNum(int n);
    // The ticket refill (GameDataTickets.cpp), checked every frame by the home scene and the
    // results page at wall-clock `now`: while a ticket is held the wait restarts, and one
    // ticket comes kTicketRefillSeconds + 1 s after the balance dropped below 1 (a wait that
    // began in the future, a clock set back, starts again now). Refreshes the ticket box of
    // `scene`'s currency bar: the balance after a refill, the countdown while none is held.
    static constexpr int kTicketRefillSeconds = 3540;
    void refreshTicketWait(engine::Node* scene, std::int64_t now);
    // Starts the wait at `now` when none is stored (the ticket dialog's check).
    void startTicketWaitIfNone(std::int64_t now);
    // How the last paid weekly story play starts (1 from the weekly page, 2 the next level
    // from the results, 3 the same level again); -1 until a play is paid in this run.
    int weeklyStoryPlayWay = -1;

    // ---- Plays paid before their song enters play (GameDataOwed.cpp) ----------------------
    // A weekly level, a daily challenge round or a boss play is paid when it is chosen, and its song enters
    // play only after a curtain, a ticket fly-in or a download. What it took is stored as owed
    // in the same transaction as the payment: the song entering play settles it, a play that
    // does not start gives it back, and the next launch gives back whatever is still owed.
    struct OwedPlay {
        int songId = 0;  // the song of the play; 0 when nothing is owed
        int coins = 0;
        int tickets = 0;
        int dailyPlays = 0;
        int dailyPeriod = 0;  // start of the daily challenge period the plays came from
        int bossChances = 0;
        int bossPeriod = 0;  // end of the boss challenge the chances came from
        bool any() const { return coins > 0 || tickets > 0 || dailyPlays > 0 || bossChances > 0; }
    };
    OwedPlay getOwedPlay() const;
    // Stores what the play of songId has just taken as what it owes. What an earlier play
    // still owes, of this song or another, is given back first: that play cannot start any
    // more once another one is paid for, and one entry settles one payment. Call inside the
    // transaction that takes the payment. These three return their commit's result (a nested
    // one's true is "joined", as engine::StoreTransaction says).
    [[nodiscard]] bool addOwedPlay(int songId, int coins, int tickets, int dailyPlays, int bossChances = 0);
    // Whether songId's play is paid and still waits to enter play: what it owes is this
    // song's, and no refused give-back has put it past starting.
    bool isOwedPlayOf(int songId) const;
    // The song of songId enters play (inside the entry's transaction): what its play took is
    // spent for good. A payment whose play did not start and could not be given back then is
    // given back instead: it pays for no later play of the song.
    [[nodiscard]] bool onOwedPlayEntered(int songId);
    // Gives back what the play of songId owes (0: whatever is owed) in one transaction; once
    // saved, one log line that begins with why, the currency bars of the running scene and
    // kOwedPlayGivenBackNotification (no object) for the pages that show plays. False when it
    // owes nothing or the store did not save; then it comes back after the next save that
    // works, or at the next launch.
    [[nodiscard]] bool giveBackOwedPlay(int songId, const std::string& why);
    static constexpr const char* kOwedPlayGivenBackNotification = "owedPlayGivenBack";

    int getShopDiscountTime() const;
    void setShopDiscountTime(int t);
    int getIsShopDiamondFreeTime() const;
    void setIsShopDiamondFreeTime(int t);
    bool getIsShopDiamondFreeUse() const;
    void setIsShopDiamondFreeUse(bool v);
    bool getIsShopDiamondAdUse() const;
    void setIsShopDiamondAdUse(bool v);
    bool getCurGotoShop() const { return mCurGotoShop; }
    void setCurGotoShop(bool v) { mCurGotoShop = v; }
    bool getIsFirstSong() const;
    void setIsFirstSong(bool v);

    // ---- Sign-in, daily tasks, seasonal events (loaded at start, written through) ----------
    int getNewCurSignInDay() const { return mNewCurSignInDay; }
    void setNewCurSignInDay(int v);
    bool getNewSignInState() const { return mNewSignInState; }
    void setNewSignInState(bool v);
    int getCurSignInDay() const { return mCurSignInDay; }
    void setCurSignInDay(int v);
    bool getSignInState() const { return mSignInState; }
    void setSignInState(bool v);
    bool getSignInAutomatic() const { return mSignInAutomatic; }
    void setSignInAutomatic(bool v);
    bool getIsShowSignDialog() const { return mIsShowSignDialog; }
    void setIsShowSignDialog(bool v);

    std::string getTaskListStr() const { return mTaskListStr; }
    // The daily task reset.
    void setTaskListStr();
    int getTaskLoginNum() const { return mTaskLoginNum; }
    void setTaskLoginNum(int v);
    int getTaskAdNum() const { return mTaskAdNum; }
    void setTaskAdNum(int v);
    int getTaskSongNum() const { return mTaskSongNum; }
    void setTaskSongNum(int v);
    int getTaskRatingNum(int grade) const;
    void setTaskRatingNum(int grade);
    void setTaskRatingStr(std::string v);
    bool getTaskListCompleteForIndex(int index) const;
    void setTaskListCompleteStr(int index);

    int getChristmasStockings() const { return mChristmasStockings; }
    void setChristmasStockings(int v);
    int getUserChristmasStockings() const { return mUserChristmasStockings; }
    void setUserChristmasStockings(int v);
    bool getChristmasLayerAutomatic() const { return mChristmasLayerAutomatic; }
    void setChristmasLayerAutomatic(bool v);

    int getPumpkinNum() const { return mPumpkinNum; }
    void setPumpkinNum(int v);
    int getPumpkinRewardNum() const { return mPumpkinRewardNum; }
    void setPumpkinRewardNum(int v);
    int getGetPumpkinNum() const { return mGetPumpkinNum; }
    void setGetPumpkinNum(int v);
    engine::Vec2 getPumpkinRewardPos() const { return mPumpkinRewardPos; }
    void setPumpkinRewardPos(engine::Vec2 v) { mPumpkinRewardPos = v; }

    int getPrepareClickHeroNum() const { return mPrepareClickHeroNum; }
    void setPrepareClickHeroNum(int v);
    int getShowPrepareNum() const { return mShowPrepareNum; }
    void setShowPrepareNum(int v);
    void setIsShowOpenDiscordWnd(bool v);
    int getCheckTime() const { return mCheckTime; }
    // Clamped to -200..200 ms.
    void setCheckTime(int v);
    static constexpr int kCheckTimeLimit = 200;
    static int clampCheckTime(int ms) {
        return ms > kCheckTimeLimit ? kCheckTimeLimit : ms < -kCheckTimeLimit ? -kCheckTimeLimit : ms;
    }
    int getHomeSceneTabIndex() const { return mHomeSceneTabIndex; }
    void setHomeSceneTabIndex(int v) { mHomeSceneTabIndex = v; }

    // ---- Content updates and asset paths ---------------------------------------------------
    bool getIsHotUpdate() const { return mIsHotUpdate; }
    // The downloaded copy of path while content updates are on and it can be read, else the
    // asset path when it can be read, else "". Unchanged while updates are off.
    std::string getRealPath(std::string path);
    // Whether a downloaded file can be read. A table above the table reader's bound never can:
    // it is set aside once (renamed to "<path>.too-large", with one log line), so the asset's
    // own table is read in its place from then on; a good download of the path deletes it.
    static bool isUsableDownload(const std::string& path);
    static constexpr const char* kSetAsideSuffix = ".too-large";
    void addUpdateList();
    int getCurrentVersion() const;
    void setCurrentVersion(int version);
    void setNewVersion();
    int getNewVersion() const;
    bool isThisNeedUpdate(int version);
    std::vector<HotUpateListModel*> getHotUpateListModelByVersion(int version);
    std::vector<std::string> getPackageUpdateList(HotUpateListModel* package) const;
    std::string getHasCompleteUpdate() const;
    void setHasCompleteUpdate(std::string v);
    void checkNowVersion();
    std::vector<std::string> getDownloadList(int kind, int second);
    std::vector<std::string> getFirstInHotUpateListModel(int version);
    std::vector<std::string> getShopInHotUpateListModel(int version);
    std::vector<std::string> getSongInHotUpateListModel(int songId);
    bool checkHasHotUpdate(std::string path);
    void addNewCompleteHotUpdate(std::string path);
    bool checkFileisDownloadAll(std::string id, int kind, std::string extra);
    // The package table, in file order (at most 200 rows).
    int getHotUpateListModelCount() const { return mHotUpateTable.count(); }
    HotUpateListModel* getHotUpateListModelAt(int position) const { return mHotUpateTable.at(position); }
    // The pending download list of the running content-update pass (the splash scene fills
    // and empties it, the download screen takes from its front).
    std::vector<std::string> pendingDownloadList;

    // ---- Languages, labels, switch guard and effects (GameDataUi.cpp, GameDataAudio.cpp) ---
    // A label of plain text in `font` ("over/fonts/BadComic-Italic.ttf" when empty); falls
    // back to a system-font label when the font cannot be read. The caller adds it.
    engine::Label* onLabelDi(std::string text, float size, engine::Color3B color,
                             engine::Vec2 position, std::string font);
    // A label of the translation of `key`; chinese, japanese and traditional chinese always
    // use "fonts/arial.ttf". The two overloads differ only in argument order.
    engine::Label* onLabelStr(std::string key, float size, engine::Color3B color,
                              engine::Vec2 position, std::string font);
    engine::Label* onLabelStr(std::string key, std::string font, float size,
                              engine::Color3B color, engine::Vec2 position);
    // True while a scene-switch curtain ("mSwitchMc") is on the running scene: every button
    // handler returns at once then.
    bool onIsSwitchScene() const;
    // No banner is shown by this game; kept so screens can call it at their fixed points.
    void setBannerVisible(bool visible, std::string placement);
    // Plays an effect when the sound setting is on: 999, else -1 and nothing plays.
    int playEffect(const char* path, bool loop);

    // ---- Catalogue: songs, mods, stories, weekly story, tabs, top songs (GameDataCatalogue.cpp)
    // Loads the song, special-song, mod, story, weekly-story, tab, hero-skin, partner-skin and
    // top-song tables ("_ios" files in review mode) and combines them with the unlock keys.
    void addSongList();
    // First song-table record with that id; the special songs are not searched.
    SongModel* getSongByID(int songId);
    // The song table (the first getSongCount() entries are valid).
    SongModel** getSongList() { return mSongTable.data(); }
    int getSongCount() const { return mSongTable.count(); }
    // The record after the one with songId; the first record when that is the last or absent.
    SongModel* getNextSongByID(int songId);
    std::vector<int> getHaveSongs(int flag);
    // SongId of every song shipped in the assets (SongIsDownLoad 0), refilled by each load.
    const std::vector<int>& getBuiltInSongList() const { return mBuiltInSongList; }
    // Recounts the open songs and reports them to the statistics store and analytics.
    void onCurUnlockSongNum();
    void setOverListFirstSongId(int songId) { mOverListFirstSongId = songId; }
    SongModel* getOverListFirstSong();
    // Top-song rotation: -1 takes the next listed song that is still locked.
    void setCurTopSongId(int songId);
    int getCurTopSongId();
    const std::vector<int>& getTopSongList() const { return mTopSongList; }
    void setCurSong(int songId) { mCurSong = songId; }
    int getCurSong() const { return mCurSong; }
    void setCurModel(int mode) { mCurModel = mode; }
    int getCurModel() const { return mCurModel; }
    // Starts the current song in the current mode (GameDataPlayRoad.cpp): a built-in song at
    // once, any other through the download screen once its files are all present.
    // `notStarted`, when given, runs once if the song does not enter play after all: it is in
    // no table, or its files failed, stayed incomplete, or the player closed the download screen.
    void onGoToGameScene(std::function<void()> notStarted = nullptr);
    // The analytics event "click_start_song" of the next song, with the game-mode and page
    // words set before (GameDataPlayRoad.cpp).
    void onClickPlaySong(std::string songName, std::string enterType);
    // The common start of a song from a page (GameDataPlayRoad.cpp): songId becomes the
    // current song (0: the current song again, as a replay), the song sound plays, the curtain
    // comes down, and 0.25 s later, as a one-shot callback of owner under "GameScene" (so it
    // goes with the page), `starting` runs and then onGoToGameScene. The mode is not changed.
    // `notStarted` is handed on to onGoToGameScene.
    void playSongAfterCurtain(engine::Node* owner, int songId, std::function<void()> starting = nullptr,
                              std::function<void()> notStarted = nullptr);
    static constexpr float kSongStartDelay = 0.25f;
    void setCurModModelIndex(int position) { mCurModModelIndex = position; }
    int getCurModModelIndex() const { return mCurModModelIndex; }
    void setCurCoverNum(int position) { mCurCoverNum = position; }
    int getCurCoverNum() const { return mCurCoverNum; }
    void setSongType(int index) { mSongType = index; }
    // The song-list page index, wrapped into 0 .. songTypeCount - 1 and kept.
    int getSongType();
    // Number of song-list tab pages, written by the song page when it builds its tabs.
    int songTypeCount = 0;
    int getModModelCount() const { return mModTable.count(); }
    ModModel* getModModel(int position) const { return mModTable.at(position); }
    ModModel* getModModelIndex(int modIndex);
    int getStoryModelCount() const { return mStoryTable.count(); }
    StoryModel* getStoryModel(int position) const { return mStoryTable.at(position); }
    StoryModel* getStoryModelSongId(int songId);
    StoryModel* getNextStoryModel(int songId);
    void setStoryModelUnlockForSongId(int songId);
    int getNewStoryModelCount() const { return mNewStoryTable.count(); }
    std::vector<NewStoryModel*> getNewStoryWeekList(int week);
    NewStoryModel* getNewStoryModel(int index);
    NewStoryModel* getNewStoryModelById(int week, int barrier);
    NewStoryModel* getNextNewStoryModelById(int week, int barrier);
    // Week of the last weekly-story row; 0 for an empty table.
    // The last weekly row's week, within 0..kMaxWeeks.
    int getWeekAll() const;
    static constexpr int kMaxWeeks = CatalogueTable<NewStoryModel>::kMaxRows;
    int getTabModelCount() const { return mTabTable.count(); }
    TabModel* getTabModel(int position) const { return mTabTable.at(position); }
    TabModel* getTabModelByName(std::string name);

    // ---- Skins (GameDataCatalogue.cpp) ------------------------------------------------------
    int getShopHeroModelCount() const { return mShopHeroTable.count(); }
    int getShopGFModelCount() const { return mShopGFTable.count(); }
    int getShopNoteModelCount() const { return mShopNoteTable.count(); }
    ShopHeroModel* getShopHeroModel(int position) const { return mShopHeroTable.at(position); }
    ShopGFModel* getShopGFModel(int position) const { return mShopGFTable.at(position); }
    ShopNoteModel* getShopNoteModel(int position) const { return mShopNoteTable.at(position); }
    // First skin with that id, else the first skin; null only for an empty table.
    ShopHeroModel* getShopHeroModelById(int id);
    ShopGFModel* getShopGFModelById(int id);
    ShopNoteModel* getShopNoteModelById(int id);
    int getCurUseHero() const { return mCurUseHero; }
    int getCurUseNote() const { return mCurUseNote; }
    // 0 in review mode, whatever is stored.
    int getCurUseGF() const;
    void setCurUseHero(int id);
    void setCurUseNote(int id);
    void setCurUseGF(int id);

    // ---- Event and progression tables (GameDataCatalogue.cpp) -------------------------------
    // Loads the twelve event tables and the note-skin table.
    void addOtherList();
    int getSplashTipListModelCount() const { return mSplashTipTable.count(); }
    SplashTipListModel* getSplashTipListModel(int position) const { return mSplashTipTable.at(position); }
    SceneModel* getSceneModel(int id);
    ScenarioModel* getScenarioModel(int index);
    ScenarioModel* getScenarioModelForSongId(int songId);
    void setCurScenarioModel(int key) { mCurScenarioModel = key; }
    int getCurScenarioModel() const { return mCurScenarioModel; }
    int getTaskModelCount() const { return mTaskTable.count(); }
    TaskModel* getTaskModel(int position) const { return mTaskTable.at(position); }
    int getChristmasRewardCount() const { return mChristmasRewardTable.count(); }
    ChristmasReward* getChristmasReward(int position) const { return mChristmasRewardTable.at(position); }
    HeroModel* getHeroPath(std::string path);
    int getPumpkinModelCount() const { return mPumpkinTable.count(); }
    PumpkinModel* getPumpkinModel(int position) const { return mPumpkinTable.at(position); }
    int getChallengeBotModelCount() const { return mChallengeBotTable.count(); }
    ChallengeBotModel* getChallengeBotModel(int position) const { return mChallengeBotTable.at(position); }
    // Rebuilds the challenge type list with the bots of that boss type; the first one's full
    // score, 0 when none.
    int getChallengeTypeListAndMax(int type);
    ChallengeBotModel* getChallengeTypeBotModelById(int id);
    // n of the last getChallengeTypeListAndMax: the bots of that type, the roster slots.
    int getChallengeTypeBotCount() const { return static_cast<int>(mChallengeTypeList.size()); }
    int getBattlePassModelCount() const { return mBattlePassTable.count(); }
    BattlePassModel* getBattlePassModelAt(int position) const { return mBattlePassTable.at(position); }
    // The row whose BattlePassIndex is level.
    BattlePassModel* getBattlePassModel(int level);
    SongModel* getSpecialSongByID(int csvId);
    // The special song table in file order; entry b - 1 is the song of boss b.
    int getSpecialSongCount() const { return mSpecialSongTable.count(); }
    SongModel* getSpecialSongModel(int position) const { return mSpecialSongTable.at(position); }
    MoneyModel* getMoneyModel(int index);
    GemModel* getGemModel(int index);
    int getSevenSignModelCount() const { return mSevenSignTable.count(); }
    SevenSignModel* getSevenSignModel(int position) const { return mSevenSignTable.at(position); }

    // ---- Song charts (GameDataCharts.cpp) ---------------------------------------------------
    // Rows a chart keeps, twice the longest real chart; a chart with more is cut here, so a
    // broken or hostile download of notes all at one moment still plays in bounded memory.
    static constexpr size_t kMaxChartRows = 20000;
    // Reads chart name (the downloaded copy first) and caches it, replacing the cached list,
    // at most kMaxChartRows rows.
    std::vector<BlockAttribute*> loadSong(const std::string& name);
    // The cached chart, loaded first when its list is empty.
    std::vector<BlockAttribute*> getBlockAttributeMap(std::string name);
    void setBlockAttributeMap(std::string name, std::vector<BlockAttribute*> rows);

    // ---- Platform bridges (GameDataBridge.cpp) ----------------------------------------------
    // Schedules a local notice with placeholder texts; nothing in the game calls it.
    void doAddNotice();

    // ---- Ads: rewarded video and interstitial requests (GameDataAds.cpp) --------------------
    // Requests a rewarded video. The screen then reads getVideoCallbackNum every 0.5 s until
    // it is 3 (grant the reward) or 4 (no reward), and calls removeVideoMc.
    void showVideo(std::string event, std::string names, std::string values);
    // -1 pending, 3 reward earned, 4 failed or closed without reward.
    int getVideoCallbackNum() const { return mVideoCallbackNum; }
    // Written by the rewarded-video flow; a 3 also counts the Christmas ad task. The flag is
    // not used.
    void setVideoCallbackNum(int code, bool flag);
    // The transparent touch-swallowing overlay "mVideoMcSp" (z 999, gone after 10 s); false
    // while one is already up. The gate reopens whenever the overlay leaves the stage, also
    // with its scene.
    bool addVideoMc();
    // Removes the overlay, re-arms it and sets the result code back to -1.
    void removeVideoMc();
    // Runs `after` at once, before returning: the game shows no interstitial.
    void showInterstitialAd(std::function<void()> after, int kind, std::string placement);
    // Raised by the rewarded-video flow just before an ad is shown; audioReset lowers it.
    bool videoPlayedMark = false;

    // ---- Currency bars (GameDataCurrency.cpp) ----------------------------------------------
    // The top bar "mUserBg" on host; placement ("homepage", "settlement", "InputDialog") is
    // what its buttons pass on. Nothing is built when the bar picture cannot be made.
    void addMoneyBtn(engine::Node* host, std::string placement, bool showButtons);
    void addDiamondBtn(engine::Node* bar, std::string placement, bool withAvatar);
    void addTicketBtn(engine::Node* bar, std::string placement, bool withAvatar);
    // Show value (below 1: the real balance) on the bars under node and on a rename dialog
    // "mInputDialog" of node; pulse scales the digits (and the icon) briefly.
    void updateMoney(engine::Node* node, bool pulse, int value);
    void updateDiamond(engine::Node* node, bool pulse, int value);
    // A non-empty text (a waiting time) is shown small; an empty one shows the ticket count.
    void updateTicket(engine::Node* node, bool pulse, std::string text);
    void updateMoneySp(engine::Node* node, bool pulse, int value);
    void updateDiamondSp(engine::Node* node, bool pulse, int value);
    void updateTicketSp(engine::Node* node, bool pulse, std::string text);
    // World centre of a counter's icon, for the fly-in and other screens to aim at.
    engine::Vec2 getMoneyBtnPos(engine::Node* node);
    engine::Vec2 getDiamondBtnPos(engine::Node* node);
    engine::Vec2 getTicketBtnPos(engine::Node* node);
    engine::Vec2 getMoneyBtnSpPos(engine::Node* node);
    engine::Vec2 getDiamondBtnSpPos(engine::Node* node);
    engine::Vec2 getTicketBtnSpPos(engine::Node* node);
    // The stored "curTicket", read on every call.
    int getCurrentTicket() const;
    bool isDragonBonesStr(std::string) const { return true; }
    // Won on another page and already in the stored balance (addPendingCoins and
    // addPendingDiamonds), not yet flown into the bars: the home scene flies them on
    // "doMoneyAction" / "doDiamondAction" and sets them back to 0. Only the picture waits, so a
    // kill before the fly-in loses nothing.
    int pendingCoins = 0;
    int pendingDiamonds = 0;
    // Credits the balance now (saturating), in the caller's store transaction with what earned
    // the amount, and adds it to what the home scene's fly-in shows.
    void addPendingCoins(int amount);
    void addPendingDiamonds(int amount);
    // The shop section whose full list the next shop page opens (2 hero skins, 3 songs,
    // 4 note skins, 5 partner skins; -1 none); set by the wardrobe and the song list.
    int shopTarget = -1;
    // The shop page's pending list refresh after a purchase in its full list (kind 0 and
    // id -1: none); cleared by the page's "doShopListRefresh" handler.
    int shopRefreshKind = 0;
    int shopRefreshId = -1;
    // Battle-pass experience earned and not yet credited (stored "mPendingPassExp", so it
    // survives a restart): a new result adds to it; the home scene's
    // "refreshBattlePassProperty" flies it into the pass bar and sets it back to 0.
    StoredInt pendingPassExp{"mPendingPassExp"};
    // A new daily challenge draw was stored and the daily page has not shown it yet.
    bool dailySongsFresh = false;
    // The saves the game makes on its own, every frame or second: each waits out its own
    // refusals (engine::PeriodicSave) without holding back the others.
    struct PeriodicSaves {
        engine::PeriodicSave tickets{"the ticket refill"};
        engine::PeriodicSave dailyPeriod{"the daily challenge period"};
        engine::PeriodicSave bossCycle{"the boss challenge cycle"};
    };
    PeriodicSaves periodicSaves;

    // ---- Shared labels, tips, avatar button and the currency fly-in (GameDataTips.cpp) -----
    // base + "_tw.png", "_jp.png" or "_us.png" by the current language.
    std::string getLanguageSpStr(std::string base);
    // Touch guards in the 1000-point bands above and below a scrolling area of node.
    void addScrollMask(engine::Node* node, float top, float bottom, bool useNodeSize);
    // The avatar button "mPictureBtn" of the top bar; opens the profile card.
    void addPictureBtn(engine::Node* parent);
    void updatePicture(engine::Node* node);
    // Countdown text for end - now seconds; "" for a time in the past.
    std::string setTimeString(int type, int end, int now);
    // The translated key as a floating red tip on the running scene, wrapped within the
    // window; null without a scene.
    engine::Label* showTip(std::string key);
    void addJianTouAnimation(engine::Node* sprite, engine::Vec2 offset);
    engine::Size getRecordSize(engine::Ref*, engine::Size size) { return size; }
    // The currency fly-in: kind 0 coins, 1 diamonds, 8 one ticket spent, 9 battle-pass
    // experience. The balance moves once, when the fly-in starts (a ticket too), so a fly-in
    // cut short by a scene change has still credited or charged exactly once. A ticket cut
    // short by a new fly-in lands at once ("refreshChallenge"), so the level it paid for goes on.
    // The credit or charge is its own store transaction (call it outside one): false when it
    // did not commit, or no ticket was held, and then nothing flies.
    [[nodiscard]] bool doAnim(int kind, int amount, engine::Node* node);
    // The coin (0) or diamond (1) fly-in of doAnim for an amount already added to the
    // balance: the counters count up to the balance and nothing is credited again.
    void doAnimCredited(int kind, int amount, engine::Node* node);
    // doAnim in its two steps, for a flow whose store transaction must commit before anything
    // flies: the credit (inside the transaction) gives the values the fly-in counts from.
    void creditFlyIn(int kind, int amount, int& old, int& oldLevel);
    void flyIn(int kind, int amount, int old, int oldLevel, engine::Node* node);

    // ---- Scene-switch curtain and flash (GameDataScene.cpp) --------------------------------
    // The curtain "mSwitchMc" on the running scene: it swallows every tap until it removes
    // itself (after delay, or 0.25 s when animated). The int is not used.
    void onSwitchScene(bool reverse, bool animated, int unused, float delay);
    // A full-window flash of picture on node: wait, fade in, fade out, gone.
    void onSplashScreen(engine::Node* node, float delay, float fadeIn, float fadeOut,
                        std::string picture);

    // ---- Music, effects and song previews (GameDataAudio.cpp, GameDataPreview.cpp) ---------
    // Music channel wrappers; the id and flag arguments have no effect.
    bool play2d(const char* path, bool loop, float volume);
    void setVolume(int id, float volume);
    float getVolume(int id);
    bool setCurrentTime(int id, float seconds);
    float getCurrentTime(int id);
    void pauseAudioEngine(int id, bool flag);
    void resumeAudioEngine(int id, bool flag);
    // Stops the music channel, keeping its loaded data.
    void stopAudioEngine(int id, bool flag);
    void stopAllAudioEffects();
    bool getIsAudio();
    bool getAudioIsLoop(int) const { return false; }
    void setAudioLoop(int, bool) {}
    // The music volume, clamped into 0..1 (the clamped value is kept); the setter stores it
    // under "mBgmVolume".
    float getBgmVolume();
    void setBgmVolume(float volume);
    // After a rewarded video was shown: releases all audio and stops the preview.
    void audioReset();

    // False for a built-in song, true when its audio must be downloaded.
    bool isDownLoaDingSongString(int songId);
    // Whether the writable "data/" + name can be read; preloads it as music when asked.
    bool isHaveFileData(std::string name, bool preload);
    int getCurShiTingId() const { return mCurShiTingId; }
    // Starts the preview of songId (its window repeated until stopped), or stops with -1.
    void setCurShiTingId(int songId);
    // The two timer steps of a windowed preview.
    void updateCurShiTing(float dt);
    void delayCurShiTing(float dt);
    // True while a preview is current and an ad flow is waiting.
    bool isShiting();
    // Preview download states: 22 downloading, 11 downloaded, -1 failed (also: never set).
    void setShiTingId(int songId, int state);
    int getShiTingId(int songId) const;
    int getShowDownLoadSongId() const { return mShowDownLoadSongId; }
    void setShowDownLoadSongId(int songId) { mShowDownLoadSongId = songId; }
    // Marks downloaded every downloading song whose "%d.mp3" is the file name of file.
    void updateDownLoadSongForMap(std::string file);
    // Posts "onShiTingProgress" for every downloading song whose "%d.mp3" is the file name of
    // file; -1 marks it failed.
    void updateDownLoadSongForProgress(std::string file, float progress);

private:
    GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Core
    // The members that copy a stored value as it stands: read at the start-up load, and again
    // after a store transaction rolled back (which must not re-run the load's side effects).
    void readStoredCopies();
    // `told`: the store refused the transaction, and the player hears of it.
    void onStoreRolledBack(bool told);
    // Readers of the catalogue records' stored fields (unlocks, ownership, results) over their
    // table defaults, kept by the table loads so a rollback can read them again in place;
    // emptied when their tables are loaded again.
    std::vector<std::function<void()>> mSongListReaders;
    std::vector<std::function<void()>> mOtherListReaders;
    // The pending fly-in amounts from before the first credit inside the transaction open at
    // commit count `commits`, so its rollback takes its credits out of the fly-in too.
    struct PendingBeforeTransaction {
        int64_t commits = -1;
        int coins = 0;
        int diamonds = 0;
    };
    PendingBeforeTransaction mPendingBeforeTransaction;
    void rememberPendingBeforeTransaction();
    // Shows the save-failed message on the running scene, or waits for one.
    void tellSaveFailed();
    int mSaveFailedCount = 0;
    // A stored ticket wait in the future is logged once a run, not every frame.
    bool mFutureTicketLogged = false;
    int mSaveFailedShownCount = 0;
    // A message no scene could show yet: each frame looks for a scene until one shows it.
    bool mSaveFailedPending = false;
    bool mToldNothingIsKept = false;
    // Shows the stored balances on every currency bar of the running scene.
    void refreshCurrencyBars();
    // A paid play that did not start could not be given back (the store refused it): given
    // back after the next save that works (onStoreSaved, the store's saved listener).
    bool mOwedGiveBackDue = false;
    void onStoreSaved();
    void runGameDayStep();
    void resetAccountMemory();
    void applyGuideRule();
    // Start-up values that other areas own (start-up load steps 5-8, 11, 12, 22, 23, 25).
    void initKeyVideoState();
    void initKeyAudioSettings();
    void initKeyPlayContext();
    std::string readVersionName();
    // Start-up load step 11 (other tables, then the song catalogue).
    void loadCatalogue();
    void reloadSongCatalogue();
    void initKeySongListPages();
    // At launch, once the catalogue is loaded: a stored worn skin that is neither owned nor
    // offered falls back to the role's default skin.
    void wearOnlyWearableSkins();
    void initKeyRememberedFirstSong();
    void initKeyPreviewState();
    // Analytics, fire and forget.
    void sendAttribution(const std::string& event);
    void sendUserProperty(const std::string& name, const std::string& value, const char* type);
    void sendSuperProperty(const std::string& name, const std::string& value, const char* type);
    bool mNewUser = true;
    bool mCurNewUser = true;
    bool mGuideSong = false;
    bool mGuideModBtn = false;
    bool mGuideModSong = false;
    std::string mCurTabName;
    float mCurDownLoadProgress = 0.0f;
    bool mIsReplay = false;
    bool mFirstGamePlay = false;
    bool mFirstClickSong = true;
    std::string mPlayGameStr = "normal";
    std::string mPlayGameModStr = "freeplay";
    std::string mPlayGamePageStr = "homepage";
    int mBgmNum = -1;
    bool mFirstGame = true;
    std::string mNewUserGo = "normal";
    int mCurMoney = 100;
    float mTitleTime = 0.2f;
    bool mIsVoiceEnable = true;
    bool mIsVibrationEnable = true;
    bool mEvaluation = false;
    bool mSendIOSMassageTime = false;
    int mRivalBlock = 0;
    bool mStoryModeCompensation = false;
    bool mIsShowOpenDiscordWnd = false;
    int mCurGameDay = 0;
    int mEnterGameOver = 0;
    int mStartGameNum = 0;
    int mShowFull = 0;
    int mShowVideo = 0;
    int mRookieguidetest = 0;
    bool mIsClickStSong = false;
    bool mCurSongComplete = false;
    std::string mCurSongRating;
    float mCurSongBar = 0.0f;
    int mCurSongScore = 0;
    int mCurSongMisses = 0;
    int mCurSongCombo = 0;
    int mCurSongGood = 0;
    int mCurSongPerfect = 0;
    std::string mStrVersion;
    std::string mCurPageName;

    // Server configuration and review mode
    bool mIsGoogleSH = true;
    bool mIsOpenList = true;
    bool mIsHotUpdate = false;
    bool mHotUpdateSettled = false;
    bool mShutDownPumpkin = true;
    bool mShutDownChristmas = true;
    int mTopDropHeight = -1;
    int mBottomDropHeight = -1;
    int mStoryModel = 1;
    int mIosDelayenter = 0;
    bool mIsGamePlay = false;
    engine::Vec2 mStoryScrollOffset;

    // Battle pass, challenges, tickets, shop timers (in-memory parts)
    int passLevelNeed(int level);
    // Levels gained with `exp` from `level`, and the experience left.
    struct PassClimb {
        int exp;
        int level;
    };
    PassClimb climbPassLevels(int exp, int level);
    int mBossChallengeType = 1;
    bool mIsBossChallenge = false;
    bool mIsDailyChallenge = false;
    bool mCurGotoShop = false;

    // Sign-in, daily tasks, seasonal events
    int mNewCurSignInDay = 0;
    bool mNewSignInState = true;
    int mCurSignInDay = 0;
    bool mSignInState = true;
    bool mSignInAutomatic = true;
    bool mIsShowSignDialog = false;
    std::string mTaskListStr = "0_1_2_3";
    std::string mTaskListCompleteStr = "0_0_0_0";
    int mTaskLoginNum = 0;
    int mTaskAdNum = 0;
    int mTaskSongNum = 0;
    std::string mTaskRatingStr = "0_0_0_0_0";
    int mChristmasStockings = 0;
    int mUserChristmasStockings = 0;
    bool mChristmasLayerAutomatic = true;
    int mPumpkinNum = 0;
    int mPumpkinRewardNum = 0;
    int mGetPumpkinNum = 1;
    engine::Vec2 mPumpkinRewardPos;
    int mPrepareClickHeroNum = 2;
    int mShowPrepareNum = 0;
    int mCheckTime = 0;
    int mHomeSceneTabIndex = 0;

    // Content updates
    std::vector<HotUpateListModel*> packages() const;
    std::string readReleaseVersion();
    // A package applies when its AndroidV list holds the release version exactly.
    bool packageApplies(const HotUpateListModel* package) const;
    // The versions in (current, target] that have an applicable package, ascending.
    std::vector<int> neededVersionsAfter(int current, int target);
    // A song's content files (chart, hero files, first stage picture of each scene);
    // complete is false when the song or one of its scenes is unknown or a name is unsafe.
    std::vector<std::string> songContentFiles(int songId, bool& complete);
    std::string mReleaseVersion;
    CatalogueTable<HotUpateListModel> mHotUpateTable;
    int mNewVersion = 0;

    // Catalogue, skins, event tables (GameDataCatalogue.cpp)
    CatalogueTable<SongModel> mSongTable;
    CatalogueTable<SongModel> mSpecialSongTable;
    CatalogueTable<ModModel> mModTable;
    CatalogueTable<StoryModel> mStoryTable;
    CatalogueTable<NewStoryModel> mNewStoryTable;
    CatalogueTable<TabModel> mTabTable;
    std::vector<int> mTopSongList;
    std::vector<int> mBuiltInSongList;
    int mCurTopSongId = -1;
    int mTopSongTries = 0;
    int mCurSong = 1002;
    int mCurModel = 0;
    int mCurModModelIndex = 0;
    int mCurCoverNum = 0;
    int mSongType = 0;
    int mOverListFirstSongId = -1;
    CatalogueTable<ShopHeroModel> mShopHeroTable;
    CatalogueTable<ShopGFModel> mShopGFTable;
    CatalogueTable<ShopNoteModel> mShopNoteTable;
    int mCurUseHero = 0;
    int mCurUseNote = 0;
    int mCurUseGF = 0;
    CatalogueTable<SplashTipListModel> mSplashTipTable;
    CatalogueTable<SceneModel> mSceneTable;
    CatalogueTable<ScenarioModel> mScenarioTable;
    CatalogueTable<TaskModel> mTaskTable;
    CatalogueTable<ChristmasReward> mChristmasRewardTable;
    CatalogueTable<HeroModel> mHeroTable;
    CatalogueTable<PumpkinModel> mPumpkinTable;
    CatalogueTable<ChallengeBotModel> mChallengeBotTable;
    CatalogueTable<BattlePassModel> mBattlePassTable;
    CatalogueTable<MoneyModel> mMoneyTable;
    CatalogueTable<GemModel> mGemTable;
    CatalogueTable<SevenSignModel> mSevenSignTable;
    // Bots of the last getChallengeTypeListAndMax; the records belong to mChallengeBotTable.
    std::vector<ChallengeBotModel*> mChallengeTypeList;
    int mCurScenarioModel = 1;

    // Song charts (GameDataCharts.cpp): name -> rows in file order; mChartRows owns the rows.
    std::map<std::string, std::vector<BlockAttribute*>> mBlockAttributeMap;
    ChartRowStore mChartRows;

    // Ads (GameDataAds.cpp)
    int mVideoCallbackNum = -1;
    // Alive while a video overlay is on stage; it expires when the overlay leaves.
    std::weak_ptr<bool> mVideoMcUp;

    // Currency fly-in (GameDataTips.cpp)
    void arriveFlyIn(int kind, int icon, int count, int share, int old, int oldLevel);

    // Music and song previews (GameDataAudio.cpp, GameDataPreview.cpp)
    float mBgmVolume = 0.8f;
    int mCurShiTingId = -1;
    float mShiTingStart = 0.0f;
    float mShiTingLength = 0.0f;
    int mShowDownLoadSongId = -1;
    std::map<int, int> mShiTingStates;
    void cancelPreviewTimers();
};
