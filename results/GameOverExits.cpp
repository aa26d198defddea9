// The ways out of the results page: the song list after a free-play song, the exit row of
// modes 0 to 2 (next song, home, replay) with the rewarded video in front of a next song, mod
// or story song that is still locked, the two challenge buttons of modes 3 to 5, and the
// rating prompt and platform reminder after a completed song.
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "bridge/FunctionLibrary.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "home/EvaluationDialog.h"
#include "home/HomeScene.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "results/GameOver.h"
#include "songs/NewStoryChallengeDialog.h"
#include "songs/SongLayer.h"
#include "songs/SongListOrder.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/models/ModModel.h"
#include "state/models/NewStoryModel.h"
#include "state/models/SongModel.h"
#include "state/models/StoryModel.h"
#include "stats/AchievementModel.h"

namespace {

const char* const kTag = "results";
const char* const kNextSongName = "mNextSong";
const char* const kNextMark = "sp";
const char* const kVideoMark = "over/js1_bt_1_2.png";
const char* const kPlayMark = "over/js1_bt_2_2.png";
const float kVideoMarkScale = 1.75f;
const float kExitRowHeight = 0.13f;
const float kExitSpreadWithNext = 250.0f;
const float kExitSpread = 122.0f;
const float kListTop = 0.68f;
const float kListTopWithPumpkin = 0.58f;
const float kListLowerForTopGrades = 160.0f;
const float kListBottom = 0.2f;
const float kReminderDelay = 0.1f;
const float kHomeDelay = 0.25f;
const float kCurtainDelay = 0.1f;
const int kSwitchNumber = 999;
const int kExitZ = 1;

engine::Size win() { return engine::Director::getInstance()->getWinSize(); }

// Gives analytics a usable name even when the song is not in the table: a null song with id 57
// becomes "songId57".
std::string offerName(SongModel* song, int songId) {
    return song ? song->getSongName() : "songId" + std::to_string(songId);
}

// Bounds-checked read for the mod and story lists, whose lengths may differ from their song lists.
// With three entries, position 2 returns the last one, while 3 or -1 returns the fallback.
int at(const std::vector<int>& list, int position, int fallback) {
    return position >= 0 && position < static_cast<int>(list.size()) ? list[position] : fallback;
}

}  // namespace

// First of the two exit steps: it announces the achievements, puts up the song list and then
// schedules addHomeBtn. exitsReached is raised but not lowered here, so a later call cannot undo
// the 2 set by the exit row.
void GameOver::addSongList() {
    if (exitsReached < 1) exitsReached = 1;
    GameData* gd = GameData::getInstance();
    for (size_t i = 0; i < newAchievements.size(); ++i) {
        AchievementModel* a = newAchievements[i];
        if (!a) continue;
        FirebaseAnalyticsService::getInstance()->trackEventThinking_String("achievement_fnish", "achievementname",
                                                                          a->getAchievementName());
        // The index passed is the position in newAchievements, so a null entry that was skipped
        // still uses up its number.
        showAchievementTip(a->getIcon(), a->getAchievementName(), a->getAchievementStr(), static_cast<int>(i));
    }
    const float h = win().height;
    // The heights are shares of the window and y grows upwards. At a height of 1000 the list runs
    // from 200 up to 680, or up to 580 while the pumpkins are on; grade 3 or 4 lowers that top by
    // a further 160, to 520 or 420.
    float top = (gd->getShutDownPumpkin() ? kListTop : kListTopWithPumpkin) * h;
    if (gradeNum == 3 || gradeNum == 4) top -= kListLowerForTopGrades;
    if (SongLayer* list = SongLayer::create()) {
        list->setName(SongLayer::kNodeName);
        addChild(list);
        list->initView(false, top, kListBottom * h);
    }
    scheduleOnce([this](float) { addHomeBtn(); }, kExitDelay, "addHomeBtn");
}

// Works out what follows the current song in the current mode and fills offer from scratch. The
// offer may be half filled when this returns false, so it is to be read on true alone. In the
// unlock values used here 0 means open, which is why they can serve directly as the button's tag.
bool GameOver::findNextOffer(NextOffer& offer) {
    GameData* gd = GameData::getInstance();
    offer = NextOffer();
    switch (gd->getCurModel()) {
        case 0: {
            SongModel* song = gd->getOverListFirstSong();
            if (!song) return false;
            offer.songId = song->getSongId();
            offer.name = offerName(song, offer.songId);
            offer.tag = song->getSongIsUnlock();
            return true;
        }
        case 1: {
            ModModel* mod = gd->getModModel(gd->getCurCoverNum());
            if (!mod) return false;
            // In a mod of five songs, index 3 gives p = 4, the last song. Index 4 gives p = 5,
            // past the end, so the offer moves to song 0 of the next mod; if that mod is missing
            // or empty there is no offer.
            int p = gd->getCurModModelIndex() + 1;
            if (p < 0 || p >= static_cast<int>(mod->ModSongIds.size())) {
                mod = gd->getModModel(gd->getCurCoverNum() + 1);
                if (!mod || mod->ModSongIds.empty()) return false;
                p = 0;
                offer.intoNextMod = true;
            }
            offer.position = p;
            offer.songId = mod->ModSongIds[p];
            offer.scenario = at(mod->ModScenarioIds, p, 0);
            SongModel* song = gd->getSongByID(offer.songId);
            offer.name = offerName(song, offer.songId);
            if (offer.intoNextMod) {
                // A mod the player has opened already asks for no video.
                offer.tag = mod->getModUnlock() != 0 ? 1 : 0;
                return true;
            }
            // A song still locked in its mod is not offered.
            return !song || song->getSongModIsUnlock() == 0;
        }
        case 2: {
            if (nextSongId == 0) return false;
            offer.songId = nextSongId;
            offer.name = offerName(gd->getSongByID(nextSongId), nextSongId);
            // Counts as locked until the story's own unlock list says otherwise, so a song that
            // belongs to no story is offered behind a video.
            offer.tag = 1;
            if (StoryModel* story = gd->getStoryModelSongId(nextSongId)) {
                int position = 0;
                for (size_t i = 0; i < story->StorySongIds.size(); ++i) {
                    // There is no break, so if the id is listed twice the last place wins; if it
                    // is not found, position 0 is used.
                    if (story->StorySongIds[i] == nextSongId) position = static_cast<int>(i);
                }
                offer.tag = at(story->StoryUnlocks, position, 1);
                offer.scenario = at(story->StoryScenarioIds, position, 0);
            }
            return true;
        }
        default: return false;
    }
}

// Second exit step, for modes 0 to 2. It builds the buttons from one NextOffer, then shows the
// rating prompt or, failing that, the reminder.
void GameOver::addHomeBtn() {
    GameData* gd = GameData::getInstance();
    const int mode = gd->getCurModel();
    if (mode > 2) return;
    exitsReached = 2;
    // The exit handlers return at once while isLeaving is true, so it is cleared here for the new
    // buttons to respond.
    isLeaving = false;
    const engine::Size w = win();
    const float y = kExitRowHeight * w.height;

    NextOffer offer;
    const bool hasNext = findNextOffer(offer);
    if (hasNext) {
        // The offer is captured by value because the local one is gone by the time the button is
        // tapped.
        MySprite* next = xal_CreateMySprite("over/js1_bt_2.png", [this, offer](engine::Ref*) { onNextBtn(offer); },
                                            kClickEffectNone);
        next->setName(kNextSongName);
        next->setTag(offer.tag);
        next->setPosition(w.width / 2, y);
        addChild(next, kExitZ);
        onNodeAc(next, 1.0f);
        const bool video = offer.tag != 0;
        const std::string mark = video ? kVideoMark : kPlayMark;
        engine::Sprite* sp = xal_CreateSprite(mode == 2 ? gd->getRealPath(mark) : mark);
        // The mark has a fixed name so that updateNextCallback can find it and swap the video
        // picture for the play picture once the song is unlocked.
        sp->setName(kNextMark);
        sp->setScale(video ? kVideoMarkScale : 1.0f);
        sp->setPosition(next->getContentSize().width / 2, next->getContentSize().height / 2);
        next->addChild(sp);
    }
    // Home and replay sit at equal distances from the middle, closer together when no next button
    // stands between them. At a width of 1000 they are at 250 and 750 with it, and at 378 and 622
    // without it.
    const float spread = hasNext ? kExitSpreadWithNext : kExitSpread;
    MySprite* home = xal_CreateMySprite("over/js1_bt_3.png", [this](engine::Ref*) { onHomeBtnCallback(); }, kClickEffectNone);
    home->setName("mHomeBtn");
    home->setPosition(w.width / 2 - spread, y);
    addChild(home, kExitZ);
    onNodeAc(home, 1.0f);
    MySprite* replay = xal_CreateMySprite("over/js1_bt_4.png", [this](engine::Ref*) { onReplayBtnCallback(); }, kClickEffectNone);
    replay->setName("mReplayBtn");
    replay->setPosition(w.width / 2 + spread, y);
    addChild(replay, kExitZ);
    onNodeAc(replay, 1.0f);
    engine::log::info(kTag, std::string("exit row offered") + (hasNext ? ": next song " + std::to_string(offer.songId) +
                                                                             (offer.tag != 0 ? " behind a video" : "")
                                                                       : ""));

    // The first-launch song shows neither the rating prompt nor the reminder.
    if (isFirstGamePlay) return;
    const bool completed = m_result.complete;
    EvaluationDialog* prompt = EvaluationDialog::showIfDue(this);
    // The reminder gives way to a rating prompt, needs a completed song, and is skipped once its
    // flag has been set by the delayed step below.
    if (prompt || !completed || gd->getSendIOSMassageTime()) return;
    FunctionLibrary::getInstance()->onUNUserNotificationCenter();
    scheduleOnce(
        [](float) {
            GameData::getInstance()->setSendIOSMassageTime(true);
            FunctionLibrary::getInstance()->onSendIOSMassageTime();
        },
        kReminderDelay, "onSendIOSMassageTime");
}

// Decides whether the next button must play a video first. It needs both a tag that asks for one
// and a stored state that is still locked, so a song unlocked since the button was built starts
// directly although its tag is still 1.
bool GameOver::nextIsGated(const NextOffer& offer) {
    GameData* gd = GameData::getInstance();
    engine::Node* button = getChildByName(kNextSongName);
    // The button's tag comes before the captured offer because updateNextCallback sets it to 0
    // after an unlock, while the offer inside the button's callback keeps its old value.
    const int tag = button ? button->getTag() : offer.tag;
    // The stored state decides, whatever the button shows: nothing unlocked is sold again.
    SongModel* song = gd->getSongByID(offer.songId);
    switch (gd->getCurModel()) {
        case 0:
            // An unknown song is not gated in free play; onNextBtn then hands it to
            // onPlaySongCallback, which checks the tables. Modes 1 and 2 do the opposite and treat
            // a missing entry as still locked.
            return (tag == songlist::kDiamondSong || tag == songlist::kCoinSong) && song && song->getSongIsUnlock() != 0;
        case 1: {
            if (tag != 1) return false;
            ModModel* mod = gd->getModModel(gd->getCurCoverNum() + (offer.intoNextMod ? 1 : 0));
            return !mod || mod->getModUnlock() != 0;
        }
        default: return tag == 1 && !(song && song->getSongStoryIsUnlock() == 0);
    }
}

// Either starts the video and polls for its outcome, or moves the mode's position to the offered
// song and starts it at once. The gate is asked again on each tap, so the answer follows the
// present state and not the one at build time.
void GameOver::onNextBtn(const NextOffer& offer) {
    if (isLeaving) return;
    GameData* gd = GameData::getInstance();
    const int mode = gd->getCurModel();
    FirebaseAnalyticsService* analytics = FirebaseAnalyticsService::getInstance();
    if (nextIsGated(offer)) {
        gd->onClickPlaySong(offer.name, "ad");
        if (mode == 0) analytics->trackEvent("click_overpage_adnext");
        if (gd->addVideoMc()) {
            gd->playEffect("Sound/click.mp3", false);
            // These keys must match the ones in updateNextCallback, which stops the poll by key; a
            // mismatch would leave it running.
            const char* key = mode == 0 ? "updateNextSongCallback" : mode == 1 ? "updateNextModCallback" : "updateNextStoryCallback";
            schedule([this, offer](float) { updateNextCallback(offer); }, kVideoPollInterval, key);
            gd->showVideo("ad_reward_click", "type;placement", mode == 0 ? "unlocksong;settlement" : "unlockmod;settlement");
        }
    } else {
        // The mod, the song's position in it and the scenario are set before the song starts, so
        // that the progress state points at the song being played.
        if (mode == 1 && offer.intoNextMod) gd->setCurCoverNum(gd->getCurCoverNum() + 1);
        gd->onClickPlaySong(offer.name, "normal");
        if (mode == 0) analytics->trackEvent("click_overpage_next");
        if (mode == 1) gd->setCurModModelIndex(offer.position);
        if (mode != 0) gd->setCurScenarioModel(offer.scenario);
        gd->setPlayGameStr("normal");
        onPlaySongCallback(offer.songId);
    }
    // Reached by both branches, so the tap that opens a video credits as well. Once a credit is
    // saved, pendingPassExp is 0 and a further call does nothing.
    creditPendingPassExp();
}

// Runs every half second while the video is up. Code 4 ends the wait without an unlock, code 3
// grants the unlock and starts the song, and with any other code the poll goes on.
void GameOver::updateNextCallback(const NextOffer& offer) {
    GameData* gd = GameData::getInstance();
    const int mode = gd->getCurModel();
    const char* key = mode == 0 ? "updateNextSongCallback" : mode == 1 ? "updateNextModCallback" : "updateNextStoryCallback";
    const int code = gd->getVideoCallbackNum();
    if (code == 4) {
        gd->removeVideoMc();
        unschedule(key);
        return;
    }
    if (code != 3) return;
    // Stopped before the grant, so the same reward is not handled again by the next tick.
    unschedule(key);
    // The reward is the unlock, written in the step that grants it, then the song starts; an
    // unlock the store could not save starts nothing and leaves the page as it was.
    engine::StoreTransaction unlock;
    if (mode == 0) {
        if (SongModel* song = gd->getSongByID(offer.songId)) song->setSongIsUnlock(0);
        // Written under a key for each song, such as "mSongIsUnlock_12" for id 12, alongside the
        // value held in memory.
        engine::UserDefault::getInstance()->setIntegerForKey("mSongIsUnlock_" + std::to_string(offer.songId), 0);
    }
    // The target mod is worked out here, but the current mod moves to it after the commit, so an
    // unlock that could not be saved leaves the player's position where it was.
    const int cover = gd->getCurCoverNum() + (mode == 1 && offer.intoNextMod ? 1 : 0);
    if (mode == 1 && offer.intoNextMod) {
        if (ModModel* mod = gd->getModModel(cover)) {
            mod->setModUnlock(0);
            // The key uses the mod's own index, not the cover number that was used to look it up.
            engine::UserDefault::getInstance()->setIntegerForKey("mModUnlock_" + std::to_string(mod->getModIndex()), 0);
        }
    }
    if (mode == 2) gd->setStoryModelUnlockForSongId(offer.songId);
    if (!unlock.commit()) {
        gd->removeVideoMc();
        return;
    }
    if (mode == 0) gd->onCurUnlockSongNum();
    if (mode == 1) {
        gd->setCurCoverNum(cover);
        gd->setCurModModelIndex(offer.position);
    }
    if (engine::Node* next = getChildByName(kNextSongName)) {
        // Matches the button to the saved unlock. If the song then cannot start and the page
        // stays, the next tap passes nextIsGated without a second video.
        next->setTag(0);
        next->removeChildByName(kNextMark);
        engine::Sprite* sp = xal_CreateSprite(mode == 2 ? gd->getRealPath(kPlayMark) : kPlayMark);
        sp->setName(kNextMark);
        sp->setPosition(next->getContentSize().width / 2, next->getContentSize().height / 2);
        next->addChild(sp);
    }
    if (mode != 0) gd->setCurScenarioModel(offer.scenario);
    gd->setPlayGameStr("ad");
    onPlaySongCallback(offer.songId);
    gd->removeVideoMc();
}

// Moves the pending experience of a free-play result into the battle pass; other modes and an
// empty pending amount return early. Sums saturate, so a very large value stops at the limit
// instead of wrapping round.
void GameOver::creditPendingPassExp() {
    GameData* gd = GameData::getInstance();
    const int pending = gd->pendingPassExp;
    if (gd->getCurModel() != 0 || pending < 1) return;
    const int level = gd->getBattlePassLevel();
    const int exp = saturating::add(gd->getBattlePassExp(), pending);
    const int need = gd->getBattlePassNeed(level);
    // Cleared in the step that credits it, or a kill between loses or doubles it. Unsaved, it
    // stays pending (the store's copies come back in memory) for the next credit.
    engine::StoreTransaction credit;
    gd->pendingPassExp = 0;
    // One level at most per credit; what is left over stays as experience.
    if (exp < need) {
        // With 80 held, 50 pending and 100 needed, the total of 130 gives one level and leaves 30.
        // With 250 pending the total is 330: still one level, and 230 stay. Reaching the need
        // exactly also gives the level, with 0 left.
        gd->setBattlePassExp(exp);
    } else {
        gd->setBattlePassExp(saturating::sub(exp, need));
        gd->setBattlePassLevel(saturating::add(level, 1));
    }
    if (!credit.commit()) return;
}

// The shared start for next, replay and unlocked songs. Id 0 skips the table check because it
// means the current song again. A refused id returns before isLeaving is set, so the buttons keep
// working.
void GameOver::onPlaySongCallback(int songId) {
    if (isLeaving) return;
    GameData* gd = GameData::getInstance();
    // A song no table knows would leave the page under a curtain that leads nowhere.
    if (songId != 0 && !gd->getSongByID(songId) && !gd->getSpecialSongByID(songId)) {
        engine::log::warn(kTag, "song " + std::to_string(songId) + " is in no table; the page stays");
        return;
    }
    // Set before the curtain starts, so a second tap during it cannot start another song.
    isLeaving = true;
    gd->playSongAfterCurtain(this, songId);
}

// Shared by the home and give-up buttons, whose handlers check isLeaving first. The curtain gets a
// delay of 0.1 s and the scene is replaced after 0.25 s, so the switch comes after the curtain has
// been asked for. If HomeScene cannot be created, this page stays.
void GameOver::leaveForHome() {
    isLeaving = true;
    leftByButton = true;
    GameData::getInstance()->onSwitchScene(false, true, kSwitchNumber, kCurtainDelay);
    scheduleOnce(
        [](float) {
            HomeScene* home = HomeScene::create();
            if (home) engine::Director::getInstance()->replaceScene(home);
        },
        kHomeDelay, "mHome");
}

void GameOver::onHomeBtnCallback() {
    if (isLeaving) return;
    GameData* gd = GameData::getInstance();
    gd->playEffect("Sound/close.mp3", false);
    // A completed song's page keeps the menu music going home unless a preview was started here.
    if (!(m_result.complete && !gd->getIsClickStSong())) gd->setCurShiTingId(-1);
    leaveForHome();
}

void GameOver::onReplayBtnCallback() {
    if (isLeaving) return;
    GameData* gd = GameData::getInstance();
    gd->onClickPlaySong(songName, "replay");
    FirebaseAnalyticsService::getInstance()->trackEvent2("click_overpage_replay", "song_name", songName);
    gd->setPlayGameStr("replay");
    // 0 asks for the current song again, so no id has to be looked up.
    onPlaySongCallback(0);
    creditPendingPassExp();
}

// Leaves like the home button but does not touch the preview id.
void GameOver::onGiveUpBtnCallback(engine::Ref*) {
    if (isLeaving) return;
    GameData::getInstance()->playEffect("Sound/close.mp3", false);
    leaveForHome();
}

// Opens the challenge dialog for the last challenge level on top of this page. A pass and a fail
// differ in the entry kind handed over, not in the level. isLeaving is not set because the page
// itself stays; with no such level the tap does nothing.
void GameOver::onNextBtnCallback(engine::Ref*) {
    if (isLeaving) return;
    GameData* gd = GameData::getInstance();
    NewStoryModel* level = gd->getNewStoryModel(gd->getLastStoryChallengeIndex());
    if (!level) return;
    NewStoryChallengeDialog::open(level->getNewStoryModelWeekId(), level->getNewStoryModelBarrierId(),
                                  passed ? NewStoryChallengeDialog::kFromResultsNext : NewStoryChallengeDialog::kFromResultsAgain,
                                  NewStoryChallengeDialog::kResultsZOrder);
}
