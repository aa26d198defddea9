// Hero, partner and note skins: columns, ownership keys, by-id fallback, skins in use.
#include <gtest/gtest.h>

#include <vector>

#include "CatalogueFixture.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"

using engine::testing::seedStore;

namespace {

// Adds nothing to CatalogueWorld: the name groups these tests, and load() and store() are
// inherited.
class SkinCatalogue : public CatalogueWorld {};

// Records are fetched by position, which is not the skin's id: position 0 holds hero 10, partner
// 20 and note 30. The shop and game columns carry different numbers (scale 0.7 against 0.1, x -30
// against 5), so a reader that mixes up the two groups fails here.
TEST_F(SkinCatalogue, HeroAndPartnerColumnsAreReadAsWritten) {
    GameData* data = load("catalogue");
    const ShopHeroModel* h = data->getShopHeroModel(0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getShopHeroIndex(), 0);
    EXPECT_EQ(h->getShopHeroId(), 10);
    EXPECT_EQ(h->getShopHeroName(), "Hero Ten");
    EXPECT_EQ(h->getShopHeroIcon(), "shop/h10.png");
    EXPECT_EQ(h->getShopHeroLabel(), "LBL");
    EXPECT_EQ(h->getShopHeroUnlock(), 1);
    EXPECT_EQ(h->getShopHeroUnlockNum(), 120);
    EXPECT_EQ(h->getShopHeroDragonBones(), "home/H10");
    EXPECT_FLOAT_EQ(h->getShopHeroDragonBonesSc(), 0.7f);
    EXPECT_FLOAT_EQ(h->getShopHeroDragonBonesPosX(), -30.0f);
    EXPECT_FLOAT_EQ(h->getShopHeroDragonBonesPosY(), -340.0f);
    EXPECT_EQ(h->getShopHeroDragonBonesFlip(), 1);
    EXPECT_FLOAT_EQ(h->getGameHeroDragonBonesSc(), 0.1f);
    EXPECT_FLOAT_EQ(h->getGameHeroDragonBonesPosX(), 5.0f);
    EXPECT_FLOAT_EQ(h->getGameHeroDragonBonesPosY(), 6.0f);
    EXPECT_EQ(h->getGameHeroDragonBonesFlip(), 1);
    // The song ids are a public field, compared as a whole vector, so their order and count matter
    // too.
    EXPECT_EQ(h->ShopHeroSongIds, (std::vector<int>{101, 102}));
    EXPECT_EQ(h->getTabName(), "Aster");
    EXPECT_EQ(h->getIsSongUnlock(), 1);
    EXPECT_EQ(h->getIsHot(), 0);
    EXPECT_EQ(h->getIsNew(), 1);
    EXPECT_FLOAT_EQ(h->getShopHeroDiscount(), 0.9f);

    // Empty cells keep the defaults of a hero skin.
    const ShopHeroModel* bare = data->getShopHeroModel(3);
    // Position 3 has to exist, as the pointer is used without a null check.
    EXPECT_EQ(bare->getShopHeroIcon(), "shop/img_boy.png");
    EXPECT_EQ(bare->getShopHeroDragonBones(), "home/BF");
    EXPECT_FLOAT_EQ(bare->getShopHeroDragonBonesSc(), 0.58f);
    EXPECT_FLOAT_EQ(bare->getShopHeroDragonBonesPosX(), -25.0f);
    EXPECT_FLOAT_EQ(bare->getShopHeroDragonBonesPosY(), -355.0f);
    EXPECT_EQ(bare->getShopHeroUnlockNum(), 50);

    const ShopGFModel* g = data->getShopGFModel(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getShopGFId(), 20);
    EXPECT_EQ(g->getShopGFDragonBones(), "home/G20");
    EXPECT_FLOAT_EQ(g->getGameGFDragonBonesSc(), 0.2f);
    EXPECT_EQ(g->getGameGFDragonBonesFlip(), 1);
    EXPECT_EQ(g->ShopGFSongIds, (std::vector<int>{103}));
    EXPECT_FLOAT_EQ(g->getShopGfDiscount(), 0.6f);

    const ShopNoteModel* n = data->getShopNoteModel(0);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getShopNoteId(), 30);
    EXPECT_EQ(n->getShopNoteName(), "Note Thirty");
    EXPECT_EQ(n->getShopNoteIcon(), "shop/n30.png");
    EXPECT_EQ(n->getShopNoteLabel(), "N");
    EXPECT_EQ(n->getShopNoteUnlockNum(), 40);
    EXPECT_EQ(n->getIsHot(), 1);
    EXPECT_EQ(n->getIsNew(), 0);
    EXPECT_FLOAT_EQ(n->getShopNoteDiscount(), 0.5f);
    EXPECT_EQ(data->getShopNoteModel(1)->getShopNoteIcon(), "shop/note_pre.png");
}

TEST_F(SkinCatalogue, OwnershipKeysReplaceTheTableValueUnlessNeverWritten) {
    // The keys go in before load(), so the store already holds them when the records are built.
    seedStore([&] {
        // A stored 0 is a real value, different from a key that was never written, and has to win
        // over the table.
        store()->setIntegerForKey("mShopHeroModel_11", 0);
        store()->setIntegerForKey("mShopHeroModel_12", 3);
        store()->setIntegerForKey("mShopHeroModel_13", 1);  // column 5 empty: key not read
        store()->setIntegerForKey("mShopGFModel_20", 0);
        store()->setIntegerForKey("mShopNoteModel_30", 2);
    });
    GameData* data = load("catalogue");
    struct Case {
        int position, unlock;
    };
    // Position 0 (hero 10) has no key and keeps the table's 1. Positions 1 and 2 take the stored 0
    // and 3. Position 3 stays 0 although its key holds 1.
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 3}, Case{3, 0}}) {
        EXPECT_EQ(data->getShopHeroModel(c.position)->getShopHeroUnlock(), c.unlock) << c.position;
    }
    EXPECT_EQ(data->getShopGFModel(0)->getShopGFUnlock(), 0);
    EXPECT_EQ(data->getShopNoteModel(0)->getShopNoteUnlock(), 2);
    EXPECT_EQ(data->getShopNoteModel(1)->getShopNoteUnlock(), 0);
}

TEST_F(SkinCatalogue, LookupsByIdFallBackToTheFirstSkin) {
    GameData* data = load("catalogue");
    // These compare pointers: a lookup by id has to return the very record that the position
    // gives, not an equal copy.
    EXPECT_EQ(data->getShopHeroModelById(12), data->getShopHeroModel(2));
    // No hero has id 99, so the record at position 0 comes back.
    EXPECT_EQ(data->getShopHeroModelById(99), data->getShopHeroModel(0));
    EXPECT_EQ(data->getShopGFModelById(-1), data->getShopGFModel(0));
    EXPECT_EQ(data->getShopNoteModelById(31), data->getShopNoteModel(1));
    EXPECT_EQ(data->getShopNoteModelById(7), data->getShopNoteModel(0));
    // Lookup by position has no fallback. The four heroes sit at 0 to 3, so 4 is one past the end
    // and gives null, as does -1.
    EXPECT_EQ(data->getShopHeroModel(4), nullptr);
    EXPECT_EQ(data->getShopHeroModel(-1), nullptr);

    // With no skins loaded there is no first one to fall back on, so even a lookup by id can
    // return null.
    data = load("no-such-folder");
    EXPECT_EQ(data->getShopHeroModelCount(), 0);
    EXPECT_EQ(data->getShopHeroModelById(10), nullptr);
    EXPECT_EQ(data->getShopGFModelById(20), nullptr);
    EXPECT_EQ(data->getShopNoteModelById(30), nullptr);
}

TEST_F(SkinCatalogue, SkinsInUsePersistWithoutChecks) {
    store()->setIntegerForKey("mCurUseHero", 12);
    store()->setIntegerForKey("mCurUseGF", 20);
    GameData* data = load("catalogue");
    EXPECT_EQ(data->getCurUseHero(), 12);
    // A key that was never written reads as 0.
    EXPECT_EQ(data->getCurUseNote(), 0);
    EXPECT_EQ(data->getCurUseGF(), 20);

    // No note has id 7. The setter stores it all the same, and the lookup by id turns it into the
    // first note.
    data->setCurUseNote(7);
    EXPECT_EQ(store()->getIntegerForKey("mCurUseNote", 0), 7);
    EXPECT_EQ(data->getShopNoteModelById(data->getCurUseNote()), data->getShopNoteModel(0));
    data->setCurUseHero(11);
    EXPECT_EQ(store()->getIntegerForKey("mCurUseHero", 0), 11);

    // Review mode hides the partner choice without forgetting it.
    data->setIsGoogleSH(true);
    // Only the getter's answer changes: the key still holds 20, which is why switching the mode
    // off brings 20 back.
    EXPECT_EQ(data->getCurUseGF(), 0);
    EXPECT_EQ(store()->getIntegerForKey("mCurUseGF", 0), 20);
    data->setIsGoogleSH(false);
    EXPECT_EQ(data->getCurUseGF(), 20);
    data->setCurUseGF(21);
    EXPECT_EQ(store()->getIntegerForKey("mCurUseGF", 0), 21);

    // Dropping the instance forces the next one to read the store, so 11 and 7 can only come from
    // the saved keys.
    GameData::resetForTests();
    EXPECT_EQ(GameData::getInstance()->getCurUseHero(), 11);
    EXPECT_EQ(GameData::getInstance()->getCurUseNote(), 7);
}

}  // namespace
