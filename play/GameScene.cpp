// The play scene: construction, entry and exit, the song set-up, the lane keys, the per-frame
// update and the song clock, the song audio, the song-time bar, the ready countdown, stopping
// and restarting play, and the back button.
#include "play/GameScene.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "kit/xalUIProgressBar.h"
#include "play/BlockSprite.h"
#include "play/LeaveForHome.h"
#include "play/WindowCover.h"
#include "state/GameData.h"
#include "state/models/BlockAttribute.h"
#include "state/models/SongModel.h"
#include "stats/InformationManager.h"

namespace {

const char* const kTag = "play";
// The index is the lane, from left to right, and onInitKeys reads one picture for each.
const char* const kKeyPictures[GameScene::kLaneCount] = {
    "home/Block/btn/left.png", "home/Block/btn/down.png", "home/Block/btn/up.png", "home/Block/btn/right.png"};
const char* const kBackPicture = "song/back.png";
const char* const kBackRightPicture = "song/back_right.png";
const char* const kBackRightTipPicture = "song/back_right_tip.png";
const char* const kGuardPicture = "mask9.png";
const char* const kTimeBarPicture = "game/wfds_pic_3_2.png";
const char* const kTimeBarBackgroundPicture = "game/wfds_pic_3.png";
const char* const kReadyPicture = "home/ready.png";
const char* const kGoPicture = "home/go.png";
// A key's tag is this base plus its lane, and the touch listener subtracts it again to learn which
// lane was hit.
const int kKeyTagBase = 1000;
const int kKeyZ = 2;
const int kBackButtonZ = 10;
// Higher than the z of the keys, the back button and the time bar, so a tap guard covers all of
// them.
const int kGuardZ = 999;
const int kTimeBarZ = 100;
const int kBossChallengeMode = 3;
const float kBackButtonInset = 80.0f;
const engine::Size kFirstGameBackArea(400, 200);
const float kGuardScale = 1.05f;
const float kReadyScale = 0.75f;
const float kGrowTime = 0.2f;
// The ready picture is removed after this time and the go picture starts to grow at the same
// moment, reaching full size at 1.3 + 0.2 = 1.5 s.
const float kReadyShownTime = 1.3f;
const int kPictureZ = 99;
const float kTimeBarTopInset = 80.0f;

std::string modeWord() { return GameData::getInstance()->getCurModel() != 0 ? "storymode" : "freeplay"; }

}  // namespace

// Marks play as active for as long as the scene object exists; the destructor clears the mark. The
// observer's lambda holds a bare this pointer, so the destructor must also remove it, or a later
// "StopGame" would call into a destroyed scene.
GameScene::GameScene() {
    GameData* gd = GameData::getInstance();
    gd->setShowDownLoadSongId(-1);
    gd->setIsGamePlay(true);
    isFirstGame = false;
    songName.clear();
    isOver = false;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { onStopGame(sender); }, "StopGame", nullptr);
}

GameScene* GameScene::create() {
    GameScene* scene = new (std::nothrow) GameScene();
    if (!scene) return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

GameScene::~GameScene() {
    GameData::getInstance()->setIsGamePlay(false);
    // loadList is filled by addLoadNextTextures; the textures named there are let go together with
    // the scene.
    for (const std::string& path : loadList) xal_RemoveTexture(path, true);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void GameScene::onEnter() {
    CSceneEx::onEnter();
    GameData* gd = GameData::getInstance();
    const int song = gd->getCurSong();
    // Read before onOwedPlayEntered, which settles the debt, because the decision below still has
    // to know whether this play was paid for.
    const bool paid = gd->isOwedPlayOf(song);
    // Declared outside the block so that the transaction object has ended before leaveUnsavedPlay
    // makes further changes to the stored state.
    bool saved = false;
    {
        // The song has entered play: it is counted as started and a price paid for it before
        // is spent, not owed any more, in one transaction with the writes of the set-up.
        engine::StoreTransaction transaction;
        const bool settled = gd->onOwedPlayEntered(song);
        initView();
        // The commit is attempted only when the debt was settled, and initView has to run before
        // it because the set-up's writes belong to the same transaction.
        saved = settled && transaction.commit();
    }
    // A free play goes on, uncounted (the player has been told); a paid one does not start.
    if (!saved && paid) leaveUnsavedPlay(song);
}

void GameScene::leaveUnsavedPlay(int song) {
    engine::log::warn(kTag, "the entry of paid song " + std::to_string(song) + " into play was not saved; it does not start");
    GameData* gd = GameData::getInstance();
    // As for any play that did not start; refused as well, it comes back after the next save
    // that works.
    (void)gd->giveBackOwedPlay(song, "the paid play's entry was not saved");
    // The home scene opens the page the song was started from, as after a play; the message
    // the refusal put up here goes along, so the player reads it there.
    engine::Scene* home = enterHomeScene();
    engine::Node* tip = getChildByName(GameData::kSaveFailedTipName);
    if (!home || !tip) return;
    // Removing the tip drops this scene's reference to it, which could be the last. The extra one
    // carries it over until the home scene holds it. Passing false leaves its running actions and
    // timers in place, so the message continues where it was.
    tip->retain();
    removeChild(tip, false);
    home->addChild(tip, tip->getLocalZOrder());
    tip->release();
}

void GameScene::onExit() {
    GameData::getInstance()->stopAudioEngine(musicId, false);
    // Forgets the stopped audio, so nothing later addresses it through the old id.
    musicId = -1;
    unscheduleAllCallbacks();
    CSceneEx::onExit();
}

// Null for a lane outside 0 to laneCount - 1 and for a key that has not been built, so callers
// check the result.
engine::Node* GameScene::laneKey(int lane) const {
    if (lane < 0 || lane >= laneCount) return nullptr;
    return getChildByName("mKey_" + std::to_string(lane));
}

// The window is split into units, and a lane's centre lies at an odd number of them. With a unit
// of 0.125 and a width of 800, lanes 0 to 3 are centred at 100, 300, 500 and 700.
float GameScene::laneX(int lane) const {
    const float width = engine::Director::getInstance()->getWinSize().width;
    return laneUnit * width + 2 * laneUnit * static_cast<float>(lane) * width;
}

// Sets up one play from the start and leaves it waiting: the song clock does not move until
// onReadyStart schedules the update. The order matters, because later steps use what earlier ones
// have set.
void GameScene::initView() {
    GameData* gd = GameData::getInstance();
    gd->audioReset();
    gd->setCurShiTingId(-1);
    idleEnabled = false;
    // The title time is in seconds and the check time in milliseconds, so a check time of 150 adds
    // 0.15.
    songOffset = gd->getTitleTime() + static_cast<float>(gd->getCheckTime()) / 1000.0f;

    // Has to come before the rest: it sets songId, which the audio path is made from, isFirstGame,
    // which chooses the back button, and chartRows, which the tempo is read from.
    onInitSong();

    isMusicStarted = false;
    nextRow = 0;
    songClock = 0.0;
    isOver = false;
    isWaitingForTap = true;
    shakeMode = false;
    stageOffset = engine::Vec2();
    idlePeriod = 0.0f;
    idleLongest = 0.0f;
    idleTimeScale = 1.0f;
    idlePhase = 0.0f;
    vibrateReady = true;
    bpm = kDefaultBpm;
    lastHitOffsetMs = 0.0f;
    lastHitLane = 0;
    // The first row's tempo replaces the default only when it is positive; an empty chart or a row
    // without a tempo keeps the default.
    if (!chartRows.empty() && chartRows.front()->getBlockBpm() > 0) bpm = chartRows.front()->getBlockBpm();

    // The audio starts muted at entry; the countdown's end aligns it and makes it audible.
    musicId = -1;
    if (!isMusicStarted) {
        // Tells onReadyStart that the audio is already running, so it seeks in it and does not
        // start it again.
        isMusicStarted = true;
        onPlaySongMusic();
    }

    onCameraAnimation(0, 0);
    onInitKeys();
    onInitHp();
    onInitScore(false);
    createCharacters();
    isLeaving = false;

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The drop is added to the usual inset from the top, so the button moves with the height
    // reserved there.
    const float top = win.height - kBackButtonInset + static_cast<float>(gd->getTopDropHeight());
    MySprite* back = xal_CreateMySprite(gd->getRealPath(isFirstGame ? kBackRightPicture : kBackPicture),
                                        [this](engine::Ref* sender) { onBackButton(sender); }, kClickEffectScale);
    back->setPosition(kBackButtonInset, top);
    back->setName("mStopMyGameBtn");
    addChild(back, kBackButtonZ);
    // The button is hidden rather than left out, because setHpAndKeyVisible looks it up by name
    // and applies the same mode rule.
    if (gd->getCurModel() == kBossChallengeMode) back->setVisible(false);
    if (isFirstGame) {
        engine::Sprite* tip = xal_CreateSprite(kBackRightTipPicture);
        tip->setAnchorPoint(engine::Vec2(1, 0.5f));
        tip->setPosition(-5, back->getContentSize().height / 2);
        back->addChild(tip);
        back->setPosition(win.width - kBackButtonInset, top);
        // In the first game the button sits at the right edge with a tip to its left, and this
        // wider area makes it easier to hit.
        back->setTouchAreaSize(kFirstGameBackArea);
    } else {
        back->setTouchAreaSizeScale(2.0f);
    }

    movieMode = false;
    onMovieMode();
    initAction();
}

// Resets the counters and flags of the last play, then loads the song's settings and chart for
// songId. Without a song record the defaults set first stay in force and no start is counted, but
// the chart is still loaded.
void GameScene::onInitSong() {
    GameData* gd = GameData::getInstance();
    // The sprites are taken off the scene before the list is cleared, since afterwards there would
    // be no way to reach them from here. Empty entries are skipped.
    for (auto it = noteSprites.rbegin(); it != noteSprites.rend(); ++it) {
        if (*it) (*it)->removeFromParent();
    }
    noteSprites.clear();

    songId = gd->getCurSong();
    idleStartTime = 0.0f;
    iconPulseStartTime = 0.0f;
    barPulseStartTime = 0.0f;
    startHp = kDefaultStartHp;
    combo = maxCombo = goodCount = missCount = perfectCount = 0;
    songName.clear();

    isReplay = gd->getIsReplay();
    // Replay is a one-time request: it is copied for this play and cleared, so the next song does
    // not count as a replay. The first-game flag below is handled the same way.
    gd->setIsReplay(false);
    isFirstGame = gd->getFirstGamePlay();

    if (isFirstGame) {
        // Early taps of the first-launch song are swallowed for a moment.
        addTapGuard("mFirstGamePlayMc", kGuardZ);
        if (engine::Node* guard = getChildByName("mFirstGamePlayMc")) {
            guard->scheduleOnce([this](float) { removeChildByName("mFirstGamePlayMc"); }, kFirstGameGuardTime,
                                "mFirstGamePlayMc");
        }
    }
    gd->setFirstGamePlay(false);

    SongModel* song = gd->getSongByID(songId);
    // A boss challenge takes its record from the special songs, even when an ordinary song has the
    // same id.
    if (gd->getCurModel() == kBossChallengeMode && gd->getIsBossChallenge()) song = gd->getSpecialSongByID(songId);
    if (song) {
        songName = song->getSongName();
        FirebaseAnalyticsService* analytics = FirebaseAnalyticsService::getInstance();
        if (!isFirstGame && gd->getFirstClickSong()) {
            gd->setFirstClickSong(false);
            analytics->trackEvent3("rookie_firstsong", "song_name;mode", (songName + ";" + modeWord()).c_str());
        }
        // Raised before it is read back below, so 1 means that this very play is the first and 2
        // that it is the second.
        gd->setStartGameNum(gd->getStartGameNum() + 1);
        InformationManager* info = InformationManager::getInstance();
        info->setPlaySongNum(info->getPlaySongNum() + 1);
        // Stored with the start count, in the entry's transaction.
        info->onSave();
        analytics->trackEventThinking_User("last_song", songName.c_str(), "string");
        const int started = gd->getStartGameNum();
        if (started == 1 || started == 2) {
            const std::string values = songName + ";" + (isFirstGame ? "true" : "false") + ";" +
                                       gd->getPlayGameModStr() + ";" + gd->getPlayGamePageStr();
            analytics->trackEventThinking_String(started == 1 ? "rookie_firstsong" : "rookie_secondsong",
                                                 "songname;is_guide;enter_type;game_mode", values.c_str());
        }
        const std::string enter = songName + ";" + gd->getPlayGameStr() + ";" + gd->getPlayGameModStr() + ";" +
                                  gd->getPlayGamePageStr();
        analytics->trackEventThinking_String("enter_ingame", "songname;enter_type;game_mode;placement", enter.c_str());
        const std::string ingame = songName + ";" + (isReplay ? "true" : "false") + ";" + modeWord();
        analytics->trackEvent3("enter_ingame", "song_name;is_replay;mode", ingame.c_str());

        sceneIds = song->SongSceneIds;
        if (!sceneIds.empty()) onReplaceHeroModel(sceneIds.front());
        // A song without health would divide the health bar by zero: it plays with the default.
        startHp = song->getSongHp() > 0 ? song->getSongHp() : kDefaultStartHp;
        if (song->getSongHp() <= 0) {
            engine::log::warn(kTag, "song " + std::to_string(songId) + " has no health; playing with " +
                                        std::to_string(kDefaultStartHp));
        }
        heroHpPaths = song->SongHeroHpPaths;
        idleStartTime = song->getSongDjTime();
        iconPulseStartTime = song->getSongHpIconTime();
        barPulseStartTime = song->getSongHpTime();
        ratingThresholds = song->SongRatingThresholds;
    }

    shakeMode = false;
    stageOffset = engine::Vec2();
    // Must follow the song block, which may have replaced the default startHp.
    hp = startHp;
    feverOn = 0;

    char name[16];
    std::snprintf(name, sizeof name, "%d", songId);
    chartRows = gd->getBlockAttributeMap(name);
    // Runs before the counting, so dropped rows affect neither the best possible score nor the end
    // time.
    dropImpossibleRows();
    maxScoreNotes = 0;
    maxScore = 0;
    score = 0;
    songEndTime = kDefaultSongEndTime;

    int guideNotes = 0;
    for (BlockAttribute* row : chartRows) {
        // The unsigned cast turns a negative track into a huge number, so one comparison checks
        // both ends and only lanes 0 to kLaneCount - 1 pass. Rows that another character sings
        // have a nonzero value and earn the player nothing.
        const bool playerRow = static_cast<unsigned>(row->getBlockTrack()) < static_cast<unsigned>(kLaneCount) &&
                               row->getBlockMusthit() == 0;
        if (playerRow) {
            // In the tutorial song only the first kTutorialGuideNotes player rows are marked; rows
            // sung by others do not use up the allowance.
            if (songId == kTutorialSongId && guideNotes < kTutorialGuideNotes) {
                row->setBlockGuideType(1);
                ++guideNotes;
            }
            // Assumes a perfect hit on each player note. The count is compared before it is
            // raised: if startHp + kRowsBeforeFever were 60, notes 1 to 60 would add
            // kPerfectPoints and note 61 the first kFeverPoints.
            maxScore += maxScoreNotes < startHp + kRowsBeforeFever ? kPerfectPoints : kFeverPoints;
            ++maxScoreNotes;
        }
    }
    // Takes the last row as the latest one, so the chart has to be in time order. Rows of the
    // other singers count here too, and an empty chart keeps the default end.
    if (!chartRows.empty()) songEndTime = chartRows.back()->getBlockTime();
}

// Only the list entries go; the row objects are not deleted here. The remaining rows keep their
// order, which the end time and the row-by-row progress through nextRow rely on.
void GameScene::dropImpossibleRows() {
    const size_t before = chartRows.size();
    chartRows.erase(std::remove_if(chartRows.begin(), chartRows.end(),
                                   [](const BlockAttribute* row) { return row->getBlockTrack() < 0; }),
                    chartRows.end());
    if (chartRows.size() != before) {
        engine::log::warn(kTag, "song " + std::to_string(songId) + ": " + std::to_string(before - chartRows.size()) +
                                    " rows on a negative lane skipped");
    }
}

void GameScene::onInitKeys() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // hitLineY, laneCount and laneUnit are set before the loop because laneX and the touch zones
    // depend on them.
    hitLineY = kHitLineShare * win.height;
    laneCount = kLaneCount;
    laneUnit = kLaneUnit;
    for (int i = 0; i < laneCount; ++i) {
        engine::Sprite* key = xal_CreateSprite(gd->getRealPath(kKeyPictures[i]));
        key->setName("mKey_" + std::to_string(i));
        key->setTag(kKeyTagBase + i);
        addChild(key, kKeyZ);
        key->setPosition(laneX(i), hitLineY);

        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this, key](engine::Touch* touch, engine::Event*) {
            const engine::Size winSize = engine::Director::getInstance()->getWinSize();
            const engine::Size size = key->getContentSize();
            // The rectangle is in the key's own coordinates. With a window 800 wide, four lanes
            // and a key 120 wide, the column is 200 and the zone runs from 60 - 100 = -40 to 160,
            // centred on the key.
            const float column = winSize.width / static_cast<float>(laneCount);
            // The whole column of the lane, from the bottom of the window to above its top.
            const engine::Rect zone(size.width / 2 - column / 2, -hitLineY, column, size.height + winSize.height);
            // Returning false leaves the touch to the listeners of the other lanes; only the lane
            // that contains it claims and swallows it.
            if (!zone.containsPoint(key->convertToNodeSpace(touch->getLocation()))) return false;
            const int lane = std::min(std::max(key->getTag() - kKeyTagBase, 0), laneCount - 1);
            onKeysTouchAction(lane, false);
            // The tap is judged at the song time of the touch itself, not at the time of its
            // delivery, which can be part of a frame later.
            onStartGame(lane, songClockAt(touch->getTime()));
            return true;
        };
        listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
        listener->onTouchEnded = [this, key](engine::Touch*, engine::Event*) {
            onKeysTouchAction(key->getTag() - kKeyTagBase, true);
        };
        // A touch that the system takes away must release the key as well, or the key would stay
        // pressed.
        listener->onTouchCancelled = listener->onTouchEnded;
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, key);
    }
}

// One step of play. The clock moves first, so the time bar, the notes being added and the notes
// passing by all see the same new time. The song ends when the chart has no rows left to add and
// the last note sprite has gone.
void GameScene::onGameUpdate(float dt) {
    songClock += dt;
    // Called before the director counts this frame: the frame ends dt after its total time.
    songClockUpdatedAt = engine::Director::getInstance()->getTotalTime() + static_cast<double>(dt);
    if (idleEnabled) onDragonBonesUpdate(dt);
    onCurSongTimeLabel();
    onAddGameBlocks();
    passNotes();
    // A death in the pass has already stopped play; the end of the song is a second stop.
    if (!isOver && noteSprites.empty() && nextRow >= static_cast<int>(chartRows.size())) onOverGame();
}

// Translates a director time into a song time, so that a tap between two updates gets a finer time
// than the frame's. While the update is not running the song stands still, and the answer is
// songClock whatever t is.
double GameScene::songClockAt(double t) const {
    const bool running =
        isRunning() && !isPaused() && isScheduled(static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate));
    if (!running) return songClock;
    const engine::Director* director = engine::Director::getInstance();
    const double now = director->getTotalTime();
    // A clock that has just started (or resumed) has not had an update yet: it has stood at
    // songClock until the end of the last frame.
    const double since = std::max(songClockUpdatedAt, now);
    // A touch happens at the earliest in the frame before it is given and at the latest in the
    // coming one. A stamp outside that (or not a number) cannot be true, and would let a tap
    // reach a note seconds away: it is taken as the moment the tap is given.
    const double coming = director->getAnimationInterval();
    // The previous frame may have been longer than the nominal interval: after one of 0.05 s, a
    // stamp up to 0.05 s old is accepted.
    const double last = std::max(coming, static_cast<double>(director->getDeltaTime()));
    // The test is written as a negated range because comparisons with a NaN are false, which sends
    // such a stamp here too.
    if (!(t >= since - last && t <= now + coming)) t = now;
    // With songClock at 10.0 and since at 50.0, a touch at 50.01 gives 10.01 and one at 49.995
    // gives 9.995, so the result may lie slightly before the clock.
    return songClock + (t - since);
}

void GameScene::onPlaySongMusic() {
    GameData* gd = GameData::getInstance();
    char name[32];
    std::snprintf(name, sizeof name, "%d.mp3", songId);
    char asset[40];
    std::snprintf(asset, sizeof asset, "data/%d.mp3", songId);
    // A downloaded song is read from the writable folder, any other from the bundled data; the
    // file name is the song id in both.
    const std::string path = gd->isDownLoaDingSongString(songId)
                                 ? engine::FileUtils::getInstance()->getWritablePath() + "data/" + name
                                 : std::string(asset);
    // The id only records whether playback started: 1 if it did, 0 if not.
    musicId = gd->play2d(path.c_str(), true, 1.0f) ? 1 : 0;
    gd->setVolume(musicId, 0);
}

// Lines the audio up with the song clock out of hearing: mute, seek after one delay, restore the
// volume after another. The seek reads songClock when it fires, not when it is scheduled, so the
// time that passes during the delay is included.
void GameScene::setSongTime() {
    GameData* gd = GameData::getInstance();
    gd->setVolume(musicId, 0);
    scheduleOnce([this](float) { GameData::getInstance()->setCurrentTime(musicId, songClock); }, kSeekDelay,
                 "setCurrentTime");
    scheduleOnce([this](float) { GameData::getInstance()->setVolume(musicId, GameData::getInstance()->getBgmVolume()); },
                 kVolumeDelay, "mSongMp3Num");
}

void GameScene::onStopGame(engine::Ref*) {
    // Coming back to the foreground resumes the music; a stopped song stays silent.
    if (isOver || isLeaving) GameData::getInstance()->pauseAudioEngine(musicId, false);
    // This has its own key, so it does not share a timer with the seek of setSongTime.
    scheduleOnce([this](float) { GameData::getInstance()->setCurrentTime(musicId, songClock); }, kSeekDelay,
                 "onStopGame");
}

void GameScene::onCurSongTimeLabel() {
    const float percent =
        songEndTime > 0 ? std::min(static_cast<float>(songClock / songEndTime * 100.0), 100.0f) : 100.0f;
    auto* bar = dynamic_cast<xalUIProgressBar*>(getChildByName("mCurSongTimeBar"));
    // The bar is built on the first update and found by name afterwards; if it cannot be created,
    // the next frame tries again.
    if (!bar) {
        bar = xalUIProgressBar::create(kTimeBarPicture, kTimeBarBackgroundPicture);
        if (!bar) return;
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const float inset = GameData::getInstance()->getTopDropHeight() != 0 ? kTimeBarTopInset : 0.0f;
        bar->setPosition(win.width / 2, win.height - inset - 3);
        bar->setName("mCurSongTimeBar");
        addChild(bar, kTimeBarZ);
    }
    bar->setPercentage(percent);
}

// A guard is an invisible cover over the window with an empty tap handler. It stays until its name
// is removed, so whoever adds one must also arrange its removal.
void GameScene::addTapGuard(const std::string& name, int z) {
    MySprite* guard = createWindowCover(kGuardPicture, [](engine::Ref*) {}, kGuardScale);
    guard->setName(name);
    guard->setOpacity(0);
    addChild(guard, z);
}

void GameScene::onReadyGame(bool start) {
    // The guard doubles as a lock: while a countdown is showing, a second call does nothing and
    // cannot start play twice.
    if (getChildByName("mReadyMc")) return;
    if (engine::Node* guide = getChildByName("mNewbieGuideMc")) {
        // The guide disappears from view at once, but its removal is left to an action and so
        // happens after this call.
        guide->setScale(0);
        guide->setVisible(false);
        guide->runAction(engine::RemoveSelf::create());
    }
    if (engine::Node* bar = getChildByName("mHpDi")) bar->setVisible(false);

    addTapGuard("mReadyMc", kGuardZ);
    GameData::getInstance()->playEffect("mp3/intro.mp3", false);
    // A new play goes to onReadyStart and a revived one to onReadyResume; onReadyEnd follows for
    // both.
    if (start) {
        scheduleOnce([this](float) { onReadyStart(); }, kReadyDelay, "mReadyMcStart1");
    } else {
        scheduleOnce([this](float) { onReadyResume(); }, kReadyDelay, "mReadyMcStart2");
    }
    scheduleOnce([this](float) { onReadyEnd(); }, kReadyDelay, "mReadyMcStart3");

    engine::Node* guard = getChildByName("mReadyMc");
    const engine::Size size = guard->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    engine::Sprite* ready = xal_CreateSprite(kReadyPicture);
    ready->setPosition(centre);
    ready->setScale(0);
    guard->addChild(ready, kPictureZ);
    // Two actions run side by side: the picture grows for 0.2 s while the second one counts to its
    // removal at 1.3 s.
    ready->runAction(engine::ScaleTo::create(kGrowTime, kReadyScale));
    ready->runAction(engine::Sequence::create(engine::DelayTime::create(kReadyShownTime), engine::RemoveSelf::create()));
    engine::Sprite* go = xal_CreateSprite(kGoPicture);
    go->setPosition(centre);
    go->setScale(0);
    guard->addChild(go, kPictureZ);
    // The go picture has no removal of its own; it is a child of the guard and leaves with it in
    // onReadyEnd.
    go->runAction(engine::Sequence::create(engine::DelayTime::create(kReadyShownTime),
                                           engine::ScaleTo::create(kGrowTime, 1.0f)));
}

// Starts the song clock and what depends on it. Each of the three animations has a start time in
// the song: a positive one is scheduled as a delay, which fits because the clock is still at zero,
// and any other begins at once.
void GameScene::onReadyStart() {
    isWaitingForTap = false;
    if (isMusicStarted) {
        setSongTime();
    } else {
        isMusicStarted = true;
        onPlaySongMusic();
    }
    if (idleStartTime > 0) {
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&GameScene::onDaijiAnimation), idleStartTime);
    } else if (!isOver) {
        idleEnabled = true;
    }
    if (iconPulseStartTime > 0) {
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&GameScene::onHpIconAction), iconPulseStartTime);
    } else {
        onHpIconAction();
    }
    if (barPulseStartTime > 0) {
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&GameScene::onHpAction), barPulseStartTime);
    } else {
        onHpAction();
    }
    // From here on songClock advances; until this is scheduled, songClockAt returns it unchanged.
    schedule(static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate));
}

// Continues a play that had ended by death. Health is refilled, but songClock and nextRow are left
// alone, so the song goes on from where it stopped and the audio is moved to that point.
void GameScene::onReadyResume() {
    // Cleared before the update is scheduled, because onGameUpdate does not finish the song while
    // isOver is set.
    isOver = false;
    hp = startHp;
    onInitHp();
    schedule(static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate));
    setSongTime();
    onGameStartAnimation();
}

// Undoes what onReadyGame hid or covered. Removing the guard lets taps through to the lanes again
// and allows another countdown later.
void GameScene::onReadyEnd() {
    if (engine::Node* bar = getChildByName("mHpDi")) bar->setVisible(true);
    removeChildByName("mReadyMc");
}

void GameScene::onGameStopAnimation() {
    // A start time beyond the clock means that the animation is still a pending timer, which would
    // otherwise fire during the stop. onGameStartAnimation schedules it again for the time that
    // remains.
    if (iconPulseStartTime > songClock) unschedule(static_cast<engine::SEL_SCHEDULE>(&GameScene::onHpIconAction));
    if (barPulseStartTime > songClock) unschedule(static_cast<engine::SEL_SCHEDULE>(&GameScene::onHpAction));
    // A finger may still be down when play stops, so each key is released here and none stays
    // pressed.
    for (int i = 0; i < laneCount; ++i) onKeysTouchAction(i, true);
    GameData::getInstance()->pauseAudioEngine(musicId, false);
    pausePlayControls(true);
}

// Pauses or resumes the health bar, two of its children and the lane keys. A paused node's actions
// and timers stand still and its touch listeners are off, so each pause needs a matching resume
// before the lanes react again.
void GameScene::pausePlayControls(bool paused) {
    std::vector<engine::Node*> nodes;
    if (engine::Node* bar = getChildByName("mHpDi")) {
        nodes.push_back(bar);
        nodes.push_back(bar->getChildByName("mHpBf"));
        nodes.push_back(bar->getChildByName("mHpGf"));
    }
    for (int i = 0; i < laneCount; ++i) nodes.push_back(laneKey(i));
    for (engine::Node* node : nodes) {
        // The bar's children and the keys are looked up by name and may be absent.
        if (!node) continue;
        if (paused) {
            node->pause();
        } else {
            node->resume();
        }
    }
}

// The counterpart of onGameStopAnimation. Animations whose time has not come are scheduled for the
// rest of their wait: one due at 20 s in a song stopped at 12.5 s starts after 7.5 s. Those whose
// time has passed are not scheduled again.
void GameScene::onGameStartAnimation() {
    if (idleStartTime > songClock) {
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&GameScene::onDaijiAnimation), idleStartTime - songClock);
    }
    if (iconPulseStartTime > songClock) {
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&GameScene::onHpIconAction), iconPulseStartTime - songClock);
    }
    if (barPulseStartTime > songClock) {
        scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&GameScene::onHpAction), barPulseStartTime - songClock);
    }
    GameData::getInstance()->resumeAudioEngine(musicId, false);
    pausePlayControls(false);
}

void GameScene::setHpAndKeyVisible(bool visible) {
    if (engine::Node* back = getChildByName("mStopMyGameBtn")) {
        // Showing the controls must not bring back the button that a boss challenge keeps hidden.
        back->setVisible(visible && GameData::getInstance()->getCurModel() != kBossChallengeMode);
    }
    for (int i = 0; i < laneCount; ++i) {
        if (engine::Node* key = laneKey(i)) key->setVisible(visible);
    }
    if (engine::Node* bar = getChildByName("mHpDi")) bar->setVisible(visible);
}

void GameScene::onBackButton(engine::Ref*) {
    // A finished song or a departure already under way ignores the button, so leaving is started
    // only once.
    if (isOver || isLeaving) return;
    // The update stops first, so the clock stands still and no note can pass, or end the song,
    // while the scene is leaving.
    unschedule(static_cast<engine::SEL_SCHEDULE>(&GameScene::onGameUpdate));
    onGameStopAnimation();
    // Also makes onStopGame pause the audio again, so the song stays silent if the app returns to
    // the foreground before the scene has gone.
    isLeaving = true;
    leaveForHome(this, "mHomeBtn", kLeaveDelay);
}

// Records texture paths for the destructor to release. A count of -1 takes the path as it stands.
// Otherwise the numbers start at 1 and stop before count, so "a_%d.png" with 3 adds a_1.png and
// a_2.png; a format without a placeholder adds nothing.
void GameScene::addLoadNextTextures(std::string pathFormat, int count) {
    if (count == -1) {
        loadList.push_back(pathFormat);
        return;
    }
    const size_t slot = pathFormat.find("%d");
    if (slot == std::string::npos) return;
    for (int i = 1; i < count; ++i) {
        std::string path = pathFormat;
        loadList.push_back(path.replace(slot, 2, std::to_string(i)));
    }
}
