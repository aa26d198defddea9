/*
 * Picks what a reward row pays, unlocks it, and later puts it to use. firstOf turns a row's
 * columns into one Reward; the other functions look its code and id up anew, so nothing is kept
 * here between calls. Coins are only picked here: adding them to the balance is the caller's part.
 * grantItem has to come before useOrPlay, which does nothing for an item that is not owned.
 */
#include "events/EventReward.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "shop/RewardCode.h"
#include "shop/ShopItem.h"
#include "state/GameData.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"

namespace eventreward {

namespace {

const char* const kGameSceneKey = "GameScene";
const float kSongStartDelay = 0.25f;
const int kFreePlay = 0;

// Keeps coins and the code -1 away from the catalogue lookup.
bool isItem(int code) {
    return code == kRewardSong || code == kRewardNoteSkin || code == kRewardHeroSkin || code == kRewardPartnerSkin;
}

}  // namespace

// The order is the priority: money 0, song 12 and note 3 give song 12, and the note is ignored. A
// row of zeros gives the default Reward with code -1.
Reward firstOf(int money, int song, int note, int hero, int partner) {
    if (money != 0) return {kRewardCoins, money};
    if (song != 0) return {kRewardSong, song};
    if (note != 0) return {kRewardNoteSkin, note};
    if (hero != 0) return {kRewardHeroSkin, hero};
    if (partner != 0) return {kRewardPartnerSkin, partner};
    return {};
}

bool grantItem(const Reward& reward, const char* tag) {
    const ShopItem item = isItem(reward.code) ? ShopItem::byId(reward.code, reward.id) : ShopItem();
    if (!item.valid()) {
        engine::log::warn(tag, "reward " + std::to_string(reward.code) + " names item " + std::to_string(reward.id) +
                                   ", which the catalogue does not know; nothing unlocked");
        return false;
    }
    // The record in memory and the stored key are set together, so the running game and the store
    // agree. Nothing is committed here; PumpkinLayer makes this call inside its own transaction.
    item.setUnlock(0);
    engine::UserDefault::getInstance()->setIntegerForKey(item.ownershipKey(), 0);
    return true;
}

std::string itemPicture(const Reward& reward) {
    const ShopItem item = isItem(reward.code) ? ShopItem::byId(reward.code, reward.id) : ShopItem();
    return item.valid() ? item.icon() : std::string();
}

std::string itemName(const Reward& reward) {
    GameData* data = GameData::getInstance();
    switch (reward.code) {
        case kRewardSong: {
            SongModel* song = data->getSongByID(reward.id);
            return song ? song->getSongName() : std::string();
        }
        case kRewardNoteSkin:
        case kRewardHeroSkin:
        case kRewardPartnerSkin: {
            const ShopItem item = ShopItem::byId(reward.code, reward.id);
            if (!item.valid()) return {};
            // record() is untyped, so each cast must match the reward code; a wrong pairing would
            // still compile and read the wrong class.
            const void* record = item.record();
            if (reward.code == kRewardNoteSkin) return static_cast<const ShopNoteModel*>(record)->getShopNoteLabel();
            if (reward.code == kRewardHeroSkin) return static_cast<const ShopHeroModel*>(record)->getShopHeroLabel();
            return static_cast<const ShopGFModel*>(record)->getShopGFLabel();
        }
        default: return {};
    }
}

void useOrPlay(engine::Node* page, const Reward& reward) {
    GameData* data = GameData::getInstance();
    const ShopItem item = isItem(reward.code) ? ShopItem::byId(reward.code, reward.id) : ShopItem();
    // Nothing is started or put on that the player does not own.
    if (!item.isOwned()) return;
    auto* centre = engine::NotificationCenter::getInstance();
    switch (reward.code) {
        case kRewardSong: {
            data->setCurSong(reward.id);
            data->setCurModel(kFreePlay);
            data->onSwitchScene(false, true, 999, 0.1f);
            // The one-shot belongs to page and is dropped if page's callbacks are unscheduled
            // within the 0.25 s. It captures nothing and fetches GameData again when it runs.
            page->scheduleOnce(
                [](float) {
                    GameData* gd = GameData::getInstance();
                    gd->setPlayGameModStr("freeplay");
                    gd->onGoToGameScene();
                },
                kSongStartDelay, kGameSceneKey);
            break;
        }
        case kRewardHeroSkin:
            data->setCurUseHero(reward.id);
            centre->postNotification("initAction");
            break;
        case kRewardNoteSkin: data->setCurUseNote(reward.id); break;
        case kRewardPartnerSkin:
            data->setCurUseGF(reward.id);
            centre->postNotification("initAction");
            break;
        default: break;
    }
}

}  // namespace eventreward
