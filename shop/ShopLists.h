#pragma once
// The sale lists of the shop page and its full list: every record of a kind from table
// position 1 on (position 0, the default item, is never sold) that is on sale or owned, has a
// price the shop can charge and, for skins, all its files present; and their orders.
#include <vector>

#include "shop/ShopItem.h"

namespace shoplists {

// kind: 2 hero skins, 3 songs, 4 note skins, 5 partner skins; an empty list for another kind.
std::vector<ShopItem> saleList(int kind);

// The wardrobe's grid of a kind: every record in table order, position 0 included, whose
// unlock state is not 2 (never offered) and whose files are present.
std::vector<ShopItem> wardrobeList(int kind);
// Whether the skin's files are all present locally (songs: always).
bool filesPresent(const ShopItem& item);

// Owned items move behind those on sale; each group keeps table order (stable).
void sortOwnedLast(std::vector<ShopItem>& items);
// Among the items on sale, the higher unlock number first; owned items stay behind in table
// order (the shop page's hero section).
void sortByUnlockNumDescending(std::vector<ShopItem>& items);
// Among the items on sale, the cheaper sale price first (a factor of 0 read as 1); owned
// items stay behind in table order (the full list's price order).
void sortBySalePriceAscending(std::vector<ShopItem>& items);

}  // namespace shoplists
