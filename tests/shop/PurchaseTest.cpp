// Sale prices and the diamond purchase every shop page goes through: what is charged, what is
// stored, and what is refused.
#include <cmath>
#include <limits>

#include "ShopWorld.h"
#include "engine/testing/StoreFaults.h"
#include "shop/RewardCode.h"
#include "shop/ShopPrice.h"
#include "shop/ShopPurchase.h"
#include "shop/ShopRewardDialog.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/SongModel.h"

using engine::testing::seedStore;

namespace {

// The products are cut down to whole diamonds: 0.01f x 250 is 2.5 and costs 2, and 0.999f x 1
// costs 0, so a valid sale can be free. Factors 0 and 1 both mean no sale and charge the full 120.
// The badge for 0.999f has to be 1, where rounding to the nearest percent would give 0.
TEST(ShopPrice, SalePriceAndBadgeAtTheRoundingEdges) {
    struct Case { float d; int u; int price; int badge; bool shown; };
    const Case cases[] = {
        {0.0f, 120, 120, 100, false},
        {1.0f, 120, 120, 0, false},
        {0.8f, 150, 120, 20, true},
        {0.7f, 45, 31, 30, true},    // 31.5 truncated
        {0.5f, 7, 3, 50, true},
        {0.9f, 10, 9, 10, true},     // 0.9f is a little below 0.9; the float product is 9
        {0.29f, 100, 29, 71, true},  // 0.29f x 100 rounds to 29 in single precision
        {0.999f, 1, 0, 1, true},
        {0.01f, 250, 2, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.d) + " x " + std::to_string(c.u));
        EXPECT_EQ(shopprice::salePrice(c.u, c.d), c.price);
        EXPECT_EQ(shopprice::hasDiscount(c.d), c.shown);
        // The badge values 100 and 0 in the rows without a sale are never compared, because badge
        // text matters only where hasDiscount is true.
        if (c.shown) {
            EXPECT_EQ(shopprice::badgeText(c.d), "-" + std::to_string(c.badge) + "%");
        }
    }
}

// Both ends count as valid, although 0 gives no discount. NaN compares false with every number, so
// a check that only rejects values below 0 or above 1 would let it through; the range has to be
// tested for acceptance.
TEST(ShopPrice, OnlyFactorsFromZeroToOneAreSaleable) {
    for (float d : {0.0f, 0.5f, 1.0f}) EXPECT_TRUE(shopprice::isValidDiscount(d)) << d;
    for (float d : {-0.1f, 1.01f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(shopprice::isValidDiscount(d)) << d;
    }
}

class PurchaseTest : public ShopWorld {};

// The price is 300 x 0.8 = 240, so the balance lands on exactly 0 and the funds check must accept
// equality. Ownership is written as 0, both under the stored key and in the hero's record; a hero
// still for sale has 1 in its record.
TEST_F(PurchaseTest, ABalanceOfExactlyThePriceBuysAndStoresOwnership) {
    seedStore([&] { gd()->setCurDiamond(240); });  // hero 12: 300 at 0.8
    const ShopItem hero = ShopItem::byId(kRewardHeroSkin, 12);
    EXPECT_EQ(shoppurchase::buy(hero, scene), shoppurchase::Result::Bought);
    EXPECT_EQ(gd()->getCurDiamond(), 0);
    EXPECT_EQ(storedInt("mShopHeroModel_12"), 0);
    EXPECT_EQ(gd()->getShopHeroModelById(12)->getShopHeroUnlock(), 0);
    // The cast gives null for a missing node as well as for one of another type, so the assertion
    // must come before getTitle is called.
    auto* reward = dynamic_cast<ShopRewardDialog*>(scene->getChildByName("GetShopRewardDialog"));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getTitle(), "NEW SKIN");
    bool sent = false;
    for (const auto& args : analyticsCalls("trackEventThinking_String")) {
        // The size test comes first so that a shorter call is skipped instead of read past its
        // end. The result accumulates, so the event may stand anywhere among the recorded calls.
        sent |= args.size() >= 3 && args[0] == "unlock_skin" && args[2] == "BF;Bex;diamond;shoppage";
    }
    EXPECT_TRUE(sent);
    // A new launch reads it back as owned.
    reload();
    EXPECT_TRUE(ShopItem::byId(kRewardHeroSkin, 12).isOwned());
}

// The price of 31.5 is cut to 31, leaving 69; rounding up would leave 68. Songs store their 0
// under a key prefix of their own.
TEST_F(PurchaseTest, ASongPurchaseMarksTheSongUnlocked) {
    seedStore([&] { gd()->setCurDiamond(100); });
    EXPECT_EQ(shoppurchase::buy(ShopItem::byId(kRewardSong, 103), scene), shoppurchase::Result::Bought);
    EXPECT_EQ(gd()->getCurDiamond(), 69);  // 45 at 0.7
    EXPECT_EQ(storedInt("mSongIsUnlock_103"), 0);
    EXPECT_EQ(gd()->getSongByID(103)->getSongIsUnlock(), 0);
    bool sent = false;
    for (const auto& args : analyticsCalls("trackEventThinking_String")) {
        sent |= args.size() >= 3 && args[0] == "unlock_song" && args[2] == "Three;diamond;shoppage";
    }
    EXPECT_TRUE(sent);
}

// One diamond short of 240 is the closest refusal. The stored key must not read 0 and the record
// must stay at 1, since 0 in either place would mean owned.
TEST_F(PurchaseTest, TooFewDiamondsOpensTheTipAndChangesNothing) {
    seedStore([&] { gd()->setCurDiamond(239); });
    EXPECT_EQ(shoppurchase::buy(ShopItem::byId(kRewardHeroSkin, 12), scene), shoppurchase::Result::TooFewDiamonds);
    EXPECT_EQ(gd()->getCurDiamond(), 239);
    EXPECT_EQ(storedInt("mShopHeroModel_12"), -7);
    EXPECT_EQ(gd()->getShopHeroModelById(12)->getShopHeroUnlock(), 1);
    EXPECT_NE(scene->getChildByName("ShopDiamondTipDialog"), nullptr);
    EXPECT_EQ(scene->getChildByName("GetShopRewardDialog"), nullptr);
}

TEST_F(PurchaseTest, WhatIsOwnedOrNotForSaleIsNeverCharged) {
    seedStore([&] { gd()->setCurDiamond(1000); });
    // Owned by its record, owned only by its stored key, never sold, and bad sale terms.
    seedStore([&] { store()->setIntegerForKey("mShopGFModel_21", 0); });
    ShopItem badDiscount = ShopItem::byId(kRewardHeroSkin, 13);
    // record() hands out an untyped const pointer, and the static_cast is unchecked: it is valid
    // only because this item was made with kRewardHeroSkin. The factor 1.5 lies outside the 0 to 1
    // range.
    static_cast<ShopHeroModel*>(const_cast<void*>(badDiscount.record()))->setShopHeroDiscount(1.5f);
    ShopItem negative = ShopItem::byId(kRewardHeroSkin, 11);
    // Subtracting a negative price would add diamonds to the balance, so it has to be refused
    // before any arithmetic touches it.
    static_cast<ShopHeroModel*>(const_cast<void*>(negative.record()))->setShopHeroUnlockNum(-100);
    struct Case { ShopItem item; shoppurchase::Result result; };
    const Case cases[] = {
        {ShopItem::byId(kRewardHeroSkin, 14), shoppurchase::Result::AlreadyOwned},
        {ShopItem::byId(kRewardPartnerSkin, 21), shoppurchase::Result::AlreadyOwned},
        {ShopItem::byId(kRewardSong, 105), shoppurchase::Result::AlreadyOwned},
        {ShopItem::byId(kRewardHeroSkin, 16), shoppurchase::Result::NotForSale},
        {badDiscount, shoppurchase::Result::NotForSale},
        {negative, shoppurchase::Result::NotForSale},
        {ShopItem::byId(kRewardHeroSkin, 999), shoppurchase::Result::NotForSale},
    };
    // All cases run against one balance, so a charge made by any of them shows up in the single
    // check for 1000 below.
    for (const Case& c : cases) EXPECT_EQ(shoppurchase::buy(c.item, scene), c.result);
    EXPECT_EQ(gd()->getCurDiamond(), 1000);
    EXPECT_EQ(scene->getChildByName("GetShopRewardDialog"), nullptr);
    EXPECT_TRUE(logContains("cannot charge"));
    // A second purchase of the same item is refused.
    EXPECT_EQ(shoppurchase::buy(ShopItem::byId(kRewardHeroSkin, 12), scene), shoppurchase::Result::Bought);
    EXPECT_EQ(shoppurchase::buy(ShopItem::byId(kRewardHeroSkin, 12), scene), shoppurchase::Result::AlreadyOwned);
    // Only the first purchase is paid: 1000 - 240 = 760. A second charge would leave 520.
    EXPECT_EQ(gd()->getCurDiamond(), 760);
}

TEST_F(PurchaseTest, ASaleTheStoreCannotSaveIsNotBought) {
    seedStore([&] { gd()->setCurDiamond(240); });
    // The commit count is read after the balance is seeded, so the fault is set relative to that
    // point. It hits the first purchase only; the second succeeds with no reset in between.
    engine::testing::StoreFaults::failCommits(store()->getCommitCount());
    const ShopItem hero = ShopItem::byId(kRewardHeroSkin, 12);
    EXPECT_EQ(shoppurchase::buy(hero, scene), shoppurchase::Result::NotSaved);
    EXPECT_EQ(gd()->getCurDiamond(), 240);
    // The same item object is used for both attempts, so a failed save must leave it unowned and
    // the balance whole, or the retry could not end in Bought.
    EXPECT_FALSE(hero.isOwned());
    EXPECT_EQ(scene->getChildByName("GetShopRewardDialog"), nullptr);
    EXPECT_TRUE(analyticsCalls("trackEventThinking_String").empty());
    // Once the store saves again, the same sale goes through.
    EXPECT_EQ(shoppurchase::buy(hero, scene), shoppurchase::Result::Bought);
    EXPECT_EQ(gd()->getCurDiamond(), 0);
}

}  // namespace
