#pragma once
// One rival bot of the boss challenge. The phase lists hold the numbers as written; the
// boss page converts them.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>
#include <vector>

class ChallengeBotModel : public engine::Ref {
public:
    ChallengeBotModel() = default;
    ~ChallengeBotModel() override = default;

    RHYTHM_RECORD_FIELD(int, ChallengeBotIndex, 0)
    RHYTHM_RECORD_FIELD(int, ChallengeBotId, 0)
    RHYTHM_RECORD_FIELD(int, ChallengeBotType, 0)
    RHYTHM_RECORD_FIELD(std::string, ChallengeBotName, {})
    RHYTHM_RECORD_FIELD(std::string, ChallengeBotPic, {})
    RHYTHM_RECORD_FIELD(std::string, ChallengeBotBanner, {})
    RHYTHM_RECORD_FIELD(std::vector<std::string>, mChallenge1_time, {})
    RHYTHM_RECORD_FIELD(std::vector<std::string>, mChallenge1_score, {})
    RHYTHM_RECORD_FIELD(std::vector<std::string>, mChallenge2_time, {})
    RHYTHM_RECORD_FIELD(std::vector<std::string>, mChallenge2_score, {})
    RHYTHM_RECORD_FIELD(int, ChallengeMaxScore, 0)
};
