// The start and unlock buttons of the song cells: start an owned song, or unlock a locked one
// for coins, diamonds or one rewarded video and start it at once in free play. Every handler
// reads the song's stored state before it charges, so an owned song is never paid for again and
// a button left showing on a stale cell cannot take a second payment.
#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "home/MoneyDialog.h"
#include "shop/ShopDiamondTipDialog.h"
#include "songs/SongCellNames.h"
#include "songs/SongLayer.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace {

const char* const kTag = "songs";
const char* const kClickSound = "Sound/click.mp3";
const char* const kStartSound = "Sound/song.mp3";
const char* const kTouchGuardKey = "updateTouchBtn";
const char* const kVideoPollKey = "updateVideoCallback";
const char* const kStartKey = "GameScene";
const char* const kMoneyDialogName = "mMoneyDialog";
const int kDialogZOrder = 9999;
const char* const kFreePlayOrigin = "freeplay";
const char* const kNightmarePlacement = "nightmare";
const char* const kHomePlacement = "homepage";
const char* const kUnlockKeyPrefix = "mSongIsUnlock_";
const int kFreePlay = 0;
// Outcomes read from getVideoCallbackNum. Any value other than these two leaves the poll in
// updateVideoCallback running.
const int kVideoRewarded = 3;
const int kVideoFailed = 4;

GameData* gd() { return GameData::getInstance(); }

FirebaseAnalyticsService* analytics() { return FirebaseAnalyticsService::getInstance(); }

// An unlock may be recorded in the store ahead of the in-memory record (another page, an
// earlier run): either one saying owned is enough.
bool isOwned(const SongModel* song) {
    if (song->getSongIsUnlock() == songlist::kOwned) return true;
    const std::string key = kUnlockKeyPrefix + std::to_string(song->getSongId());
    // The default has to differ from kOwned, which is 0. With a default of 0, a song that has no
    // stored key would count as owned.
    return engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -1) == songlist::kOwned;
}

// The placement of the unlock analytics: the nightmare page counts as the home page.
std::string unlockPlacement() {
    // This changes the stored page string and not just the returned text, so later readers of
    // getPlayGamePageStr see the home page as well.
    if (gd()->getPlayGamePageStr() == kNightmarePlacement) gd()->setPlayGamePageStr(kHomePlacement);
    return gd()->getPlayGamePageStr();
}

// The values are joined in the order of the field names: a song named Ace bought with coins on the
// home page sends "Ace;money;homepage".
void trackUnlock(const std::string& name, const std::string& way) {
    const std::string values = name + ";" + way + ";" + unlockPlacement();
    analytics()->trackEventThinking_String("unlock_song", "songname;unlock_way;placement", values);
}

}  // namespace

// One lock covers all buttons that come through here. The first tap sets it and updateTouchBtn
// clears it after kTouchGuardSeconds; taps in between are dropped without reaching
// _songItemSelect.
void SongLayer::onUnlockClick(engine::Ref* button) {
    if (mIsTouchLocked) return;
    mIsTouchLocked = true;
    scheduleOnce([this](float dt) { updateTouchBtn(dt); }, kTouchGuardSeconds, kTouchGuardKey);
    _songItemSelect(button);
}

void SongLayer::updateTouchBtn(float) { mIsTouchLocked = false; }

// The button itself says what to do: its tag is the song id and its node name picks start, coins,
// diamonds or video. An unknown name does nothing beyond setting mSelectSongId.
void SongLayer::_songItemSelect(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    SongModel* song = gd()->getSongByID(button->getTag());
    if (!song) {
        engine::log::warn(kTag, "a song button names song " + std::to_string(button->getTag()) + ", which no table has");
        return;
    }
    mSelectSongId = song->getSongId();
    const std::string name = song->getSongName();
    engine::Node* cell = button->getParent();
    const std::string& kind = button->getName();

    if (kind == songcell::kStart) {
        // The start button does not unlock anything, so a locked song is refused here, whatever
        // the cell still shows.
        if (!isOwned(song)) {
            engine::log::warn(kTag, "start of locked song " + std::to_string(mSelectSongId) + " refused");
            return;
        }
        gd()->setPlayGameStr("normal");
        gd()->onClickPlaySong(name, "normal");
        if (!onStartGameLayer(song, cell, false)) return;
    } else if (kind == songcell::kBuy) {
        gd()->onClickPlaySong(name, "money");
        // buy charges, unlocks and enters the song itself. The unlock events below are sent after
        // a completed sale, not for a refused one.
        if (!buy(song, cell)) return;
        analytics()->trackEvent3("click_song_unlock", "song_name;unlock_way", name + ";money");
        if (mIsHome) analytics()->trackEvent2("click_mainpage_moneyunlock", "song_name", name);
    } else if (kind == songcell::kDia) {
        gd()->onClickPlaySong(name, "diamond");
        if (!buyWithDiamonds(song, cell)) return;
    } else if (kind == songcell::kVideo) {
        gd()->onClickPlaySong(name, "ad");
        requestVideo(song);
    }
}

// Returns true just when the coins were taken and the unlock was committed. The order matters:
// ownership first, then the kind of sale, then the balance, and nothing is changed until all three
// pass.
bool SongLayer::buy(SongModel* song, engine::Node* cell) {
    // The check of the stored state, the price and the unlock are one transaction.
    engine::StoreTransaction transaction;
    const int id = song->getSongId();
    if (isOwned(song)) {
        engine::log::info(kTag, "song " + std::to_string(id) + " is owned: nothing to buy");
        return false;
    }
    const int price = song->getSongUnlockNum();
    // A price below 1 is refused because the subtraction further down would give the song away at
    // 0 and add coins at a negative price.
    if (song->getSongIsUnlock() != songlist::kCoinSong || price < 1) {
        engine::log::warn(kTag, "song " + std::to_string(id) + " is not for sale for coins");
        return false;
    }
    // A balance equal to the price is enough: 100 coins for a price of 100 leaves 0.
    if (gd()->getCurMoney() < price) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        MoneyDialog* dialog = scene ? MoneyDialog::create() : nullptr;
        if (dialog) {
            // The old dialog is removed by name first, so repeated taps leave one dialog on the
            // scene instead of a pile.
            scene->removeChildByName(kMoneyDialogName);
            dialog->setName(kMoneyDialogName);
            scene->addChild(dialog, kDialogZOrder);
            dialog->initView(kFreePlayOrigin);
        }
        gd()->playEffect(kClickSound, false);
        return false;
    }
    gd()->setCurMoney(gd()->getCurMoney() - price);
    storeUnlock(song, true);
    // Nothing the player sees may come before this point: the money display, the analytics and the
    // start of the song wait for a successful commit.
    if (!transaction.commit()) return false;
    gd()->setPlayGameStr("money");
    if (getParent()) gd()->updateMoney(getParent(), true, 0);
    trackUnlock(song->getSongName(), "money");
    // enterSong is called directly, since storeUnlock has already run inside this transaction.
    // Going through onStartGameLayer would store the unlock a second time.
    enterSong(song, cell);
    return true;
}

// Follows the same order as buy, with the diamond balance and diamondPrice. The balance, the
// unlock record and the commit belong together; displays and the start follow after them.
bool SongLayer::buyWithDiamonds(SongModel* song, engine::Node* cell) {
    engine::StoreTransaction transaction;
    const int id = song->getSongId();
    if (isOwned(song)) {
        engine::log::info(kTag, "song " + std::to_string(id) + " is owned: nothing to buy");
        return false;
    }
    const int price = diamondPrice(song);
    if (song->getSongIsUnlock() != songlist::kDiamondSong || song->getSongUnlockNum() < 1) {
        engine::log::warn(kTag, "song " + std::to_string(id) + " is not for sale for diamonds");
        return false;
    }
    if (gd()->getCurDiamond() < price) {
        gd()->playEffect(kClickSound, false);
        // The dialog's mode depends on whether this layer is the home list or the list on the
        // results page.
        ShopDiamondTipDialog::show(mIsHome ? ShopDiamondTipDialog::kModeHomePages
                                           : ShopDiamondTipDialog::kModeResultsSongs);
        return false;
    }
    gd()->setCurDiamond(gd()->getCurDiamond() - price);
    storeUnlock(song, true);
    if (!transaction.commit()) return false;
    gd()->setPlayGameStr("diamond");
    if (getParent()) gd()->updateDiamond(getParent(), true, 0);
    gd()->updateDiamond(this, true, 0);
    trackUnlock(song->getSongName(), "diamond");
    enterSong(song, cell);
    return true;
}

// Starts a rewarded video and returns at once. The reward arrives later through
// updateVideoCallback, so the song id is kept in mVideoSongId. If addVideoMc refuses, no poll is
// started and no video is shown.
void SongLayer::requestVideo(SongModel* song) {
    if (!gd()->addVideoMc()) return;
    gd()->playEffect(kClickSound, false);
    mVideoSongId = song->getSongId();
    schedule([this](float dt) { updateVideoCallback(dt); }, kVideoPollSeconds, kVideoPollKey);
    const std::string name = song->getSongName();
    analytics()->trackEvent3("click_song_unlock", "song_name;unlock_way", name + ";ad");
    analytics()->trackEvent2(mIsHome ? "click_mainpage_adunlock" : "click_overpage_adunlock", "song_name", name);
    gd()->showVideo("ad_reward_click", "type;placement", mIsHome ? "unlocksong;homepage" : "unlocksong;settlement");
}

// Runs at each poll tick. Both final outcomes remove what addVideoMc put up, stop the poll and
// clear the waiting song, so one video cannot be rewarded on two ticks.
void SongLayer::updateVideoCallback(float) {
    const int outcome = gd()->getVideoCallbackNum();
    if (outcome == kVideoFailed) {
        mVideoSongId = 0;
        gd()->removeVideoMc();
        unschedule(kVideoPollKey);
        return;
    }
    if (outcome != kVideoRewarded) return;
    gd()->removeVideoMc();
    unschedule(kVideoPollKey);
    // The id is copied before the field is cleared. The song is then looked up afresh by id, so no
    // song pointer has to stay valid while the video plays.
    const int id = mVideoSongId;
    mVideoSongId = 0;
    SongModel* song = gd()->getSongByID(id);
    if (!song) {
        engine::log::warn(kTag, "the rewarded song " + std::to_string(id) + " is in no table");
        return;
    }
    // liveCellOf is asked now because the list may have scrolled during the video. enterSong copes
    // with a null cell.
    if (!onStartGameLayer(song, liveCellOf(id), true)) return;
    trackUnlock(song->getSongName(), "ad");
    gd()->setPlayGameStr("ad");
}

// Stores and then enters. With unlock false, as for an owned song, no ownership is written, though
// the count update in storeUnlock still runs. A failed commit returns false and the song is not
// entered.
bool SongLayer::onStartGameLayer(SongModel* song, engine::Node* cell, bool unlock) {
    if (!song) return false;
    {
        engine::StoreTransaction transaction;
        storeUnlock(song, unlock);
        if (!transaction.commit()) return false;
    }
    enterSong(song, cell);
    return true;
}

// Writes both places that isOwned reads, the in-memory record and the stored key, so they agree.
// It opens no transaction of its own: callers hold one open and commit it.
void SongLayer::storeUnlock(SongModel* song, bool unlock) {
    if (unlock) {
        song->setSongIsUnlock(songlist::kOwned);
        const std::string key = kUnlockKeyPrefix + std::to_string(song->getSongId());
        engine::UserDefault::getInstance()->setIntegerForKey(key.c_str(), songlist::kOwned);
    }
    gd()->onCurUnlockSongNum();
}

// Expects the unlock to be committed already. The current song and mode are set straight away,
// while the move to the game scene follows after kStartDelaySeconds. The cell is optional and is
// just refreshed when there is one.
void SongLayer::enterSong(SongModel* song, engine::Node* cell) {
    gd()->playEffect(kStartSound, false);
    gd()->setCurSong(song->getSongId());
    gd()->setCurModel(kFreePlay);
    if (cell) updateBtnVisible(song, cell);
    gd()->onSwitchScene(false, true, 999, 0.1f);
    scheduleOnce(
        [](float) {
            gd()->setPlayGameModStr("freeplay");
            gd()->onGoToGameScene();
        },
        kStartDelaySeconds, kStartKey);
}
