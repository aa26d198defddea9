#pragma once
// The results scene, shown after every song. The play scene hands it the result through
// GameData and replaces itself with a new GameOver. On entering, the scene grades the result,
// writes the song's progress for the mode played, records the play in the statistics, and
// credits everything the result earns at once (stamps or pumpkins, the challenge grant,
// pending battle-pass experience), all in one store transaction, so leaving early or closing
// the app loses nothing and never keeps half of it. Then
// the percentage counts up to the grade, the page settles and shows what was paid, and the
// rewarded video can double the coins once.
//
// Split by concern: GameOver.cpp (construction, the build and its write-back),
// GameOverLayout.cpp (the nodes, the reveal arrangement, flashes, banners, tickets),
// GameOverRating.cpp (count-up and grade reveal), GameOverRewards.cpp (pumpkins, gold stamps,
// the video doubling), GameOverSettle.cpp (settling and the challenge grant display),
// GameOverExits.cpp (the hand-over to the exits).
#include <string>
#include <vector>

#include "engine/Types.h"
#include "kit/CSceneEx.h"
#include "results/ResultRewards.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine
class AchievementModel;
class GalleryModel;
class SongModel;

class GameOver : public CSceneEx {
public:
    // The scheduler keys and delays of the phases.
    static constexpr float kCountStartDelay = 0.2f;   // "mCurRating"
    static constexpr float kCountInterval = 0.0375f;  // one count-up tick
    static constexpr float kSettleDelay = 0.5f;       // "unUpdateRating", "unUpdateRatingSp"
    static constexpr float kGrantDelay = 0.9f;        // "unUpdateRatingSpSp"
    static constexpr float kVideoStepDelay = 0.2f;    // "addVideoBtn"
    static constexpr float kPumpkinStepDelay = 0.4f;  // "addPumpkinNode"
    static constexpr float kPumpkinInterval = 0.2f;   // one pumpkin
    static constexpr float kExitDelay = 0.2f;         // "addSongList", "addHomeBtn"
    static constexpr float kVideoPollInterval = 0.5f;
    static constexpr float kMusicWatchInterval = 2.0f;  // "initmp3"
    // A bar far above 100 (a broken result) would count for minutes; the count stops here.
    static constexpr float kCountUpCeiling = 200.0f;

    // The result as read from GameData when the page was built.
    struct ShownResult {
        int songId = 0;
        bool complete = false;
        std::string rating;
        float bar = 0.0f;
        int score = 0;
        int misses = 0;
        int combo = 0;
        int good = 0;
        int perfect = 0;
        bool isReplay = false;
        bool isFirstGame = false;
    };

    GameOver();
    ~GameOver() override;

    // Constructed and initialised; null when init fails.
    static GameOver* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The back key does nothing on this scene.
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;
    virtual void onKeyBack();

    // Observer of "addPumpkinNode".
    void addPumpkinNodeBanner(engine::Ref* object);

    // The build, run once by onEnter.
    virtual void initView();
    const ShownResult& getShownResult() const { return m_result; }

    // Layout.
    void doNewGameOverReady();
    void setHightlight(const std::string& image, engine::Node* sprite);
    void onNodeAc(engine::Node* node, float scale);
    void showAchievementTip(const std::string& icon, const std::string& name, const std::string& description,
                            int index);
    void refreshTick(float dt);

    // Count-up and grade reveal.
    void onUpdateRating(float dt);
    void onUpdateRatingSp(float dt);
    void onSpRatingAnimation(engine::Node* badge, const std::string& grade);

    // Settling.
    void unUpdateRating();
    void unUpdateRatingSp();

    // Pumpkins, gold stamps and the video doubling.
    void addPumpkinNode();
    void addVideoBtn();
    void onVideoBtnCallback(engine::Ref* sender);
    void updateVideoCallback(float dt);

    // The exits (GameOverExits.cpp): the song list of free play, the exit row of modes 0 to 2
    // (next song, home, replay), the challenge buttons of modes 3 to 5.
    // The next song the exit row offers, captured by the next button when it is built. tag is
    // the button's gate: not 0 means a rewarded video comes first.
    struct NextOffer {
        int songId = 0;
        std::string name;  // for analytics
        int position = 0;  // mod: the song's position in its mod
        int scenario = 0;
        bool intoNextMod = false;
        int tag = 0;
    };
    void addSongList();
    void addHomeBtn();
    // Starts a song (0: the current song again, as a replay); the mode is kept.
    void onPlaySongCallback(int songId);
    void onNextBtn(const NextOffer& offer);
    // The video polls "updateNextSongCallback", "updateNextModCallback", "updateNextStoryCallback".
    void updateNextCallback(const NextOffer& offer);
    void onHomeBtnCallback();
    void onReplayBtnCallback();
    void onGiveUpBtnCallback(engine::Ref* sender);
    void onNextBtnCallback(engine::Ref* sender);

    // ---- What the page holds (read by the exits and by tests) ------------------------------
    std::vector<float> ratingThresholds;
    std::string shownGrade;
    int coinReward = 0;
    int pumpkinCount = 0;
    int goldStampCount = 0;
    int diamondReward = 0;
    float countPercent = 0.0f;
    int tickSoundId = -1;
    std::string songName;
    int gradeNum = 0;
    int nextSongId = 0;
    std::vector<AchievementModel*> newAchievements;
    bool isLeaving = false;
    bool isFirstGamePlay = false;
    int musicId = -1;
    bool leftByButton = false;
    bool isFirstClear = false;
    std::string heroIcon;
    int heroSongsDone = 0;
    int heroSongsTotal = 0;
    engine::Vec2 scoreBoxPos;
    engine::Vec2 percentPos;
    engine::Vec2 coinIconPos;
    engine::Vec2 diamondIconPos;
    engine::Vec2 experienceIconPos;
    float titleShiftA = 0.0f;
    float titleShiftB = 0.0f;
    float scoreShift = 0.0f;
    float boxShift = 0.0f;
    float failTextShift = 0.0f;
    float heroShift = 0.0f;
    int expReward = 0;

    // What the build credited (shown later by the count-up, the stamps and the grant).
    bool passed = false;
    ResultRewards::Grant challengeGrant;
    int stampCoinsPaid = 0;
    int pumpkinsPaid = 0;
    // The coin balance before the gold stamps, so the counter can count them in one by one.
    int moneyBeforeStamps = 0;
    bool videoRewardPaid = false;
    // False when the store could not save the result: the page then shows the play, but no
    // reward of it flies in, and it offers no doubling.
    bool writeBackSaved = true;
    // 1 once the song list was asked for, 2 once the exit row was.
    int exitsReached = 0;

private:
    // Build steps (GameOver.cpp).
    SongModel* resultSong();
    bool readThresholds(SongModel* song);
    void unlockNextModSong();
    void writeBar(SongModel* song);
    void unlockGallery(SongModel* song);
    void recordStatistics();
    void checkAchievements();
    void writeModeProgress(SongModel* song, int score);
    void checkHeroSkin(SongModel* song);
    void setGradeRewards();
    void recordBossChallenge(int score);
    void experienceGate();
    void creditResult();
    // A write-back the store refused (the stored values, the statistics' among them, are read
    // again by the rollback): the song's gallery entries and what the page would show as paid
    // go back to where they stood before the build.
    void forgetUnsavedResult(SongModel* song, const std::vector<int>& galleryIds);
    void sendAnalytics(bool replayed);
    void musicWatchdog(float dt);
    std::string musicFile() const;

    // Layout (GameOverLayout.cpp).
    // Gives target the picture's frame; a picture that cannot be made leaves it as it is.
    static void swapFrame(engine::Node* target, const std::string& picture);
    // "%.0f%%" of a percentage, as every percentage label of the page shows it.
    static std::string percentText(float percent);
    void addBackground();
    void addSongTitle();
    void addChallengePanel(int score);
    engine::Label* addPanelLabel(const std::string& name, const std::string& text, const std::string& font,
                                 float size, const engine::Color3B& colour, const engine::Vec2& position,
                                 engine::Node* parent, int z);

    // Count-up (GameOverRating.cpp).
    // One tick of either variant; false when the count-up has ended.
    bool countTick(bool challenge);
    float countTarget() const;
    void buildStandardBadge();
    void gradeChange(const std::string& grade, bool challenge);

    // Rewards (GameOverRewards.cpp).
    void flyToCounter(engine::Node* icon, const engine::Vec2& target, float delay, int coins, int shownBalance);
    void addStatusText();
    int nextModSongId(bool& known);
    void findNextStorySong();

    // Settling (GameOverSettle.cpp).
    void showGrant();

    // Exits (GameOverExits.cpp).
    bool findNextOffer(NextOffer& offer);
    bool nextIsGated(const NextOffer& offer);
    // The free-play result's pending battle-pass experience, on leaving by next or replay.
    void creditPendingPassExp();
    void leaveForHome();

    ShownResult m_result;
    bool m_viewBuilt = false;
    bool m_hasSong = false;
    bool m_videoStepDone = false;
    bool m_countEnded = false;
    // Galleries the write-back unlocks, announced once it is saved.
    std::vector<GalleryModel*> m_galleryUnlocks;
};
