#pragma once
// The scene of one song. Its own song clock is the time base of play: 0 when the scene is
// built, still until the ready countdown ends, then growing by the frame time in every
// per-frame update. It is kept in double, so it is the director's total time since the
// countdown ended minus the pauses (guide pauses, the relive dialog and its countdown, leaving)
// to well under a millisecond over any song and at any frame rate: a float grown frame by
// frame drifts by tens of milliseconds over a long song. Chart rows are placed on that clock at
// their chart time plus songOffset; the song audio is re-aligned to the clock by seeking, never
// the other way round.
//
// A tap is judged on the song clock at the moment of its touch (songClockAt), not on the clock
// of the last frame before it, so a tap some milliseconds off its note gets the same judgement
// at every frame rate.
//
// The implementation is split by concern: GameScene.cpp (construction, song set-up, keys,
// clock, audio, countdown, back button), GameSceneNotes.cpp (spawn, note pass, row effects),
// GameSceneJudge.cpp (judging, health, fever, score), GameSceneVisuals.cpp (key and judgement
// visuals), GameSceneFlow.cpp (flow around the play loop and the hand-over of the result),
// GameSceneStaging.cpp (stage and characters).
#include <functional>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "kit/CSceneEx.h"

class BlockAttribute;
class BlockSprite;
class HeroModel;
namespace engine {
class SkeletonAnimation;
class SkeletonDisplay;
}  // namespace engine

class GameScene : public CSceneEx {
public:
    // ---- Rules of play ----------------------------------------------------------------------
    // Rows spawn this far ahead of the clock.
    static constexpr float kSpawnAhead = 5.0f;
    // |d| below these: perfect, good (d = song clock - note time at the tap).
    static constexpr float kPerfectWindow = 0.1f;
    static constexpr float kGoodWindow = 0.2f;
    // A guide note pauses play this long after its time.
    static constexpr float kGuidePauseDelay = 0.05f;
    static constexpr int kPerfectPoints = 100;
    static constexpr int kGoodPoints = 80;
    static constexpr int kFeverPoints = 200;
    static constexpr int kMissHealthLoss = 5;
    static constexpr int kDefaultStartHp = 20;
    // Player rows beyond startHp + this count at fever points in the maximum score.
    static constexpr int kRowsBeforeFever = 18;
    static constexpr int kFeverFeed = 5;
    static constexpr float kFeverFull = 100.0f;
    static constexpr int kTutorialSongId = 1001;
    static constexpr int kTutorialGuideNotes = 8;
    static constexpr float kHitLineShare = 0.15f;
    static constexpr int kLaneCount = 4;
    static constexpr float kLaneUnit = 0.125f;
    static constexpr float kDefaultBpm = 100.0f;
    static constexpr float kDefaultSongEndTime = 60.0f;
    static constexpr float kReadyDelay = 1.8f;
    static constexpr float kSeekDelay = 0.2f;
    static constexpr float kVolumeDelay = 0.4f;
    static constexpr float kLeaveDelay = 0.25f;
    static constexpr float kEndOfSongDelay = 1.0f;
    static constexpr float kDeathOfferDelay = 1.0f;
    static constexpr float kFirstGameGuardTime = 0.5f;
    static constexpr float kVibrateInterval = 0.1f;
    static constexpr int kVibrateDuration = 20;
    // Staging.
    static constexpr float kIdleBeats = 120.0f;  // idle period = this / bpm (two beats)
    static constexpr float kCameraTime = 3.0f;
    static constexpr float kCameraZoom = 1.15f;
    static constexpr float kMovieTime = 2.0f;
    static constexpr float kMovieBarShare = 0.25f;
    static constexpr float kMovieDarkenInterval = 0.039215688f;
    static constexpr int kMovieDarkenStep = 5;
    static constexpr float kNudge = 10.0f;
    static constexpr float kNudgeTime = 1.0f;
    static constexpr int kStageFadeTag = 255;
    static constexpr float kFlashFadeIn = 0.02f;
    static constexpr float kFlashFadeOut = 0.5f;
    static constexpr int kPartnerKeepSongId = 1018;

    // Judgement kinds, as the judgement display takes them.
    enum JudgementKind { kPerfect = 0, kGood = 1, kPassed = 2, kEmptyTap = 3 };

    // What a tool watching the play learns of each judgement.
    struct Judgement {
        // The song clock the judgement was made on (the tap's, for a tap).
        double clock = 0.0;
        int lane = 0;
        // (song clock - note time) x 1000; 0 for an automatic hit and for an empty tap.
        float offsetMs = 0.0f;
        int kind = kPerfect;
        bool automatic = false;
    };

    GameScene();
    ~GameScene() override;
    // Constructed and initialised; null when that fails.
    static GameScene* create();

    void onEnter() override;
    void onExit() override;

    // ---- Scene, song set-up, keys, clock, audio (GameScene.cpp) -----------------------------
    void initView();
    void onInitSong();
    void onInitKeys();
    void onGameUpdate(float dt);
    void onPlaySongMusic();
    void setSongTime();
    void onStopGame(engine::Ref* sender);
    void onCurSongTimeLabel();
    void onReadyGame(bool start);
    void onGameStopAnimation();
    void onGameStartAnimation();
    void setHpAndKeyVisible(bool visible);
    void addLoadNextTextures(std::string pathFormat, int count);
    // The back button's tap handler.
    void onBackButton(engine::Ref* sender);
    // A paid play whose entry the store refused: its price comes back and the player goes
    // home, to the page the song was started from.
    void leaveUnsavedPlay(int song);

    // ---- Notes (GameSceneNotes.cpp) ---------------------------------------------------------
    void onAddGameBlocks();
    // Consumes a note's head and applies its row effects.
    void onRemoveSpPng(BlockSprite* note);

    // ---- Judging, health, fever, score (GameSceneJudge.cpp) ---------------------------------
    // The judge of a tap on lane at the song clock of this moment (the guide's resume, tools).
    void onStartGame(int lane);
    // The judge of a tap on lane made when the song clock read clockAtTap.
    void onStartGame(int lane, double clockAtTap);
    void onComboAnimation(int kind);
    void onInitHp();
    void onHpEffect(int amount);
    void onCrazyBtn();
    void onInitScore(bool scoreChanged);

    // ---- Key and judgement visuals (GameSceneVisuals.cpp) -----------------------------------
    void onKeysTouchAction(int lane, bool released);
    void onKeysHitAction(int lane, int index);
    void addComboArmature(int kind);
    void onShowTip(std::string key);
    void onHpAction(float unused = 0.0f);
    void onHpIconAction(float unused = 0.0f);

    // ---- Flow around play and the hand-over (GameSceneFlow.cpp) -----------------------------
    void initAction();
    void onAddScenarioDialog();
    void onNewbieGuide(bool start);
    void onGuideBlock(BlockSprite* note);
    bool isFirstGameOrGuideGame() const;
    void onOverGame();
    void onDeathArmature();
    void onCycleArmature();
    void addGameReliveDialog(float unused = 0.0f);
    void onReliveConfirmed(engine::Ref* sender);
    void onReliveCanceled(engine::Ref* sender);
    void onOverGameLayer();

    // ---- Stage and characters (GameSceneStaging.cpp) ----------------------------------------
    void onReplaceHeroModel(int sceneId);
    void onCameraAnimation(int camera, float zoom);
    void onHeroAnimation(int index, int lane, bool hit, bool rival);
    void onHeroAnimationVisible(bool visible);
    void onMovieMode();
    void onDaijiAnimation(float unused = 0.0f);
    void onDragonBonesUpdate(float dt);
    void onShakeAc(int lane);
    void doShakeTime(int duration);
    void onReplaceHeroAnimation(int sceneId);
    void onReplaceHeroCallback();
    void onDragonBonesHeroAnimation(int index, int lane, bool hit);
    void onDragonBonesAnimation(engine::SkeletonDisplay* display, const std::string& name, float time, int playTimes,
                                bool thenReturn, const std::string& next);
    void onPlayAnimation(engine::SkeletonAnimation* animation, const std::string& name, float time, int playTimes);
    void addDragonBones(engine::Node* parent, std::string skeleton, std::string atlas, int armatureIndex,
                        std::string childName, engine::Vec2 position, int flip, float scale);
    float getDragonBonesAnimationDuration(std::string childName, std::string animName);
    void onDragonBonesMovieMode();
    // The character lists, with a default outside them.
    std::string getHeroPath(int i) const;
    float getHeroSc(int i) const;
    engine::Vec2 getHeroPos(int i) const;
    engine::Vec2 getHeroCamera(int i) const;
    std::string getHeroHpPathIndex(int i) const;
    std::string getHeroPathIndex(int i) const;
    int getHeroHierarchy(int i) const;
    bool getHeroDaijiAnimation(int i) const;
    void setHeroDaijiAnimation(int i, bool on);

    // The song clock at director time t (a touch's time): the clock of the last update plus
    // the time from that update to t while the clock runs; the clock as it stands while it is
    // stopped. A t more than a frame before the last update, past the coming frame (the
    // director's animation interval) or not a number is taken as now.
    double songClockAt(double t) const;

    // Where a tap on a lane lands: the lane's centre on the hit line.
    engine::Vec2 laneTapPoint(int lane) const { return engine::Vec2(laneX(lane), hitLineY); }

    // For tools (the host program): told of every judgement as it is made.
    std::function<void(const Judgement&)> judgementListener;
    // For tools: told of each step of the flow around play as it happens.
    std::function<void(const std::string&)> flowListener;

    // ---- Fields, in declaration order -------------------------------------------------------
    float songOffset = 0.0f;
    int pendingFlip = 0;
    int heroSlot = -1;
    int heroFlip = 0;
    int partnerSlot = -1;
    int partnerFlip = 0;
    std::vector<std::string> loadList;
    bool isLeaving = false;
    bool movieMode = false;
    float hitLineY = 0.0f;
    // Seconds; see the top of this file.
    double songClock = 0.0;
    // Director time at the end of the frame of the last per-frame update: where songClock is true.
    double songClockUpdatedAt = 0.0;
    int laneCount = kLaneCount;
    float laneUnit = kLaneUnit;
    bool isOver = false;
    bool isWaitingForTap = false;
    bool isMusicStarted = false;
    float lastHitOffsetMs = 0.0f;
    int lastHitLane = 0;
    bool vibrateReady = true;
    int songId = 0;
    int musicId = -1;
    float bpm = kDefaultBpm;
    float idleStartTime = 0.0f;
    std::vector<BlockAttribute*> chartRows;
    int nextRow = 0;
    std::vector<BlockSprite*> noteSprites;
    bool idleEnabled = false;
    std::vector<bool> characterIdleFlags;
    std::vector<int> sceneIds;
    std::vector<std::string> stagePictures;
    std::vector<std::string> characterPaths;
    std::vector<float> characterScales;
    std::vector<engine::Vec2> characterPositions;
    std::vector<engine::Vec2> cameraPoints;
    std::vector<std::string> heroHpPaths;
    std::vector<int> characterOrder;
    int combo = 0;
    int maxCombo = 0;
    int goodCount = 0;
    std::vector<float> ratingThresholds;
    int maxScoreNotes = 0;
    int maxScore = 0;
    int score = 0;
    int missCount = 0;
    int perfectCount = 0;
    float songEndTime = kDefaultSongEndTime;
    std::string songName;
    bool isReplay = false;
    bool isFirstGame = false;
    std::vector<HeroModel*> heroModels;
    float iconPulseStartTime = 0.0f;
    float barPulseStartTime = 0.0f;
    unsigned char feverOn = 0;
    int startHp = kDefaultStartHp;
    int hp = kDefaultStartHp;
    bool shakeMode = false;
    engine::Vec2 stageOffset;
    float idlePeriod = 0.0f;
    float idleLongest = 0.0f;
    float idleTimeScale = 1.0f;
    float idlePhase = 0.0f;

    // Skeletons that failed to load in this scene: not read again.
    std::vector<std::string> brokenSkeletons;

private:
    // The backdrop "wutai" in "mScenarioNode", null before the stage is built.
    engine::Node* stageNode() const;
    engine::SkeletonDisplay* characterDisplay(int index) const;
    // N: the characters that the character table lists.
    int characterCount() const;
    // Creates the characters in their creation order (the first N entries).
    void createCharacters();
    // The lane key of a lane, null outside 0 .. laneCount - 1.
    engine::Node* laneKey(int lane) const;
    float laneX(int lane) const;
    // The lane beam "mKeysOrbital_%d", made from picture when missing.
    engine::Node* laneBeam(int lane, const std::string& picture);
    // Pauses or resumes the health bar, its icons and the lane keys.
    void pausePlayControls(bool paused);
    // The counters and visuals of a perfect hit (judged or automatic).
    void applyPerfectHit(bool vibrate);
    void reportJudgement(int kind, int lane, float offsetMs, bool automatic, double clock);
    // The note pass of the per-frame update, from the last note to the first.
    void passNotes();
    // Every singer of a sung note or event row animates its lane.
    void singNote(BlockSprite* note);
    void resumeFromGuide(int lane);
    // The flow before the song (GameSceneFlow.cpp).
    void addNewbieGuide(bool start, int startedSongs);
    void addPrepareLayer(bool start);
    void startFromPrepareLayer(bool start);
    void onPrepareStart(bool start, const std::string& by);
    void reportFlow(const std::string& step);
    std::string clockText() const;
    // Skips rows on lanes no key can ever take (negative lanes), with one log line.
    void dropImpossibleRows();
    void addTapGuard(const std::string& name, int z);
    // One of the two forms of the countdown's end.
    void onReadyStart();
    void onReadyResume();
    void onReadyEnd();
};
