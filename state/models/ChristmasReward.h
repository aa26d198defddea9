/*
 * Keeps the values of one track step, with ids and amounts as int and the picture as text.
 */
#pragma once
// One step of the Christmas reward track.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class ChristmasReward : public engine::Ref {
public:
    ChristmasReward() = default;
    ~ChristmasReward() override = default;

    // A number that was not set reads 0, the same as a stored 0.
    RHYTHM_RECORD_FIELD(int, Index, 0)
    RHYTHM_RECORD_FIELD(int, Number, 0)
    RHYTHM_RECORD_FIELD(int, ChristmasMoney, 0)
    RHYTHM_RECORD_FIELD(int, ChristmasSongId, 0)
    RHYTHM_RECORD_FIELD(int, ChristmasNoteId, 0)
    RHYTHM_RECORD_FIELD(int, ChristmasHeroId, 0)
    RHYTHM_RECORD_FIELD(int, ChristmasGFId, 0)
    RHYTHM_RECORD_FIELD(std::string, ChristmasHomePng, {})
};
