// The daily challenge's rules: the period and its rollover, the draw of the offered songs, the
// start of a round and the rewarded video in front of the second one.
#include <climits>
#include <string>

#include "challenges/DailyChallengeDialog.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace {

const char* const kTag = "daily";
const char* const kStartKey = "GameScene";
const char* const kVideoKey = "updateVideoCallback";
const int kVideoEarned = 3;
const int kVideoFailed = 4;

}  // namespace

bool DailyChallengeDialog::isPeriodValid(std::int64_t now) {
    const std::int64_t start = GameData::getInstance()->getDailyChallengeStartTime();
    if (start == 0) return false;
    const std::int64_t since = now - start;
    return since >= 0 && since <= kPeriodSeconds;
}

bool DailyChallengeDialog::startPeriod(std::int64_t now) {
    GameData* gd = GameData::getInstance();
    // A new start time with the old period's plays spent would leave the player without plays
    // for a day: the period is stored whole or not at all.
    engine::StoreTransaction transaction;
    gd->setDailyChallengeStartTime(static_cast<int>(now < INT_MAX ? now : INT_MAX));
    gd->setDailyChallengeCnt(kPlaysPerPeriod);
    gd->setIsFirstOverDailyChallenge(false);
    for (int round = 0; round < kRounds; ++round) gd->setDailyChallengeSongEarn(round, 0);
    for (int slot = 0; slot < kSlots; ++slot) gd->setDailyChallengeSongList(slot, 0);
    return transaction.commit();
}

int DailyChallengeDialog::slotSong(int slot) {
    const int v = GameData::getInstance()->getDailyChallengeSongList(slot);
    return v == 0 ? kTutorialSong : v;
}

std::vector<SongModel*> DailyChallengeDialog::refreshSongList(std::vector<SongModel*> list, bool excludeHard) {
    GameData* gd = GameData::getInstance();
    while (list.size() < static_cast<size_t>(kSlots)) {
        std::vector<SongModel*> candidates;
        SongModel** songs = gd->getSongList();
        for (int i = 0; i < gd->getSongCount(); ++i) {
            SongModel* song = songs[i];
            if (!song || song->getSongIsUnlock() == kNeverOffered || song->getSongCsvId() == kTutorialSong) continue;
            if (excludeHard && song->getSongDifficulty() == kHardDifficulty) continue;
            candidates.push_back(song);
        }
        if (candidates.empty()) {
            engine::log::warn(kTag, "only " + std::to_string(list.size()) + " songs could be drawn");
            break;
        }
        // Every candidate, the last one too, can be drawn.
        const unsigned r = static_cast<unsigned>(engine::random::range(0, INT_MAX));
        SongModel* drawn = candidates[r % candidates.size()];
        list.push_back(drawn);
        excludeHard = excludeHard || drawn->getSongDifficulty() == kHardDifficulty;
    }
    return list;
}

void DailyChallengeDialog::drawSongs() {
    GameData* gd = GameData::getInstance();
    drawnSongs = refreshSongList({}, false);
    for (int slot = 0; slot < kSlots; ++slot) {
        const size_t k = static_cast<size_t>(slot);
        gd->setDailyChallengeSongList(slot, k < drawnSongs.size() ? drawnSongs[k]->getSongCsvId() : kTutorialSong);
    }
}

bool DailyChallengeDialog::rollOver(std::int64_t now) {
    engine::StoreTransaction transaction;
    if (!startPeriod(now)) return false;
    drawSongs();
    if (!transaction.commit()) return false;
    // Inside the page's periodic save this commit only joins it.
    engine::UserDefault::getInstance()->whenSaved([] { GameData::getInstance()->dailySongsFresh = true; });
    return true;
}

void DailyChallengeDialog::onPlayBtn(int slot) {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect("Sound/click.mp3", false);
    // The free play is the period's first; the second one is behind the video.
    if (gd->getDailyChallengeCnt() < kPlaysPerPeriod) {
        engine::log::info(kTag, "the free play of this period is used; play needs the video");
        return;
    }
    selectedSlot = slot;
    doChallenge();
}

void DailyChallengeDialog::onVideoBtn(int slot) {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect("Sound/click.mp3", false);
    if (gd->getDailyChallengeCnt() < 1) return;
    selectedSlot = slot;
    schedule([this](float dt) { updateVideoCallback(dt); }, kVideoPollInterval, kVideoKey);
    gd->showVideo("ad_reward_click", "type;placement", "dailychallenge;homepage");
}

void DailyChallengeDialog::updateVideoCallback(float) {
    GameData* gd = GameData::getInstance();
    const int result = gd->getVideoCallbackNum();
    if (result != kVideoEarned && result != kVideoFailed) return;
    gd->removeVideoMc();
    unschedule(kVideoKey);
    if (result == kVideoEarned) doChallenge();
}

void DailyChallengeDialog::doChallenge() {
    GameData* gd = GameData::getInstance();
    if (gd->getDailyChallengeCnt() < 1) return;
    const int v = slotSong(selectedSlot);
    SongModel* song = gd->getSongByID(v);
    if (!song) {
        engine::log::warn(kTag, "slot " + std::to_string(selectedSlot) + " offers song " + std::to_string(v) +
                                    ", which is not in the catalogue");
        return;
    }
    const int songId = song->getSongId();
    gd->setCurSong(songId);
    gd->setCurModel(kDailyMode);
    gd->onSwitchScene(false, true, 999, 0.1f);
    scheduleOnce([this, songId, v](float) { startRound(songId, v); }, kStartDelay, kStartKey);
}

void DailyChallengeDialog::startRound(int songId, int slotValue) {
    GameData* gd = GameData::getInstance();
    SongModel* song = gd->getSongByID(songId);
    const int plays = gd->getDailyChallengeCnt();
    if (!song || plays < 1) return;
    // The play is spent and the next round's songs drawn before the road into the song, which
    // may take this page away. The spent play is owed until the song enters play.
    {
        engine::StoreTransaction transaction;
        const int round = plays >= kPlaysPerPeriod ? 0 : 1;
        gd->setDailyChallengeSongId(round, slotValue);
        gd->setDailyChallengeCnt(plays - 1);
        if (!gd->addOwedPlay(songId, 0, 0, 1)) return;
        drawSongs();
        if (!transaction.commit()) return;
    }
    gd->dailySongsFresh = true;
    gd->setPlayGameModStr("freeplay");
    gd->setPlayGamePageStr("dailyevent");
    gd->setPlayGameStr("normal");
    gd->onClickPlaySong(song->getSongName(), "dailyevent");
    gd->setIsDailyChallenge(true);
    retain();
    gd->onGoToGameScene([songId] {
        // Its files failed or stayed incomplete, the download screen was closed, or its entry
        // was not saved. The page shows the play back once that is saved, now or after the next
        // save that works (kOwedPlayGivenBackNotification).
        (void)GameData::getInstance()->giveBackOwedPlay(songId, "the daily challenge round did not start");
    });
    release();
}
