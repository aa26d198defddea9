/*
 * Stores one step of the track as seven ints and a picture name, with no link to the song, note or
 * skin objects beyond their ids.
 */
#pragma once
// One step of the Halloween reward track.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class PumpkinModel : public engine::Ref {
public:
    PumpkinModel() = default;
    ~PumpkinModel() override = default;

    RHYTHM_RECORD_FIELD(int, PumpkinIndex, 0)
    RHYTHM_RECORD_FIELD(int, PumpkinNum, 0)
    RHYTHM_RECORD_FIELD(int, PumpkinMoney, 0)
    RHYTHM_RECORD_FIELD(int, PumpkinSongId, 0)
    RHYTHM_RECORD_FIELD(int, PumpkinNoteId, 0)
    RHYTHM_RECORD_FIELD(int, PumpkinHeroId, 0)
    RHYTHM_RECORD_FIELD(int, PumpkinGFId, 0)
    RHYTHM_RECORD_FIELD(std::string, PumpkinHomePng, {})
};
