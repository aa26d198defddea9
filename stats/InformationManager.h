#pragma once
// The statistics store: lifetime play counts, the best-grade distribution over all songs, this
// leaderboard week's results per grade, a play record per song, the achievement, picture,
// banner and gallery tables, the display name and the leaderboard client's state. Everything
// persists in the key-value store; main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "state/CatalogueTable.h"
#include "stats/RankModel.h"
#include "stats/RankType.h"
#include "state/RecordPool.h"
#include "state/models/RecordField.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Node;
}
class AchievementModel;
class BannerModel;
class GalleryModel;
class InformationAttribute;
class PictureModel;
class SongModel;
struct RankListReply;

class InformationManager : public engine::Ref {
public:
    static InformationManager* getInstance();
    // Tests only: drops the instance; the next getInstance makes a fresh, empty one.
    static void resetForTests();

    ~InformationManager() override;

    // Counters, memory only until onSave. Names ending in a digit count grade code + 1:
    // SongRating5 is S+ .. SongRating1 is C.
    RHYTHM_RECORD_FIELD(int, HavaSongNum, 0)
    RHYTHM_RECORD_FIELD(int, SongNum, 0)
    RHYTHM_RECORD_FIELD(int, PlaySongNum, 0)
    RHYTHM_RECORD_FIELD(int, SongComplete, 0)
    RHYTHM_RECORD_FIELD(int, SongRating5, 0)
    RHYTHM_RECORD_FIELD(int, SongRating4, 0)
    RHYTHM_RECORD_FIELD(int, SongRating3, 0)
    RHYTHM_RECORD_FIELD(int, SongRating2, 0)
    RHYTHM_RECORD_FIELD(int, SongRating1, 0)
    RHYTHM_RECORD_FIELD(int, SongWeekRating5, 0)
    RHYTHM_RECORD_FIELD(int, SongWeekRating4, 0)
    RHYTHM_RECORD_FIELD(int, SongWeekRating3, 0)
    RHYTHM_RECORD_FIELD(int, SongWeekRating2, 0)
    RHYTHM_RECORD_FIELD(int, SongWeekRating1, 0)
    RHYTHM_RECORD_FIELD(int, CurSongMisses, 0)
    RHYTHM_RECORD_FIELD(int, CurSongGood, 0)
    RHYTHM_RECORD_FIELD(int, CurSongPerfect, 0)

public:
    // Red-dot counts: reached achievements not yet claimed, gallery unlocks not yet seen. Kept
    // in memory only; a store transaction that rolls back puts them back as they stood before it.
    int getCurRedAchievementNum() const { return mCounts.redAchievements; }
    void setCurRedAchievementNum(int n) { setCount(&Counts::redAchievements, n); }
    int getCurRedGalleryNum() const { return mCounts.redGalleries; }
    void setCurRedGalleryNum(int n) { setCount(&Counts::redGalleries, n); }

    // ---- Statistics ------------------------------------------------------------------------
    // Loads the statistics, the four tables and the leaderboard state; once per process.
    void init();
    // Writes the statistics string to "mInformationStr2".
    void onSave();
    // Adds every catalogue song's best grade to the best-grade counts, then saves.
    void initInformationStr();
    // Rebuilds the best-grade counts from the catalogue, then saves.
    void refreshSave();
    // The song's play record, read from "mSongStr_%d" on first use and cached; never null.
    InformationAttribute* getSongVector(int songId);
    // Records one finished play; call before the song's new best grade reaches the catalogue.
    void setSongVector(int songId, bool completed, int grade);
    // Songs of the tab (all songs for an empty name), not locked both in free play and in
    // story, whose record shows grade or better (grade 10: a completion).
    int getInformationForSong(std::string tabName, int grade);
    // Stores the name as nameToShow gives it; refuses (false, nothing changed) text that is not
    // valid UTF-8 and a name that shows as nothing once cleaned (showsAsBlank).
    bool setGameName(std::string name);
    // As stored, which an older build may have left unclean: screens show getGameNameToShow.
    std::string getGameName() const { return mGameName; }
    std::string getGameNameToShow() const { return nameToShow(mGameName); }
    // Code points of a display name: what the rename dialog lets the player type, and what
    // the leaderboard shows of any player's name.
    static constexpr int kMaxGameNameLength = 15;
    // A display name as the leaderboard shows it, whoever sent it (textSafeToShow).
    static std::string nameToShow(const std::string& name);

    // ---- Achievement, picture, banner and gallery tables -----------------------------------
    int getAchievementCount() const { return mAchievementModels.count(); }
    int getBannerCount() const { return mBannerModels.count(); }
    int getPictureCount() const { return mPictureModels.count(); }
    int getGalleryModelCount() const { return mGalleryModels.count(); }
    AchievementModel* getAchievementModel(int position) const { return mAchievementModels.at(position); }
    BannerModel* getBannerModel(int position) const { return mBannerModels.at(position); }
    PictureModel* getPictureModel(int position) const { return mPictureModels.at(position); }
    GalleryModel* getGalleryModel(int position) const { return mGalleryModels.at(position); }
    AchievementModel* getAchievementModelById(int id);
    BannerModel* getBannerModelById(int id);
    PictureModel* getPictureModelById(int id);
    GalleryModel* getGalleryModelById(int id);
    // The start-up achievement check; acts only on its first call after the tables loaded.
    void setAchievementTip();
    // An achievement's progress toward its Number, by its Type: lifetime perfects ("perfect")
    // or misses ("miss"); for "song" the songs of its tab (of all songs without a tab) that
    // reached its Rating or better, or with Rating -1 the tab's completed songs (none without
    // a tab); 0 for any other type or a null record.
    int getAchievementProgress(const AchievementModel* achievement);
    // Counted from the tables' marks at the load, then kept in memory as the red-dot counts are.
    int getAchievementCompleteNum() const { return mCounts.achievementsComplete; }
    void setAchievementCompleteNum(int n) { setCount(&Counts::achievementsComplete, n); }
    int getGalleryCompleteNum() const { return mCounts.galleriesComplete; }
    void setGalleryCompleteNum(int n) { setCount(&Counts::galleriesComplete, n); }
    int getCurBannerNum() const { return mCurBannerNum; }
    void setCurBannerNum(int id);
    int getCurPictureNum() const { return mCurPictureNum; }
    void setCurPictureNum(int id);
    std::string getSortAchievementStr() const { return mSortAchievementStr; }
    void setSortAchievementStr(std::string word);
    std::string getSortGalleryStr() const { return mSortGalleryStr; }
    void setSortGalleryStr(std::string word);
    // Transparent tap shields above and below a scroll view's visible strip; once per node.
    void onAddScrollViewDi(engine::Node* node, float bottomY, float topInset);

    // ---- Leaderboard state -----------------------------------------------------------------
    // The player's leaderboard score for a list (1 all-time, 2 weekly): 10 per S+, 5 per S,
    // 3 per A, 2 per B, 1 per C. A new best of the run empties that list's marker.
    int getScore(int type);
    std::string getServerAddress() const { return mServerAddress; }
    std::string getRankList() const { return mRankList; }
    void setRankList(std::string marker) { mRankList = marker; }
    std::string getWeeklyRankList() const { return mWeeklyRankList; }
    void setWeeklyRankList(std::string marker) { mWeeklyRankList = marker; }
    bool getOpenRankWeek() const { return mOpenRankWeek; }
    int getRankWeekIndex() const { return mRankWeekIndex; }
    int getRankTime() const { return mRankTime; }
    int getRanking() const { return mRanking; }
    int getWeekRanking() const { return mWeekRanking; }
    int getLastWeekRanking() const { return mLastWeekRanking; }
    int getRankingLastPlaceScore() const { return mRankingLastPlaceScore; }
    int getWeekRankingLastPlaceScore() const { return mWeekRankingLastPlaceScore; }
    bool getBlackList() const { return mBlackList; }
    int getWeekRankingReward() const { return mWeekRankingReward; }
    int getCurRanking() const { return mCurRanking; }

    // ---- Leaderboard client ----------------------------------------------------------------
    // Requests go to "http://" + the rankServer setting + path; replies come back on the main
    // thread. A request keeps the store alive until its reply was handled.
    // The server's time and week number.
    void onGetWeeklyListTime();
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // Submits the player's score for that list; the reply carries the list. False when
    // nothing was sent (no leaderboard server is set): no reply will come.
    bool onSubmitdatagetrank(RankType type);
    // Asks for a list without submitting.
    void onGetRankList(RankType type);
    // Both list requests end here; "onRankNotified" is posted whatever the outcome.
    void onHttpRequestCompletedRankList(engine::HttpClient* client, engine::HttpResponse* response);
    // Applies one list reply body.
    void onSetRankList(const std::string& body);
    // The S+, S and A counts of that list, "%d_%d_%d".
    std::string getScoreInfo(RankType type);
    // The player's picture and banner ids, "%d_%d".
    std::string getExtraData();
    // The player's id on the leaderboard: the analytics device id, asked of the platform once.
    std::string getThinkingDeviceId();
    // Keeps the id only while none is held.
    void setThinkingDeviceId(std::string id);
    // "%d.%02d.%02d-%d.%02d.%02d": Monday to Sunday of the running week, by the server's
    // time when known.
    std::string getWeekDateStr();
    // A greater week number ends the week: last week's place becomes a coin reward and the
    // weekly counts restart. A smaller one is taken without a reward. False when the store
    // could not save the change: nothing changed, in the store or here.
    [[nodiscard]] bool setRankWeekIndex(int week);
    // Once true, stays true; the first true asks for the server's time.
    void setOpenRankWeek(bool open);
    void setRankTime(int seconds) { mRankTime = seconds; }
    void setRanking(int place);
    void setWeekRanking(int place);
    void setLastWeekRanking(int place);
    void setRankingLastPlaceScore(int score);
    void setWeekRankingLastPlaceScore(int score);
    void setWeekRankingReward(int coins);
    void setBlackList(bool listed);
    // The player's score reaches the last place of either list.
    bool getIsEnterLeaderboard();
    // The rows of the last accepted lists, in the server's order.
    const std::vector<engine::RefPtr<RankModel>>& getAllTimeRankModels() const { return mAllTimeRankModels; }
    const std::vector<engine::RefPtr<RankModel>>& getWeeklyRankModels() const { return mWeeklyRankModels; }

private:
    InformationManager();

    // A store transaction that did not commit (passed on by GameData): every stored value held
    // here is read again in place (the counters, the song records, the tables' marks, the
    // leaderboard state, the name), so screens keep valid records and no later save stores
    // what was undone; the counts kept in memory only go back to before the transaction.
    void readStoredValues();
    // The leaderboard state, the name, the device id and the page orders, as stored.
    void readStoredState();
    void readSongRecord(InformationAttribute* record);
    struct Counts;
    // Changes one count of mCounts; inside a transaction, the counts as they stood before it
    // are kept first, until it ends.
    void setCount(int Counts::*count, int n);

    void parseInformationStr(const std::string& text);
    void addBestGrade(int grade, int delta);
    void addWeekGrade(int grade);
    // Empties both list markers when the player places on either list, so the next visit
    // submits again and shows the change.
    void dropRankListsIfListed();
    void loadAchievements();
    void loadBanners();
    void loadPictures();
    void loadGallery();
    std::string makeDefaultName() const;
    // False, with one log line naming `what`, when no server is set and nothing was sent.
    bool sendRankRequest(const char* path, const char* what, const std::string& body, bool listReply);
    void applyRankList(RankType type, const RankListReply& reply);

    std::vector<InformationAttribute*> mSongRecordCache;
    RecordPool mSongRecords;
    // Readers of the tables' stored marks over their table values, made at the load; run again
    // when a transaction rolls back.
    std::vector<std::function<void()>> mMarkReaders;
    struct Counts {
        int redAchievements = 0;
        int redGalleries = 0;
        int achievementsComplete = 0;
        int galleriesComplete = 0;
    };
    Counts mCounts;
    // The counts before the open transaction first changed them, with the store's commit
    // count then (-1: none kept).
    Counts mCountsBeforeTransaction;
    int64_t mCountsKeptAtCommit = -1;
    CatalogueTable<AchievementModel> mAchievementModels;
    bool mAchievementTipDone = false;
    int mCurBannerNum = 0;
    CatalogueTable<BannerModel> mBannerModels;
    int mCurPictureNum = 0;
    CatalogueTable<PictureModel> mPictureModels;
    CatalogueTable<GalleryModel> mGalleryModels;
    std::string mServerAddress;
    std::string mRankList;
    std::string mWeeklyRankList;
    std::string mThinkingDeviceId;
    std::string mSortAchievementStr;
    std::string mSortGalleryStr;
    // Scratch list of getInformationForSong; a song may appear once per matching word.
    std::vector<SongModel*> mSongSelection;
    bool mOpenRankWeek = false;
    int mRankWeekIndex = 0;
    int mRankTime = 0;
    int mRanking = 0;
    int mWeekRanking = 0;
    int mLastWeekRanking = 0;
    int mRankingLastPlaceScore = 0;
    int mWeekRankingLastPlaceScore = 0;
    bool mBlackList = false;
    int mWeekRankingReward = 0;
    int mCurRanking = 0;
    std::string mGameName;
    int mBestAllTimeScoreSeen = 0;
    int mBestWeeklyScoreSeen = 0;
    std::vector<engine::RefPtr<RankModel>> mAllTimeRankModels;
    std::vector<engine::RefPtr<RankModel>> mWeeklyRankModels;
};
