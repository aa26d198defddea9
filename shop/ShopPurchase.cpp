/*
 * Sells an item for diamonds and reports the sale. buy makes all its refusals before it writes
 * anything; ownership, the new balance and the optional wearing are then written under one
 * StoreTransaction, and counters, analytics and the reward pop-up follow only after a successful
 * commit. grant and sendUnlockAnalytics are also open to callers that unlock an item in another
 * way.
 */
#include "shop/ShopPurchase.h"

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/UserDefault.h"
#include "shop/RewardCode.h"
#include "shop/ShopDiamondTipDialog.h"
#include "shop/ShopRewardDialog.h"
#include "shop/WardrobeKind.h"
#include "state/GameData.h"

namespace shoppurchase {

namespace {
const char* const kTag = "shop";
const char* const kPlacement = "shoppage";

const char* equipProperty(int kind) {
    switch (kind) {
        case kRewardHeroSkin: return "equip_bf";
        case kRewardPartnerSkin: return "equip_gf";
        // Songs don't reach this default, since sendUnlockAnalytics returns before asking for a
        // property.
        default: return "equip_note";
    }
}
}  // namespace

// Neither charges nor opens a transaction of its own; buy calls it inside the one it holds.
void grant(const ShopItem& item) {
    if (!item.valid()) return;
    item.setUnlock(0);
    engine::UserDefault::getInstance()->setIntegerForKey(item.ownershipKey(), 0);
}

void sendUnlockAnalytics(const ShopItem& item, const char* way, bool withEquipProperty) {
    auto* analytics = FirebaseAnalyticsService::getInstance();
    if (item.kind() == kRewardSong) {
        analytics->trackEventThinking_String("unlock_song", "songname;unlock_way;placement",
                                             item.name() + ";" + way + ";" + kPlacement);
        return;
    }
    if (withEquipProperty) analytics->trackEventThinking_User(equipProperty(item.kind()), item.name(), "string");
    analytics->trackEventThinking_String("unlock_skin", "skin_type;skin_name;unlock_way;placement",
                                         std::string(item.skinType()) + ";" + item.name() + ";" + way + ";" +
                                             kPlacement);
}

Result buy(const ShopItem& item, engine::Node* page, const Options& options) {
    if (!item.valid()) return Result::NotForSale;
    // The check of the stored state, the item and the price: one store transaction.
    engine::StoreTransaction sale;
    const std::string what = "item " + std::to_string(item.id()) + " of kind " + std::to_string(item.kind());
    // Ownership is tested before the sale terms, so an owned item without a valid price still
    // reports AlreadyOwned.
    if (item.isOwned()) {
        engine::log::warn(kTag, what + " is already owned; not charged");
        return Result::AlreadyOwned;
    }
    if (item.unlock() > 1 || !item.hasSaleTerms()) {
        engine::log::warn(kTag, what + " is not for sale; not charged");
        return Result::NotForSale;
    }
    GameData* gd = GameData::getInstance();
    const int price = item.salePrice();
    const int balance = gd->getCurDiamond();
    // A balance equal to the price is enough: 500 for 500 leaves 0. A short balance returns before
    // the first write.
    if (balance < price) {
        ShopDiamondTipDialog::show(options.tipMode);
        return Result::TooFewDiamonds;
    }
    grant(item);
    gd->setCurDiamond(balance - price);
    if (options.putOn) wardrobeSetCurUse(item.kind(), item.id());
    if (!sale.commit()) return Result::NotSaved;
    // The page may be null, which skips the redraw but not the sale. The parent's counter is
    // updated whatever refreshPage says.
    if (page) {
        if (engine::Node* parent = page->getParent()) gd->updateDiamond(parent, options.pulse, 0);
        if (options.refreshPage) gd->updateDiamond(page, options.pulse, 0);
    }
    sendUnlockAnalytics(item, "diamond", options.equipProperty);
    if (options.rewardPopUp) ShopRewardDialog::show(item.id(), item.kind(), ShopRewardDialog::kModeShopPurchase);
    return Result::Bought;
}

}  // namespace shoppurchase
