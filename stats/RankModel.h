#pragma once
// One row of a leaderboard list as the server sent it. The lists of the statistics store hold
// one reference to each of their rows.
#include <string>

#include "engine/Ref.h"
#include "state/models/RecordField.h"

class RankModel : public engine::Ref {
public:
    RankModel() = default;
    ~RankModel() override = default;

    RHYTHM_RECORD_FIELD(std::string, RUid, {})
    RHYTHM_RECORD_FIELD(int, RRanking, 1)
    RHYTHM_RECORD_FIELD(int, RIcon, 0)
    RHYTHM_RECORD_FIELD(int, RBanner, 0)
    RHYTHM_RECORD_FIELD(std::string, RName, {})
    RHYTHM_RECORD_FIELD(int, RScore, 0)
    RHYTHM_RECORD_FIELD(int, RRating5, 0)
    RHYTHM_RECORD_FIELD(int, RRating4, 0)
    RHYTHM_RECORD_FIELD(int, RRating3, 0)
};
