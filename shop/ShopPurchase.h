#pragma once
// Buying a song or skin with diamonds, the one road every page that sells for diamonds takes:
// the stored state is checked first, so nothing owned or unsaleable is charged, and the item
// is made owned (record and key) in the same step as the balance falls.
#include "shop/ShopItem.h"

namespace engine {
class Node;
}

namespace shoppurchase {

// NotSaved: the store could not save the sale, so nothing was charged or given (the game state
// says so itself, with its message to the player).
enum class Result { Bought, AlreadyOwned, NotForSale, TooFewDiamonds, NotSaved };

struct Options {
    // Mode of the not-enough-diamonds pop-up opened when the balance is short.
    int tipMode = 1;
    // The diamond counters of the page and its parent pulse when they are redrawn.
    bool pulse = true;
    // The page's own diamond counter is redrawn too (the wardrobe has none).
    bool refreshPage = true;
    // Shop pages open the reward pop-up in its shop mode; the wardrobe equips at once.
    bool rewardPopUp = true;
    // The wardrobe also sets the skin's equip property before the unlock event.
    bool equipProperty = false;
    // The wardrobe puts the skin on in the sale's transaction, so it is never paid, owned and
    // not worn.
    bool putOn = false;
};

[[nodiscard]] Result buy(const ShopItem& item, engine::Node* page, const Options& options);
[[nodiscard]] inline Result buy(const ShopItem& item, engine::Node* page) { return buy(item, page, Options()); }

// Makes the item owned: the record's unlock state and its stored key become 0.
void grant(const ShopItem& item);
// The analytics of an unlock: for skins the equip property (when asked) and "unlock_skin",
// for songs "unlock_song", with the way ("diamond", "money", "ad") and "shoppage".
void sendUnlockAnalytics(const ShopItem& item, const char* way, bool equipProperty);

}  // namespace shoppurchase
