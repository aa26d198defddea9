/*
 * Pairs a character's number with its path text, both reached through the generated accessors.
 */
#pragma once
// One listed character.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class HeroModel : public engine::Ref {
public:
    HeroModel() = default;
    ~HeroModel() override = default;

    RHYTHM_RECORD_FIELD(int, Index, 0)
    RHYTHM_RECORD_FIELD(std::string, Path, {})
};
