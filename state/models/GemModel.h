#pragma once
// One diamond offer of the shop; for the free offer the button text is its waiting time
// in minutes.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class GemModel : public engine::Ref {
public:
    GemModel() = default;
    ~GemModel() override = default;

    RHYTHM_RECORD_FIELD(int, GemModelIndex, 0)
    RHYTHM_RECORD_FIELD(int, GemModelId, 0)
    RHYTHM_RECORD_FIELD(std::string, GemModelName, {})
    RHYTHM_RECORD_FIELD(int, GemModelUseType, 0)
    RHYTHM_RECORD_FIELD(std::string, GemModelUseNum, {})
    RHYTHM_RECORD_FIELD(int, GemModelGetNum, 0)
    RHYTHM_RECORD_FIELD(std::string, GemModelIcon, {})
};
