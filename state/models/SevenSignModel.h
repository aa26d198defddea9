/*
 * Describes one calendar day by its type, day number, reward kind, amount and icon, held as
 * separate fields.
 */
#pragma once
// One day of the seven-day sign-in calendar.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class SevenSignModel : public engine::Ref {
public:
    SevenSignModel() = default;
    ~SevenSignModel() override = default;

    // Whether the player claimed the day is not kept in this record.
    RHYTHM_RECORD_FIELD(int, SevenSignModelIndex, 0)
    RHYTHM_RECORD_FIELD(int, SevenSignModelType, 0)
    RHYTHM_RECORD_FIELD(int, SevenSignModelDay, 0)
    RHYTHM_RECORD_FIELD(int, SevenSignModelRewardType, 0)
    RHYTHM_RECORD_FIELD(int, SevenSignModelRewardNum, 0)
    RHYTHM_RECORD_FIELD(std::string, SevenSignModelRewardIcon, {})
};
