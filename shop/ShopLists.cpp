/*
 * Turns the GameData tables of skins and songs into lists of ShopItem and puts such lists in
 * order. Both list functions take their bound from tableCount, fetch each position through itemAt
 * and drop what fails their filters. The sort functions work in place on the caller's vector and
 * read the unlock state and price from the records at that moment, so a list has to be sorted
 * again after a purchase.
 */
#include "shop/ShopLists.h"

#include <algorithm>

#include "shop/RewardCode.h"
#include "state/GameData.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"

namespace shoplists {

// The skin kinds list only what is present locally, so a bought skin can be worn at once.
bool filesPresent(const ShopItem& item) {
    GameData* gd = GameData::getInstance();
    switch (item.kind()) {
        case kRewardHeroSkin: {
            auto* hero = static_cast<const ShopHeroModel*>(item.record());
            return gd->checkFileisDownloadAll(hero->getShopHeroDragonBones(), 1, hero->getShopHeroIcon());
        }
        case kRewardPartnerSkin: {
            auto* gf = static_cast<const ShopGFModel*>(item.record());
            return gd->checkFileisDownloadAll(gf->getShopGFDragonBones(), 1, gf->getShopGFIcon());
        }
        // A note skin is looked up by its id written as text and has no icon to check, unlike the
        // two kinds above.
        case kRewardNoteSkin: return gd->checkFileisDownloadAll(std::to_string(item.id()), 2, "");
        default: return true;
    }
}

namespace {

// The position is a table index, not an id, and must be from 0 to tableCount(kind) - 1. A null
// entry becomes an empty item, which the lists skip.
ShopItem itemAt(int kind, int position) {
    GameData* gd = GameData::getInstance();
    switch (kind) {
        case kRewardHeroSkin: {
            ShopHeroModel* r = gd->getShopHeroModel(position);
            return r ? ShopItem(r) : ShopItem();
        }
        case kRewardPartnerSkin: {
            ShopGFModel* r = gd->getShopGFModel(position);
            return r ? ShopItem(r) : ShopItem();
        }
        case kRewardNoteSkin: {
            ShopNoteModel* r = gd->getShopNoteModel(position);
            return r ? ShopItem(r) : ShopItem();
        }
        case kRewardSong: {
            SongModel* r = position < gd->getSongCount() ? gd->getSongList()[position] : nullptr;
            return r ? ShopItem(r) : ShopItem();
        }
        default: return ShopItem();
    }
}

int tableCount(int kind) {
    GameData* gd = GameData::getInstance();
    switch (kind) {
        case kRewardHeroSkin: return gd->getShopHeroModelCount();
        case kRewardPartnerSkin: return gd->getShopGFModelCount();
        case kRewardNoteSkin: return gd->getShopNoteModelCount();
        case kRewardSong: return gd->getSongCount();
        default: return 0;
    }
}

// A stored factor of 0 means no discount, so 200 diamonds at factor 0 compare as 200, not as free.
float priceFactor(const ShopItem& item) { return item.discount() == 0.0f ? 1.0f : item.discount(); }

}  // namespace

std::vector<ShopItem> saleList(int kind) {
    std::vector<ShopItem> items;
    const int count = tableCount(kind);
    for (int position = 1; position < count; ++position) {
        ShopItem item = itemAt(kind, position);
        // valid() has to come first because the later tests read the record. Unlock states 0 and 1
        // both pass, so owned items stay in the list.
        if (!item.valid() || item.unlock() > 1 || !item.hasSaleTerms() || !filesPresent(item)) continue;
        items.push_back(item);
    }
    return items;
}

std::vector<ShopItem> wardrobeList(int kind) {
    std::vector<ShopItem> items;
    const int count = tableCount(kind);
    for (int position = 0; position < count; ++position) {
        ShopItem item = itemAt(kind, position);
        if (!item.valid() || item.unlock() == 2 || !filesPresent(item)) continue;
        items.push_back(item);
    }
    return items;
}

void sortOwnedLast(std::vector<ShopItem>& items) {
    // Pairs with the same ownership compare as equal, so states 1, 0, 1, 0 become 1, 1, 0, 0
    // without any swap inside a group.
    std::stable_sort(items.begin(), items.end(), [](const ShopItem& a, const ShopItem& b) {
        return a.unlock() != 0 && b.unlock() == 0;
    });
}

void sortByUnlockNumDescending(std::vector<ShopItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const ShopItem& a, const ShopItem& b) {
        // Once either item is owned, its number no longer counts: 300 on sale, 900 owned and 500
        // on sale become 500, 300, 900.
        if (a.unlock() == 0 || b.unlock() == 0) return a.unlock() != 0 && b.unlock() == 0;
        return a.unlockNum() > b.unlockNum();
    });
}

void sortBySalePriceAscending(std::vector<ShopItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const ShopItem& a, const ShopItem& b) {
        if (a.unlock() == 0 || b.unlock() == 0) return a.unlock() != 0 && b.unlock() == 0;
        // The product is compared with its fraction: 101 at 0.5 is 50.5 and sorts after 100 at
        // 0.5, which is 50.
        const float pa = priceFactor(a) * static_cast<float>(a.unlockNum());
        const float pb = priceFactor(b) * static_cast<float>(b.unlockNum());
        return pa < pb;
    });
}

}  // namespace shoplists
