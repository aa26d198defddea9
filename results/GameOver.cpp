/*
 * Turns a finished song into its result when the scene first enters: it plays the music, grades
 * the song, writes progress and pays the rewards. The steps talk through shared members, above all
 * gradeNum, ratingThresholds and the reward fields, so their order inside initView matters:
 * thresholds before grade, grade before statistics, progress and credits. Stored changes are
 * gathered in one transaction, and its commit decides whether the result stands or
 * forgetUnsavedResult empties what would be shown. Analytics go out after that decision. Repeating
 * callbacks then keep the music, the rating count-up and the refresh running.
 */
#include "results/GameOver.h"

#include <cmath>
#include <new>
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/models/ModModel.h"
#include "state/models/NewStoryModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/SongModel.h"
#include "stats/AchievementModel.h"
#include "stats/GalleryModel.h"
#include "stats/InformationManager.h"

namespace {

const char* const kTag = "results";
const float kMenuMusicShare = 0.3f;
const float kWatchdogVolume = 1.0f;
// Lifetime counters grow by what a song reports, never below what they were.
int addCount(int total, int amount) { return amount <= 0 ? total : saturating::add(total, amount); }

// Joins a prefix and an id into a store key; format holds no placeholders. Example: "mSongBar" and
// 12 give "mSongBar_12". Changing the separator would orphan values already saved under the old
// keys.
std::string key(const char* format, int id) { return std::string(format) + "_" + std::to_string(id); }

const char* flag(bool value) { return value ? "true" : "false"; }

}  // namespace

// The callback captures a raw this, so the registration must not outlive the object; the
// destructor removes it.
GameOver::GameOver() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, [this](engine::Ref* o) { addPumpkinNodeBanner(o); }, "addPumpkinNode", nullptr);
}

// Both the observer and the scheduled lambdas hold a raw this, so they are taken down before the
// members go.
GameOver::~GameOver() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    unscheduleAllCallbacks();
}

// Returns null when allocation or init fails. On success the scene is autoreleased, so the caller
// has to retain it or hand it to an owner to keep it beyond the current pool.
GameOver* GameOver::create() {
    GameOver* scene = new (std::nothrow) GameOver();
    if (!scene) return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GameOver::init() { return CSceneEx::init(); }

void GameOver::onEnter() {
    CSceneEx::onEnter();
    // The result is built and paid once, however often the scene enters the stage.
    if (m_viewBuilt) return;
    // Raised before initView runs, so a second enter during the build also returns early instead
    // of paying twice.
    m_viewBuilt = true;
    initView();
}

// Takes the banner down. The id is put back to -1 unless leftByButton was set, and -1 is also the
// value musicWatchdog needs before it restarts the music.
void GameOver::onExit() {
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(false, "");
    if (!leftByButton) gd->setCurShiTingId(-1);
    CSceneEx::onExit();
}

void GameOver::onKeyReleased(engine::KeyCode, engine::Event*) {}

// Empty body: the back key does not leave the result.
void GameOver::onKeyBack() {}

void GameOver::addPumpkinNodeBanner(engine::Ref*) {
    GameData::getInstance()->setBannerVisible(true, "banner_halloween");
}

// ---- The build ----------------------------------------------------------------------------

void GameOver::initView() {
    // The song record, the statistics, the unlocks and every credit of the result reach the
    // store together: a kill half way would leave them disagreeing, or the song recorded and
    // its coins never paid.
    GameData* gd = GameData::getInstance();
    SongModel* played = resultSong();
    // A copy by value, because unlockGallery overwrites the ids in the record itself with -1.
    // forgetUnsavedResult puts this copy back when the commit fails.
    const std::vector<int> galleryIdsBefore = played ? played->SongGalleryIds : std::vector<int>();
    // Open from here to the commit further down. A new stored value that belongs to the result has
    // to be written between these two points, or it could be kept without the rest.
    engine::StoreTransaction writeBack;
    const int mode = gd->getCurModel();
    // The snapshot is taken before the calls below change its sources: the replay flag is cleared
    // a few lines on, and the first-game flag near the end.
    m_result.songId = gd->getCurSong();
    m_result.complete = gd->getCurSongComplete();
    m_result.rating = gd->getCurSongRating();
    m_result.bar = gd->getCurSongBar();
    m_result.score = gd->getCurSongScore();
    m_result.misses = gd->getCurSongMisses();
    m_result.combo = gd->getCurSongCombo();
    m_result.good = gd->getCurSongGood();
    m_result.perfect = gd->getCurSongPerfect();
    m_result.isReplay = gd->getIsReplay();
    m_result.isFirstGame = gd->getFirstGamePlay();

    gd->audioReset();
    isFirstClear = false;
    gd->setPlayGamePageStr("settlement");
    gd->onEnterGameOver();
    // Read before the flag is cleared on the next line; sendAnalytics gets the value as a
    // parameter because the getter answers false by then.
    const bool replayed = gd->getIsReplay();
    gd->setIsReplay(false);
    gd->setBannerVisible(true, "banner_settlement");

    leftByButton = false;
    musicId = -1;
    gd->setCurShiTingId(-1);
    musicId = 1;
    // Counts completed songs only; the saturating add keeps the counter from wrapping at its upper
    // limit.
    if (gd->getCurSongComplete() && !gd->getShutDownChristmas()) gd->setTaskSongNum(saturating::add(gd->getTaskSongNum(), 1));
    gd->play2d(musicFile().c_str(), true, kMenuMusicShare);
    gd->setBgmNum(1);
    schedule([this](float dt) { musicWatchdog(dt); }, kMusicWatchInterval, "initmp3");

    gd->setClickStSong(false);
    gd->onSwitchScene(true, true, 999, 0.1f);
    gd->addMoneyBtn(this, "settlement", true);
    addBackground();

    songName.clear();
    SongModel* song = resultSong();
    m_hasSong = song != nullptr;
    if (!song) {
        engine::log::warn(kTag, "no song record for song " + std::to_string(gd->getCurSong()) +
                                    ": no progress is written and the result counts as grade C");
    }
    // The check only logs. The value is used unchanged afterwards, so grading and writeBar must
    // cope with what it reports.
    const float bar = gd->getCurSongBar();
    if (!std::isfinite(bar) || bar < 0.0f || bar > 100.0f) {
        // Above 100 is a real result (fever doubles the score); the line helps find broken ones.
        engine::log::info(kTag, "bar percentage " + std::to_string(bar) + " outside 0..100");
    }
    // Without a song record the score counts as 0, which is also what recordBossChallenge
    // receives.
    const int score = song ? gd->getCurSongScore() : 0;
    if (song) {
        songName = song->getSongName();
        if (mode <= 2) {
            addSongTitle();
        } else {
            // In modes above 2 the grade is needed already here, for passed and the challenge
            // panel. It is reset and worked out again below with the other modes.
            readThresholds(song);
            gradeNum = gd->getHeroRatingNum(ratingThresholds, gd->getCurSongBar());
            NewStoryModel* level = gd->getNewStoryModel(gd->getLastStoryChallengeIndex());
            if (mode == 4) {
                // Mode 4 is passed by reaching the level's goal grade, not by finishing the song;
                // without a level record it counts as not passed.
                passed = level && gradeNum >= level->getNewStoryModelGoalGrade();
            } else {
                passed = gd->getCurSongComplete();
            }
            addChallengePanel(score);
        }
    }
    if (mode <= 2 || !song) passed = false;

    unlockNextModSong();
    shownGrade.clear();
    gradeNum = 0;
    if (song) {
        writeBar(song);
        // Must follow the copy of the gallery ids above, since it marks the entries in the record
        // as used.
        unlockGallery(song);
        if (!readThresholds(song)) {
            engine::log::warn(kTag, "song " + std::to_string(song->getSongId()) +
                                        " has no four ascending grade thresholds; grading by what it has");
        }
        // Uses the thresholds that readThresholds has just filled in. From here on gradeNum is
        // final for this result, and the statistics, progress and rewards below depend on it.
        gradeNum = gd->getHeroRatingNum(ratingThresholds, gd->getCurSongBar());
        // The statistics come before the achievements, so progress drawn from these counters
        // already includes this song.
        recordStatistics();
        checkAchievements();
        writeModeProgress(song, score);
    }

    // Also runs without a song, with gradeNum 0. It has to precede experienceGate, which adds
    // expReward to the pending experience, and creditResult, which replaces the three amounts in
    // modes above 2.
    setGradeRewards();
    countPercent = 0.0f;
    tickSoundId = -1;
    if (mode <= 2) {
        // Two stages: a single delay of kCountStartDelay, then a callback repeated every
        // kCountInterval that drives the count-up.
        scheduleOnce(
            [this](float) { schedule([this](float dt) { onUpdateRating(dt); }, kCountInterval, "onUpdateRating"); },
            kCountStartDelay, "mCurRating");
    }
    recordBossChallenge(score);
    experienceGate();
    creditResult();
    if (!gd->getShutDownChristmas()) gd->setTaskRatingNum(gradeNum);
    // Everything the result stores has been written by now. The outcome is kept in writeBackSaved
    // and picks between reporting the unlocks and withdrawing the result.
    writeBackSaved = writeBack.commit();
    if (writeBackSaved) {
        FirebaseAnalyticsService* analytics = FirebaseAnalyticsService::getInstance();
        // The complete count already includes the new unlocks, so they are subtracted and counted
        // up again one by one. Example: a count of 12 with 2 new entries starts at 10 and reports
        // 11, then 12.
        int galleries = InformationManager::getInstance()->getGalleryCompleteNum() - static_cast<int>(m_galleryUnlocks.size());
        for (GalleryModel* gallery : m_galleryUnlocks) {
            analytics->trackEventThinking_String("gallery_unlock", "galleryname", gallery->getModelName());
            analytics->trackEventThinking_User("gallery_num", std::to_string(++galleries).c_str(), "int");
        }
    } else {
        forgetUnsavedResult(played, galleryIdsBefore);
    }
    m_galleryUnlocks.clear();
    // Follows forgetUnsavedResult, so a challenge whose result could not be saved is reported with
    // is_pass false.
    sendAnalytics(replayed);

    // Kept in a member because the stored flag is cleared just below.
    isFirstGamePlay = gd->getFirstGamePlay();
    if (isFirstGamePlay) {
        FirebaseAnalyticsService::getInstance()->trackEvent2("rookie_overpage", "score_level",
                                                             ResultRewards::gradeLetter(gradeNum));
        gd->setFirstGamePlay(false);
    }
    schedule([this](float dt) { refreshTick(dt); }, "refreshTick");
    doNewGameOverReady();
}

std::string GameOver::musicFile() const {
    return GameData::getInstance()->getCurSongComplete() ? "Sound/menu.mp3" : "Sound/GameOver.mp3";
}

// Starts the music again when three things hold at once: no background track is noted (-1), the id
// is -1, and getIsAudio is false. Since initView sets the track number to 1, the first check fails
// until something else resets it.
void GameOver::musicWatchdog(float) {
    GameData* gd = GameData::getInstance();
    if (gd->getBgmNum() == -1 && gd->getCurShiTingId() == -1 && !gd->getIsAudio()) {
        gd->play2d(musicFile().c_str(), true, kWatchdogVolume);
        musicId = 1;
    }
}

// A boss challenge in mode 3 looks its song up among the special songs, other results in the
// normal list. The answer can be null, and callers check for it.
SongModel* GameOver::resultSong() {
    GameData* gd = GameData::getInstance();
    if (gd->getCurModel() == 3 && gd->getIsBossChallenge()) return gd->getSpecialSongByID(gd->getCurSong());
    return gd->getSongByID(gd->getCurSong());
}

// Fills ratingThresholds even when it returns false, so the caller can still grade with what is
// there. True needs exactly four strictly rising values: 60, 75, 90, 95 passes, while 60, 75, 75,
// 95 fails. Five entries keep the first four and also return false.
bool GameOver::readThresholds(SongModel* song) {
    // Four thresholds give the grades C to S; extra entries would grade past S+ and are
    // ignored.
    const std::vector<float>& all = song->SongRatingThresholds;
    // The end is capped at the real size, so a list of two entries copies two and does not read
    // past its end.
    ratingThresholds.assign(all.begin(), all.begin() + (all.size() < 4 ? all.size() : 4));
    bool ascending = all.size() == 4;
    for (size_t i = 1; i < ratingThresholds.size(); ++i)
        if (!(ratingThresholds[i] > ratingThresholds[i - 1])) ascending = false;
    return ascending;
}

// Mode 1 only, and only after a completed song. Here 0 means unlocked.
void GameOver::unlockNextModSong() {
    GameData* gd = GameData::getInstance();
    if (gd->getCurModel() != 1 || !gd->getCurSongComplete()) return;
    ModModel* mod = gd->getModModel(gd->getCurCoverNum());
    const int next = gd->getCurModModelIndex() + 1;
    // The last song of a mod has no successor: with 5 songs and index 4, next is 5 and nothing is
    // unlocked.
    if (!mod || next < 0 || next >= static_cast<int>(mod->ModSongIds.size())) return;
    const int nextId = mod->ModSongIds[next];
    if (SongModel* nextSong = gd->getSongByID(nextId)) nextSong->setSongModIsUnlock(0);
    engine::UserDefault::getInstance()->setIntegerForKey(key("mSongModIsUnlock", nextId), 0);
}

void GameOver::writeBar(SongModel* song) {
    const float bar = GameData::getInstance()->getCurSongBar();
    // Written as a negated comparison so that a NaN bar is turned away too, along with equal and
    // lower ones. A NaN once stored would lose every later comparison.
    if (!(bar > song->getSongBar())) return;
    song->setSongBar(bar);
    engine::UserDefault::getInstance()->setFloatForKey(key("mSongBar", song->getSongId()), bar);
}

void GameOver::unlockGallery(SongModel* song) {
    InformationManager* info = InformationManager::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The loop takes a reference on purpose: setting id to -1 changes the song's own list.
    for (int& id : song->SongGalleryIds) {
        if (id == -1) continue;
        GalleryModel* gallery = info->getGalleryModelById(id);
        // Each entry is looked at once per run of the program.
        id = -1;
        // An unlock value of 0 means the entry is open already, so the counters and the red mark
        // are raised once per gallery entry.
        if (!gallery || gallery->getModelUnlock() == 0) continue;
        store->setBoolForKey(key("mGalleryModelRed", gallery->getModelId()), true);
        gallery->setIsNewUnlock(true);
        info->setCurRedGalleryNum(info->getCurRedGalleryNum() + 1);
        store->setIntegerForKey(key("mGalleryModel", gallery->getModelId()), 0);
        gallery->setModelUnlock(0);
        info->setGalleryCompleteNum(info->getGalleryCompleteNum() + 1);
        // Held back for initView, which reports the unlocks after the commit has succeeded.
        m_galleryUnlocks.push_back(gallery);
    }
}

void GameOver::recordStatistics() {
    GameData* gd = GameData::getInstance();
    InformationManager* info = InformationManager::getInstance();
    // The per-song entry is limited to modes 0 to 2, whereas the miss, good and perfect totals
    // below grow in other modes as well.
    if (gd->getCurModel() <= 2) info->setSongVector(gd->getCurSong(), gd->getCurSongComplete(), gradeNum);
    info->setCurSongMisses(addCount(info->getCurSongMisses(), gd->getCurSongMisses()));
    info->setCurSongGood(addCount(info->getCurSongGood(), gd->getCurSongGood()));
    info->setCurSongPerfect(addCount(info->getCurSongPerfect(), gd->getCurSongPerfect()));
    info->onSave();
}

void GameOver::checkAchievements() {
    InformationManager* info = InformationManager::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (int i = 0; i < info->getAchievementCount(); ++i) {
        AchievementModel* a = info->getAchievementModel(i);
        // The tip flag set at the end of the loop body keeps an achievement from being announced
        // and counted again by the next result.
        if (!a || a->getIsComplete() || a->getIsTip()) continue;
        const std::string& type = a->getType();
        const bool known = type == "perfect" || type == "miss" || type == "song";
        // Reaching the number exactly is enough: with a goal of 100, progress 99 is skipped and
        // 100 is announced. Types other than the three above are passed over.
        if (!known || info->getAchievementProgress(a) < a->getNumber()) continue;
        info->setCurRedAchievementNum(info->getCurRedAchievementNum() + 1);
        newAchievements.push_back(a);
        store->setBoolForKey(key("mAchievementModelTip", a->getId()), true);
        a->setIsTip(true);
    }
}

// Each mode from 0 to 2 has its own fields, so a result in one does not touch the records of
// another. Ratings and best scores only rise, and completion is only ever set. The record in
// memory and the store are changed together; modes above 2 write nothing here.
void GameOver::writeModeProgress(SongModel* song, int score) {
    GameData* gd = GameData::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int id = song->getSongId();
    const bool completed = gd->getCurSongComplete();
    switch (gd->getCurModel()) {
        case 2:
            if (gradeNum > song->getSongStoryRating()) {
                song->setSongStoryRating(gradeNum);
                store->setIntegerForKey(key("mSongStoryRating", id), gradeNum);
            }
            if (completed && !song->getSongStoryComplete()) {
                song->setSongStoryComplete(true);
                store->setBoolForKey(key("mSongStoryComplete", id), true);
            }
            break;
        case 1:
            if (gradeNum > song->getSongModRating()) {
                song->setSongModRating(gradeNum);
                store->setIntegerForKey(key("mSongModRating", id), gradeNum);
            }
            if (score > song->getSongModBestScore()) {
                song->setSongModBestScore(score);
                store->setIntegerForKey(key("mSongModBestScore", id), score);
            }
            break;
        case 0:
            if (completed && !song->getSongComplete()) {
                song->setSongComplete(true);
                store->setBoolForKey(key("mSongComplete", id), true);
                // Called on the first completion only, and after setSongComplete, because
                // checkHeroSkin counts completed songs and must find this one among them.
                checkHeroSkin(song);
            }
            if (gradeNum > song->getSongRating()) {
                song->setSongRating(gradeNum);
                store->setIntegerForKey(key("mSongRating", id), gradeNum);
            }
            if (score > song->getSongBestScore()) {
                song->setSongBestScore(score);
                store->setIntegerForKey(key("mSongBestScore", id), score);
            }
            break;
        default:
            break;
    }
}

void GameOver::checkHeroSkin(SongModel* song) {
    GameData* gd = GameData::getInstance();
    heroIcon.clear();
    isFirstClear = true;
    ShopHeroModel* hero = nullptr;
    // Stops at the first hero whose song list holds this song; later heroes with the same song are
    // not considered.
    for (int j = 0; j < gd->getShopHeroModelCount() && !hero; ++j) {
        ShopHeroModel* candidate = gd->getShopHeroModel(j);
        if (!candidate) continue;
        for (int id : candidate->ShopHeroSongIds)
            if (id == song->getSongId()) hero = candidate;
    }
    if (!hero) return;
    heroIcon = hero->getShopHeroIcon();
    heroSongsTotal = static_cast<int>(hero->ShopHeroSongIds.size());
    heroSongsDone = 0;
    for (int id : hero->ShopHeroSongIds) {
        SongModel* member = gd->getSongByID(id);
        // A song id without a record counts as not done, so the hero stays locked. Example: 4 of 5
        // songs complete gives 4 of 5 and returns below without unlocking.
        if (member && member->getSongComplete()) ++heroSongsDone;
    }
    if (heroSongsDone < heroSongsTotal) return;
    heroSongsDone = heroSongsTotal;
    if (ShopHeroModel* unlocked = gd->getShopHeroModelById(hero->getShopHeroId())) unlocked->setShopHeroUnlock(0);
    engine::UserDefault::getInstance()->setIntegerForKey(key("mShopHeroModel", hero->getShopHeroId()), 0);
}

void GameOver::setGradeRewards() {
    const ResultRewards::Grant rewards = ResultRewards::gradeRewards(gradeNum);
    coinReward = rewards.coins;
    diamondReward = rewards.diamonds;
    expReward = rewards.exp;
    pumpkinCount = 0;
    goldStampCount = 0;
}

void GameOver::recordBossChallenge(int score) {
    GameData* gd = GameData::getInstance();
    if (gd->getCurModel() != 3 || !gd->getIsBossChallenge()) return;
    gd->setMyChallengeScore(score);
    // A weaker later attempt does not lower the grade already reached.
    if (gradeNum > gd->getMyChallengeGrade()) gd->setMyChallengeGrade(gradeNum);
}

// Handles modes 0 to 2; creditResult books the experience of the higher modes, so no result is
// counted in both places.
void GameOver::experienceGate() {
    GameData* gd = GameData::getInstance();
    if (gd->getCurModel() > 2) return;
    // A song played before the song list was ever shown (the first-launch song) earns none.
    // What is already pending stays: it was earned by an earlier result.
    if (!gd->getIsFirstSong()) {
        // Cleared as well as not added, so expReward agrees with what was really granted.
        expReward = 0;
        return;
    }
    gd->pendingPassExp += expReward;
}

void GameOver::creditResult() {
    GameData* gd = GameData::getInstance();
    const int mode = gd->getCurModel();
    if (mode <= 2) {
        // The stamps and pumpkins of the result's grade, which the count-up reveals and the
        // fly-ins only show.
        if (gd->getShutDownPumpkin()) {
            // The amount follows from the grade alone and is paid here, before any count-up.
            // Either stamp coins or pumpkins are paid for a result, never both.
            stampCoinsPaid = ResultRewards::stampTotal(ResultRewards::stampCount(gradeNum));
            // The balance before payment is remembered, as getCurMoney already includes the stamp
            // coins after the next line.
            moneyBeforeStamps = gd->getCurMoney();
            gd->setCurMoney(saturating::add(moneyBeforeStamps, stampCoinsPaid));
        } else {
            pumpkinsPaid = ResultRewards::stampCount(gradeNum);
            gd->setPumpkinNum(saturating::add(gd->getPumpkinNum(), pumpkinsPaid));
        }
        return;
    }
    const SongModel* played = gd->getSongByID(gd->getCurSong());
    // A song without a record enters the calculation with difficulty 0.
    challengeGrant =
        ResultRewards::challengeGrant(mode, gradeNum, gd->getIsBossChallenge(), played ? played->getSongDifficulty() : 0);
    if (challengeGrant.coins > 0) gd->setCurMoney(saturating::add(gd->getCurMoney(), challengeGrant.coins));
    if (challengeGrant.diamonds > 0) gd->setCurDiamond(saturating::add(gd->getCurDiamond(), challengeGrant.diamonds));
    if (mode == 4) {
        NewStoryModel* level = gd->getNewStoryModel(gd->getLastStoryChallengeIndex());
        if (level && gradeNum >= level->getNewStoryModelGoalGrade()) {
            const int week = level->getNewStoryModelWeekId();
            const int barrier = level->getNewStoryModelBarrierId();
            // Moves the status from 0 to 1 only, so a barrier that has already gone further is not
            // set back.
            if (gd->getWeekBarrierStatus(week, barrier) == 0) gd->setWeekBarrierStatus(week, barrier, 1);
        }
    }
    if (mode == 5) {
        // The first argument turns the count round: a count of 1 gives 0, and a count of 0 gives
        // 1.
        gd->setDailyChallengeSongEarn(1 - gd->getDailyChallengeCnt(), challengeGrant.exp);
        gd->pendingPassExp += challengeGrant.exp;
    } else if (challengeGrant.exp != 0) {
        // Inside the write-back, whose commit decides.
        (void)gd->refreshPassPortLevel(saturating::add(gd->getBattlePassExp(), challengeGrant.exp));
    }
    // Replaces the amounts from setGradeRewards, so that these fields match what was credited
    // above.
    coinReward = challengeGrant.coins;
    diamondReward = challengeGrant.diamonds;
    expReward = challengeGrant.exp;
}

// Runs when the commit failed. The reward fields are emptied so that nothing unsaved is presented
// as earned, and the gallery ids return so that a later result can look at them again. The grade
// stays, since it describes the play and not a payment. A null song is allowed.
void GameOver::forgetUnsavedResult(SongModel* song, const std::vector<int>& galleryIds) {
    if (song) song->SongGalleryIds = galleryIds;
    coinReward = 0;
    diamondReward = 0;
    expReward = 0;
    challengeGrant = ResultRewards::Grant();
    stampCoinsPaid = 0;
    pumpkinsPaid = 0;
    newAchievements.clear();
    isFirstClear = false;
    passed = false;
}

void GameOver::sendAnalytics(bool replayed) {
    GameData* gd = GameData::getInstance();
    FirebaseAnalyticsService* analytics = FirebaseAnalyticsService::getInstance();
    const int mode = gd->getCurModel();
    const std::string letter = ResultRewards::gradeLetter(gradeNum);
    const bool completed = gd->getCurSongComplete();
    // The values are matched to names by position, separated by semicolons: six names, six values.
    // A field added to one list must be added at the same place in the other.
    const std::string values = songName + ";" + flag(completed) + ";" + letter + ";" + gd->getPlayGameModStr() + ";" +
                               flag(mode == 4 && passed) + ";" + gd->getPlayGamePageStr();
    const char* names = "songname;is_finish;score_level;game_mode;is_pass;placement";
    analytics->trackEventThinking_String("enter_overpage", names, values);
    // Sent in addition to the event above, with the same fields, when the start count is exactly
    // 1.
    if (gd->getStartGameNum() == 1) analytics->trackEventThinking_String("rookie_firstoverpage", names, values);
    analytics->trackEvent3("enter_overpage", "song_name;score_level;is_finish;is_replay;mode",
                           songName + ";" + letter + ";" + flag(completed) + ";" + flag(replayed) + ";" +
                               (mode == 0 ? "freeplay" : "storymode"));
}
