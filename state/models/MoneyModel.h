/*
 * Keeps one pack's numbers and its icon text; UseNum and GetNum are ints, so neither can hold a
 * fractional amount.
 */
#pragma once
// One coin pack bought with diamonds.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class MoneyModel : public engine::Ref {
public:
    MoneyModel() = default;
    ~MoneyModel() override = default;

    RHYTHM_RECORD_FIELD(int, MoneyModelIndex, 0)
    RHYTHM_RECORD_FIELD(int, MoneyModelId, 0)
    RHYTHM_RECORD_FIELD(int, MoneyModelUseNum, 0)
    RHYTHM_RECORD_FIELD(int, MoneyModelGetNum, 0)
    RHYTHM_RECORD_FIELD(std::string, MoneyModelIcon, {})
};
