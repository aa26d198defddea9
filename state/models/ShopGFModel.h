/*
 * Combines a skin's shop entry with two separate placements of its model, one in the ShopGF fields
 * and one in the GameGF fields.
 */
#pragma once
// One partner skin of the shop and wardrobe.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>
#include <vector>

class ShopGFModel : public engine::Ref {
public:
    ShopGFModel() = default;
    ~ShopGFModel() override = default;

    // The shop placement starts at scale 0.58 and position (-25, -355), but the game scale starts
    // at 0, so a record without its own game values has a model size of zero there.
    RHYTHM_RECORD_FIELD(int, ShopGFIndex, 0)
    RHYTHM_RECORD_FIELD(int, ShopGFId, 0)
    RHYTHM_RECORD_FIELD(std::string, ShopGFName, "GF")
    RHYTHM_RECORD_FIELD(std::string, ShopGFIcon, "shop/img_boy.png")
    RHYTHM_RECORD_FIELD(std::string, ShopGFLabel, {})
    RHYTHM_RECORD_FIELD(int, ShopGFUnlock, 0)
    RHYTHM_RECORD_FIELD(int, ShopGFUnlockNum, 0)
    RHYTHM_RECORD_FIELD(std::string, ShopGFDragonBones, "home/GF")
    RHYTHM_RECORD_FIELD(float, ShopGFDragonBonesSc, 0.58f)
    RHYTHM_RECORD_FIELD(float, ShopGFDragonBonesPosX, -25.0f)
    RHYTHM_RECORD_FIELD(float, ShopGFDragonBonesPosY, -355.0f)
    RHYTHM_RECORD_FIELD(int, ShopGFDragonBonesFlip, 0)
    RHYTHM_RECORD_FIELD(float, GameGFDragonBonesSc, 0.0f)
    RHYTHM_RECORD_FIELD(float, GameGFDragonBonesPosX, 0.0f)
    RHYTHM_RECORD_FIELD(float, GameGFDragonBonesPosY, 0.0f)
    RHYTHM_RECORD_FIELD(int, GameGFDragonBonesFlip, 0)

    // songs whose completion opens the skin
    std::vector<int> ShopGFSongIds;

    // The field macro ends in public, so the plain list above stays readable from outside and more
    // fields can follow it.
    RHYTHM_RECORD_FIELD(std::string, TabName, {})
    RHYTHM_RECORD_FIELD(int, IsSongUnlock, 0)
    RHYTHM_RECORD_FIELD(int, IsHot, 0)
    RHYTHM_RECORD_FIELD(int, IsNew, 0)
    RHYTHM_RECORD_FIELD(float, ShopGfDiscount, 0.0f)
};
