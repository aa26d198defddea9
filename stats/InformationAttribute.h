#pragma once
// The play record of one song: times played and completed, and results per grade
// (SongRating5 counts S+ down to SongRating1 for C).
#include "engine/Ref.h"
#include "state/models/RecordField.h"

class InformationAttribute : public engine::Ref {
public:
    InformationAttribute() = default;
    ~InformationAttribute() override = default;

    RHYTHM_RECORD_FIELD(int, SongId, 0)
    RHYTHM_RECORD_FIELD(int, PlaySongNum, 0)
    RHYTHM_RECORD_FIELD(int, SongComplete, 0)
    RHYTHM_RECORD_FIELD(int, SongRating5, 0)
    RHYTHM_RECORD_FIELD(int, SongRating4, 0)
    RHYTHM_RECORD_FIELD(int, SongRating3, 0)
    RHYTHM_RECORD_FIELD(int, SongRating2, 0)
    RHYTHM_RECORD_FIELD(int, SongRating1, 0)
};
