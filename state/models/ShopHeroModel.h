/*
 * Describes a hero skin for two places at once: the ShopHero fields hold the shop entry and its
 * model placement, the GameHero fields a second placement.
 */
#pragma once
// One hero skin of the shop and wardrobe.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>
#include <vector>

class ShopHeroModel : public engine::Ref {
public:
    ShopHeroModel() = default;
    ~ShopHeroModel() override = default;

    // The default texts and the shop placement make an unfilled record look like the entry "BF",
    // while the game scale of 0 has no such usable default and has to be set.
    RHYTHM_RECORD_FIELD(int, ShopHeroIndex, 0)
    RHYTHM_RECORD_FIELD(int, ShopHeroId, 0)
    RHYTHM_RECORD_FIELD(std::string, ShopHeroName, "BF")
    RHYTHM_RECORD_FIELD(std::string, ShopHeroIcon, "shop/img_boy.png")
    RHYTHM_RECORD_FIELD(std::string, ShopHeroLabel, {})
    RHYTHM_RECORD_FIELD(int, ShopHeroUnlock, 0)
    RHYTHM_RECORD_FIELD(int, ShopHeroUnlockNum, 0)
    RHYTHM_RECORD_FIELD(std::string, ShopHeroDragonBones, "home/BF")
    RHYTHM_RECORD_FIELD(float, ShopHeroDragonBonesSc, 0.58f)
    RHYTHM_RECORD_FIELD(float, ShopHeroDragonBonesPosX, -25.0f)
    RHYTHM_RECORD_FIELD(float, ShopHeroDragonBonesPosY, -355.0f)
    RHYTHM_RECORD_FIELD(int, ShopHeroDragonBonesFlip, 0)
    RHYTHM_RECORD_FIELD(float, GameHeroDragonBonesSc, 0.0f)
    RHYTHM_RECORD_FIELD(float, GameHeroDragonBonesPosX, 0.0f)
    RHYTHM_RECORD_FIELD(float, GameHeroDragonBonesPosY, 0.0f)
    RHYTHM_RECORD_FIELD(int, GameHeroDragonBonesFlip, 0)

    // songs whose completion opens the skin
    std::vector<int> ShopHeroSongIds;

    // These accessors are public like the list above, because the macro goes back to public after
    // its private member.
    RHYTHM_RECORD_FIELD(std::string, TabName, {})
    RHYTHM_RECORD_FIELD(int, IsSongUnlock, 0)
    RHYTHM_RECORD_FIELD(int, IsHot, 0)
    RHYTHM_RECORD_FIELD(int, IsNew, 0)
    RHYTHM_RECORD_FIELD(float, ShopHeroDiscount, 0.0f)
};
