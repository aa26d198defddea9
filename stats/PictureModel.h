/*
 * Plain reference-counted record whose fields are declared by a macro; a default one has empty
 * texts and IsUnlock 1, so it starts not owned.
 */
#pragma once
// One profile picture; IsUnlock 0 means owned.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class PictureModel : public engine::Ref {
public:
    PictureModel() = default;
    ~PictureModel() override = default;

    RHYTHM_RECORD_FIELD(int, Index, 0)
    RHYTHM_RECORD_FIELD(int, Id, 0)
    RHYTHM_RECORD_FIELD(std::string, DisplayName, {})
    RHYTHM_RECORD_FIELD(std::string, Icon, {})
    RHYTHM_RECORD_FIELD(int, IsUnlock, 1)
};
