// Which records each shop section lists, and in which order.
#include "ShopWorld.h"
#include "shop/RewardCode.h"
#include "shop/ShopLists.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"

namespace {

class ShopListsTest : public ShopWorld {
protected:
    static std::vector<int> ids(const std::vector<ShopItem>& items) {
        std::vector<int> out;
        for (const ShopItem& item : items) out.push_back(item.id());
        return out;
    }
};

TEST_F(ShopListsTest, EachKindListsWhatIsOnSaleOrOwnedAndPresent) {
    // Heroes: 15 lacks its files, 16 and 17 are not sold in the shop, 18 has no price; position
    // 0 never shows.
    EXPECT_EQ(ids(shoplists::saleList(kRewardHeroSkin)), (std::vector<int>{11, 12, 13, 14, 19}));
    EXPECT_EQ(ids(shoplists::saleList(kRewardPartnerSkin)), (std::vector<int>{21}));
    EXPECT_EQ(ids(shoplists::saleList(kRewardNoteSkin)), (std::vector<int>{31}));
    // Songs: 106 has no price; 105 is owned and stays.
    EXPECT_EQ(ids(shoplists::saleList(kRewardSong)), (std::vector<int>{102, 103, 104, 105}));
    EXPECT_TRUE(shoplists::saleList(9).empty());
}

TEST_F(ShopListsTest, AnItemWithBadSaleTermsIsLeftOutWithALogLine) {
    gd()->getShopGFModelById(21)->setShopGfDiscount(-0.5f);
    EXPECT_TRUE(shoplists::saleList(kRewardPartnerSkin).empty());
    EXPECT_TRUE(logContains("item 21 of kind 5"));
}

TEST_F(ShopListsTest, OrdersKeepTableOrderWithinEqualGroups) {
    // 11:100, 12:300 at 0.8, 13:100, 14 owned, 19:900
    std::vector<ShopItem> heroes = shoplists::saleList(kRewardHeroSkin);
    std::vector<ShopItem> byOwned = heroes;
    shoplists::sortOwnedLast(byOwned);
    EXPECT_EQ(ids(byOwned), (std::vector<int>{11, 12, 13, 19, 14}));
    // Unlock number, not the sale price (12 sells at 240).
    std::vector<ShopItem> byPriceDown = heroes;
    shoplists::sortByUnlockNumDescending(byPriceDown);
    EXPECT_EQ(ids(byPriceDown), (std::vector<int>{19, 12, 11, 13, 14}));

    // Owned first in the table still goes last; the cheapest sale price first.
    gd()->getShopHeroModelById(11)->setShopHeroUnlock(0);
    gd()->getShopHeroModelById(14)->setShopHeroUnlock(1);
    gd()->getShopHeroModelById(12)->setShopHeroUnlockNum(100);  // 80 at 0.8
    std::vector<ShopItem> byPriceUp = shoplists::saleList(kRewardHeroSkin);
    shoplists::sortBySalePriceAscending(byPriceUp);
    EXPECT_EQ(ids(byPriceUp), (std::vector<int>{12, 13, 14, 19, 11}));
    // The wardrobe keeps table order from position 0 and leaves out only the never-offered
    // and the incomplete.
    EXPECT_EQ(ids(shoplists::wardrobeList(kRewardHeroSkin)), (std::vector<int>{0, 11, 12, 13, 14, 17, 18, 19}));
}

}  // namespace
