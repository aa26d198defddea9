/*
 * Gives four kinds of shop record one common face, so callers can ask for id, price or ownership
 * without knowing the record type. An item is a kind plus a pointer to a record it does not own;
 * copies share that record. The typed accessors return null for every kind but their own, and the
 * getters try them in turn, ending in a neutral value when the item is empty. Ownership and sale
 * terms are worked out from those getters on each call, with nothing cached.
 */
#include "shop/ShopItem.h"

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "shop/RewardCode.h"
#include "shop/ShopPrice.h"
#include "state/GameData.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"

namespace {
const char* const kTag = "shop";
// A key never written reads as this, so only a stored 0 counts as owned.
const int kKeyAbsent = -1;
}  // namespace

ShopItem::ShopItem(ShopHeroModel* hero) : m_kind(kRewardHeroSkin), m_record(hero) {}
ShopItem::ShopItem(ShopGFModel* gf) : m_kind(kRewardPartnerSkin), m_record(gf) {}
ShopItem::ShopItem(ShopNoteModel* note) : m_kind(kRewardNoteSkin), m_record(note) {}
ShopItem::ShopItem(SongModel* song) : m_kind(kRewardSong), m_record(song) {}

// The casts hold because each constructor sets the kind and the record together. A null record
// stays null here even when the kind matches.
ShopHeroModel* ShopItem::hero() const { return m_kind == kRewardHeroSkin ? static_cast<ShopHeroModel*>(m_record) : nullptr; }
ShopGFModel* ShopItem::gf() const { return m_kind == kRewardPartnerSkin ? static_cast<ShopGFModel*>(m_record) : nullptr; }
ShopNoteModel* ShopItem::note() const { return m_kind == kRewardNoteSkin ? static_cast<ShopNoteModel*>(m_record) : nullptr; }
SongModel* ShopItem::song() const { return m_kind == kRewardSong ? static_cast<SongModel*>(m_record) : nullptr; }

ShopItem ShopItem::byId(int kind, int id) {
    GameData* gd = GameData::getInstance();
    ShopItem item;
    switch (kind) {
        case kRewardHeroSkin: item = ShopItem(gd->getShopHeroModelById(id)); break;
        case kRewardPartnerSkin: item = ShopItem(gd->getShopGFModelById(id)); break;
        case kRewardNoteSkin: item = ShopItem(gd->getShopNoteModelById(id)); break;
        case kRewardSong: item = ShopItem(gd->getSongByID(id)); break;
        default: return ShopItem();
    }
    // valid() is needed as well as the id check: a failed lookup of id -1 would match, since id()
    // is -1 without a record. A record found under another id, say 3 when 7 was asked for, also
    // gives an empty item.
    if (!item.valid() || item.id() != id) return ShopItem();
    return item;
}

int ShopItem::id() const {
    if (auto* r = hero()) return r->getShopHeroId();
    if (auto* r = gf()) return r->getShopGFId();
    if (auto* r = note()) return r->getShopNoteId();
    if (auto* r = song()) return r->getSongId();
    return -1;
}

std::string ShopItem::name() const {
    if (auto* r = hero()) return r->getShopHeroName();
    if (auto* r = gf()) return r->getShopGFName();
    if (auto* r = note()) return r->getShopNoteName();
    if (auto* r = song()) return r->getSongName();
    return {};
}

std::string ShopItem::icon() const {
    if (auto* r = hero()) return r->getShopHeroIcon();
    if (auto* r = gf()) return r->getShopGFIcon();
    if (auto* r = note()) return r->getShopNoteIcon();
    if (auto* r = song()) return r->getSongIcon();
    return {};
}

// An empty item gives -1, because 0 means owned.
int ShopItem::unlock() const {
    if (auto* r = hero()) return r->getShopHeroUnlock();
    if (auto* r = gf()) return r->getShopGFUnlock();
    if (auto* r = note()) return r->getShopNoteUnlock();
    if (auto* r = song()) return r->getSongIsUnlock();
    return -1;
}

// Const because only the shared record changes, not the item. This method itself writes nothing
// under ownershipKey().
void ShopItem::setUnlock(int state) const {
    if (auto* r = hero()) r->setShopHeroUnlock(state);
    if (auto* r = gf()) r->setShopGFUnlock(state);
    if (auto* r = note()) r->setShopNoteUnlock(state);
    if (auto* r = song()) r->setSongIsUnlock(state);
}

int ShopItem::unlockNum() const {
    if (auto* r = hero()) return r->getShopHeroUnlockNum();
    if (auto* r = gf()) return r->getShopGFUnlockNum();
    if (auto* r = note()) return r->getShopNoteUnlockNum();
    if (auto* r = song()) return r->getSongUnlockNum();
    return 0;
}

float ShopItem::discount() const {
    if (auto* r = hero()) return r->getShopHeroDiscount();
    if (auto* r = gf()) return r->getShopGfDiscount();
    if (auto* r = note()) return r->getShopNoteDiscount();
    if (auto* r = song()) return r->getSongDiscount();
    return 0.0f;
}

// The prefix keeps equal ids of different kinds apart: hero 3 is "mShopHeroModel_3", note 3 is
// "mShopNoteModel_3". Saved purchases are looked up by these strings, so a changed prefix would
// lose them.
std::string ShopItem::ownershipKey() const {
    const std::string number = std::to_string(id());
    switch (m_kind) {
        case kRewardHeroSkin: return "mShopHeroModel_" + number;
        case kRewardPartnerSkin: return "mShopGFModel_" + number;
        case kRewardNoteSkin: return "mShopNoteModel_" + number;
        case kRewardSong: return "mSongIsUnlock_" + number;
        default: return {};
    }
}

const char* ShopItem::skinType() const {
    switch (m_kind) {
        case kRewardHeroSkin: return "BF";
        case kRewardPartnerSkin: return "GF";
        case kRewardNoteSkin: return "note";
        default: return "";
    }
}

// Either source is enough: a 0 in the record or a stored 0 under the key.
bool ShopItem::isOwned() const {
    if (!valid()) return false;
    if (unlock() == 0) return true;
    return engine::UserDefault::getInstance()->getIntegerForKey(ownershipKey(), kKeyAbsent) == 0;
}

// A price of 0 is refused silently, while a negative price or an invalid discount is also logged.
// Ownership is not looked at here, so ask isOwned() separately.
bool ShopItem::hasSaleTerms() const {
    if (!valid() || unlockNum() == 0) return false;
    if (unlockNum() > 0 && shopprice::isValidDiscount(discount())) return true;
    engine::log::warn(kTag, "item " + std::to_string(id()) + " of kind " + std::to_string(m_kind) +
                                " has a price or discount the shop cannot charge; not sold");
    return false;
}

// Checks nothing itself; call hasSaleTerms() first.
int ShopItem::salePrice() const { return shopprice::salePrice(unlockNum(), discount()); }
