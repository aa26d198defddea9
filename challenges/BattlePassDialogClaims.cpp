// The battle pass's money: the level-up step, the claims of the free, premium and bonus
// tracks, buying a level with diamonds, and the crediting of one reward.
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "bridge/FirebaseAnalyticsService.h"
#include "challenges/BattlePassDialog.h"
#include "challenges/PassPageKit.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "shop/RewardCode.h"
#include "shop/ShopDiamondTipDialog.h"
#include "shop/ShopRewardDialog.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/models/BattlePassModel.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace {

const char* const kTag = "battlepass";
const char* const kClickSound = "Sound/click.mp3";
const char* const kClaimEvent = "claim_battepass_reward";
const char* const kBonusEvent = "unlock_song";
const char* const kClaimNames = "reward_type;battle_level";

void post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name); }

// A list entry of the table as a decimal integer; false for anything else ("", "3a", "x").
bool readEntry(const std::string& text, int& value) {
    // The text is trimmed by moving two indices, so nothing is copied. The casts to unsigned char
    // matter because the <cctype> functions have undefined behaviour for negative char values,
    // which bytes outside ASCII can be.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // A separate index steps over the sign, leaving begin on it for the final negation. Text that
    // is empty, blank or a lone sign has no digits left and is refused here.
    size_t digits = begin;
    if (digits < end && (text[digits] == '-' || text[digits] == '+')) ++digits;
    if (digits == end) return false;
    long long v = 0;
    for (size_t i = digits; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        v = v * 10 + (text[i] - '0');
        // Tested after each digit, so v never exceeds 21474836479 and cannot overflow however long
        // the text is. The limit applies to the magnitude, so -2147483647 is the lowest value
        // accepted.
        if (v > 2147483647LL) return false;
    }
    // The output is written only on success; a caller's value stays as it was when the text is
    // refused. For example, " -12 " gives -12.
    value = static_cast<int>(text[begin] == '-' ? -v : v);
    return true;
}

// The values are joined with ";" in the same order as the names in kClaimNames, so level 3 of the
// free track is sent as "free;3". Changing one order means changing the other.
void trackClaim(const char* event, const char* track, int level) {
    const std::string values = std::string(track) + ";" + std::to_string(level);
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String(event, kClaimNames, values.c_str());
}

}  // namespace

// Reads the game data on each call instead of trusting what a button shows, so a second tap on a
// claimed reward is refused. Levels of zero or less are refused before any flag is looked up.
bool BattlePassDialog::canClaim(int level, const char* track) {
    GameData* gd = GameData::getInstance();
    return level >= 1 && level <= gd->getBattlePassLevel() && !gd->getIsBattlePassRewardGet(level, track);
}

bool BattlePassDialog::canClaimBonus() {
    GameData* gd = GameData::getInstance();
    // With a table of 30 rows, a skip level of 30 is refused, while 31 can be claimed once the
    // pass level has reached 31 and its premium flag is still clear.
    const int skip = gd->getBattlePassSkipLevel();
    // Bonus levels lie beyond the table: a skip level inside it would share the flag of that
    // level's premium rewards.
    return skip > gd->getBattlePassModelCount() && canClaim(skip, kPremiumTrack);
}

// Not saved, the page shows the mics and level as they stand.
void BattlePassDialog::refreshLevel() { (void)passpage::levelUpOnce(); }

// The result is always positive, which onBuyLevel relies on when it subtracts. A missing row falls
// back silently; an unusable price is logged once per page object, however often the price is
// asked for.
int BattlePassDialog::levelPrice(int level) {
    BattlePassModel* row = GameData::getInstance()->getBattlePassModel(level);
    if (!row) return kDefaultLevelPrice;
    const int price = row->getBattlePassPass_diamond();
    if (price > 0) return price;
    // A price of nothing (or less) would give levels away or pay for taking them.
    if (!mBadPriceLogged) {
        engine::log::warn(kTag, "level " + std::to_string(level) + " has no usable price; it costs " +
                                    std::to_string(kDefaultLevelPrice));
        mBadPriceLogged = true;
    }
    return kDefaultLevelPrice;
}

void BattlePassDialog::onClaimFreeReward(int level, int row) { claimTrack(level, row, kFreeTrack); }

void BattlePassDialog::onClaimPremiumReward(int level, int row) { claimTrack(level, row, kPremiumTrack); }

// The level decides whether the claim is allowed and which flag is set; rowIndex only selects the
// rewards to pay. The two are passed separately and must belong to the same list row.
void BattlePassDialog::claimTrack(int level, int rowIndex, const char* track) {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(kClickSound, false);
    const bool free = std::string(track) == kFreeTrack;
    if (!canClaim(level, track)) {
        engine::log::info(kTag, std::string("level ") + std::to_string(level) + " " + track +
                                    " reward is not claimable; nothing paid");
        return;
    }
    // The claimed mark and everything the level pays reach the store together; the page,
    // the pop-ups and the analytics follow only once they are saved.
    engine::StoreTransaction claim;
    gd->setIsBattlePassRewardGet(level, track, true);
    // Holds only the entries grantReward accepted, because their display has to wait until the
    // commit has succeeded.
    std::vector<std::pair<int, int>> granted;
    BattlePassModel* row = gd->getBattlePassModel(rowIndex);
    if (row) {
        const std::vector<std::string>& types = free ? row->getBattlePassFree_type() : row->getBattlePassPremium_type();
        const std::vector<std::string>& nums = free ? row->getBattlePassFree_num() : row->getBattlePassPremium_num();
        for (size_t i = 0; i < types.size(); ++i) {
            int code = 0;
            int value = 0;
            // The size test must come before nums[i] is read, since the two lists may differ in
            // length. With types {"1", "x"} and nums {"100", "5"}, the first pair is handed to
            // grantReward and the second is skipped without stopping the loop.
            if (!readEntry(types[i], code) || i >= nums.size() || !readEntry(nums[i], value)) {
                engine::log::warn(kTag, "level " + std::to_string(level) + " " + track + " reward " +
                                            std::to_string(i) + " is not a code and a number; skipped");
                continue;
            }
            if (grantReward(code, value)) granted.emplace_back(code, value);
        }
    }
    // On a failed save the page is redrawn from the current game data, and the method leaves
    // before any analytics, pop-up or notification could report a reward.
    if (!claim.commit()) {
        refreshItemLock();
        refreshCurrencies();
        return;
    }
    // Analytics gets the word "premium", while the stored flag uses kPremiumTrack, which is "pre".
    trackClaim(kClaimEvent, free ? "free" : "premium", level);
    refreshItemLock();
    for (const auto& reward : granted) showGrantedReward(reward.first, reward.second);
    post("refreshBattlePassIntro");
}

void BattlePassDialog::onClaimBonusReward() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(kClickSound, false);
    if (!canClaimBonus()) {
        engine::log::info(kTag, "bonus level " + std::to_string(gd->getBattlePassSkipLevel()) +
                                    " is not claimable; nothing paid");
        return;
    }
    // Kept in a local because the stored skip level moves on below, and analytics must report the
    // level just paid. With skip 31 and pass level 33, this tap pays for 31 and stores 32; two
    // more taps pay for 32 and 33.
    const int skip = gd->getBattlePassSkipLevel();
    engine::StoreTransaction claim;
    gd->setIsBattlePassRewardGet(skip, kPremiumTrack, true);
    gd->setBattlePassSkipLevel(skip + 1);
    gd->setCurDiamond(saturating::add(gd->getCurDiamond(), kBonusDiamonds));
    const bool saved = claim.commit();
    // Both refreshes run whether or not the save worked; only the analytics and the notification
    // depend on it.
    refreshItemLock();
    refreshCurrencies();
    if (!saved) return;
    trackClaim(kClaimEvent, "premium", skip);
    trackClaim(kBonusEvent, "premium", skip);
    post("refreshBattlePassIntro");
}

void BattlePassDialog::onBuyLevel() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(kClickSound, false);
    const int level = gd->getBattlePassLevel();
    // The button stands between the reached and the next table level only.
    if (level <= 0 || level >= gd->getBattlePassModelCount()) {
        engine::log::info(kTag, "no level to buy at level " + std::to_string(level));
        return;
    }
    const int price = levelPrice(level);
    // A balance equal to the price is enough and leaves zero, so the subtraction below never goes
    // negative.
    if (price > gd->getCurDiamond()) {
        ShopDiamondTipDialog::show(ShopDiamondTipDialog::kModeHomePages);
    } else {
        // The payment and the new level share one transaction, so neither is stored without the
        // other.
        engine::StoreTransaction purchase;
        gd->setCurDiamond(gd->getCurDiamond() - price);
        gd->setBattlePassLevel(level + 1);
        const bool saved = purchase.commit();
        refreshCurrencies();
        refreshBar();
        refreshItemLock();
        if (!saved) return;
    }
    // Also reached after the diamond tip was shown, when nothing was bought; only a failed save
    // skips it.
    post("refreshBattlePassIntro");
}

void BattlePassDialog::refreshCurrencies() {
    GameData* gd = GameData::getInstance();
    // The parent and the page are each updated; a page that is not attached has no parent, so only
    // its own display is refreshed.
    if (engine::Node* parent = getParent()) {
        gd->updateMoney(parent, false, 0);
        gd->updateDiamond(parent, false, 0);
    }
    gd->updateMoney(this, false, 0);
    gd->updateDiamond(this, false, 0);
}

void BattlePassDialog::onGrantReward(int code, int v) {
    bool granted = false;
    {
        // The inner block ends the transaction object's life before any pop-up opens. An unknown
        // code still commits, but shows nothing.
        engine::StoreTransaction grant;
        granted = grantReward(code, v);
        if (!grant.commit()) {
            refreshItemLock();
            refreshCurrencies();
            return;
        }
    }
    if (granted) showGrantedReward(code, v);
}

// Opens no transaction itself: claimTrack and onGrantReward each hold one around the call, and a
// new caller must do the same. v is an amount for coins and diamonds, and an item id for every
// other code.
bool BattlePassDialog::grantReward(int code, int v) {
    GameData* gd = GameData::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string id = std::to_string(v);
    switch (code) {
        case kRewardCoins:
            gd->setCurMoney(saturating::add(gd->getCurMoney(), v));
            return true;
        case kRewardDiamonds:
            gd->setCurDiamond(saturating::add(gd->getCurDiamond(), v));
            return true;
        // The skin lookups fall back to the first skin: only the skin of that id is unlocked.
        case kRewardHeroSkin: {
            // The key is written even when no model matches. For v = 7, "mShopHeroModel_7" becomes
            // 0, but a fallback skin with another id is left untouched.
            store->setIntegerForKey("mShopHeroModel_" + id, 0);
            ShopHeroModel* hero = gd->getShopHeroModelById(v);
            if (hero && hero->getShopHeroId() == v) hero->setShopHeroUnlock(0);
            return true;
        }
        case kRewardSong: {
            store->setIntegerForKey("mSongIsUnlock_" + id, 0);
            if (SongModel* song = gd->getSongByID(v)) song->setSongIsUnlock(0);
            return true;
        }
        case kRewardNoteSkin: {
            store->setIntegerForKey("mShopNoteModel_" + id, 0);
            ShopNoteModel* note = gd->getShopNoteModelById(v);
            if (note && note->getShopNoteId() == v) note->setShopNoteUnlock(0);
            return true;
        }
        case kRewardPartnerSkin: {
            store->setIntegerForKey("mShopGFModel_" + id, 0);
            ShopGFModel* gf = gd->getShopGFModelById(v);
            if (gf && gf->getShopGFId() == v) gf->setShopGFUnlock(0);
            return true;
        }
        case kRewardPicture: {
            // Pictures and banners store true for an owned item, while the skins and songs above
            // store 0. The models take 0 in every case, so the two conventions must not be mixed.
            store->setBoolForKey("mPictureModel_" + id, true);
            if (PictureModel* picture = InformationManager::getInstance()->getPictureModelById(v)) {
                picture->setIsUnlock(0);
            }
            return true;
        }
        case kRewardBanner: {
            store->setBoolForKey("mBannerModel_" + id, true);
            if (BannerModel* banner = InformationManager::getInstance()->getBannerModelById(v)) banner->setIsUnlock(0);
            return true;
        }
        default:
            engine::log::warn(kTag, "reward code " + std::to_string(code) + " is unknown; ignored");
            return false;
    }
}

void BattlePassDialog::showGrantedReward(int code, int v) {
    if (code == kRewardCoins || code == kRewardDiamonds) {
        refreshCurrencies();
        return;
    }
    if (code == kRewardSong) post("initLevelItemsFromOther");
    // The id comes first and the code second here, the reverse of this method's own parameters;
    // both are ints, so the compiler would not notice a swap.
    ShopRewardDialog::show(v, code, ShopRewardDialog::kModeReward);
}
