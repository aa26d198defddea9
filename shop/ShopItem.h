#pragma once
// One song or skin the shop sells, seen alike whatever its record class: its kind (the reward
// code: 2 hero skin, 3 song, 4 note skin, 5 partner skin) and the catalogue record, which
// GameData owns. Ownership lives in two places that must agree: the record's unlock state and
// the integer key of the store (0 = owned); a purchase writes both.
#include <string>

class ShopGFModel;
class ShopHeroModel;
class ShopNoteModel;
class SongModel;

class ShopItem {
public:
    ShopItem() = default;
    explicit ShopItem(ShopHeroModel* hero);
    explicit ShopItem(ShopGFModel* gf);
    explicit ShopItem(ShopNoteModel* note);
    explicit ShopItem(SongModel* song);
    // The record of that kind and id, or an empty item when no record of the table has the id
    // (the skin lookups would give the first skin instead).
    static ShopItem byId(int kind, int id);

    bool valid() const { return m_record != nullptr; }
    int kind() const { return m_kind; }
    const void* record() const { return m_record; }

    int id() const;
    std::string name() const;
    std::string icon() const;
    int unlock() const;
    void setUnlock(int state) const;
    int unlockNum() const;
    float discount() const;
    // "mShopHeroModel_" + id and its twins, "mSongIsUnlock_" + id for a song.
    std::string ownershipKey() const;
    // "BF", "GF" or "note" in the analytics of a skin; "" for a song.
    const char* skinType() const;

    // Owned by the record or by the stored key.
    bool isOwned() const;
    // A price above 0 and a discount from 0 to 1; a negative price or a discount out of range
    // is logged.
    bool hasSaleTerms() const;
    int salePrice() const;

    bool operator==(const ShopItem& other) const { return m_record == other.m_record; }

private:
    int m_kind = 0;
    void* m_record = nullptr;
    ShopHeroModel* hero() const;
    ShopGFModel* gf() const;
    ShopNoteModel* note() const;
    SongModel* song() const;
};
