/*
 * Describes one gallery entry and its "newly unlocked" mark, which InformationManager reads from
 * the store and counts.
 */
#pragma once
// One gallery entry; ModelUnlock 0 means unlocked.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class GalleryModel : public engine::Ref {
public:
    GalleryModel() = default;
    ~GalleryModel() override = default;

    // ModelUnlock starts at 0, the unlocked value, so a locked entry depends on the loader setting
    // its condition.
    RHYTHM_RECORD_FIELD(int, ModelIndex, 0)
    RHYTHM_RECORD_FIELD(int, ModelId, 0)
    RHYTHM_RECORD_FIELD(std::string, ModelName, {})
    RHYTHM_RECORD_FIELD(std::string, ModelIcon, {})
    RHYTHM_RECORD_FIELD(std::string, ModelLabel, {})
    RHYTHM_RECORD_FIELD(int, ModelUnlock, 0)
    RHYTHM_RECORD_FIELD(std::string, ModelText, {})
    RHYTHM_RECORD_FIELD(bool, IsNewUnlock, false)
};
