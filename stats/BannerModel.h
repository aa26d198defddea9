/*
 * Describes one banner; IsUnlock starts at 1, so a row without that cell is not owned, and the
 * loader uses -1 to keep a broken row out of the pickers.
 */
#pragma once
// One profile banner; IsUnlock 0 means owned.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class BannerModel : public engine::Ref {
public:
    BannerModel() = default;
    ~BannerModel() override = default;

    RHYTHM_RECORD_FIELD(int, Index, 0)
    RHYTHM_RECORD_FIELD(int, Id, 0)
    RHYTHM_RECORD_FIELD(std::string, DisplayName, {})
    RHYTHM_RECORD_FIELD(std::string, Icon, {})
    RHYTHM_RECORD_FIELD(int, IsUnlock, 1)
};
