/*
 * Keeps one note skin with its unlock state, marks and discount; unlike the character skins it
 * carries no list of songs.
 */
#pragma once
// One note skin.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class ShopNoteModel : public engine::Ref {
public:
    ShopNoteModel() = default;
    ~ShopNoteModel() override = default;

    // Name and icon have real default texts, so a record can look filled before its values are
    // set.
    RHYTHM_RECORD_FIELD(int, ShopNoteIndex, 0)
    RHYTHM_RECORD_FIELD(int, ShopNoteId, 0)
    RHYTHM_RECORD_FIELD(std::string, ShopNoteName, "one")
    RHYTHM_RECORD_FIELD(std::string, ShopNoteIcon, "shop/note_pre.png")
    RHYTHM_RECORD_FIELD(std::string, ShopNoteLabel, {})
    RHYTHM_RECORD_FIELD(int, ShopNoteUnlock, 0)
    RHYTHM_RECORD_FIELD(int, ShopNoteUnlockNum, 0)
    RHYTHM_RECORD_FIELD(int, IsHot, 0)
    RHYTHM_RECORD_FIELD(int, IsNew, 0)
    RHYTHM_RECORD_FIELD(float, ShopNoteDiscount, 0.0f)
};
