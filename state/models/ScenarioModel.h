#pragma once
// The dialogue of a story or mod song.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>
#include <vector>

class ScenarioModel : public engine::Ref {
public:
    ScenarioModel() = default;
    ~ScenarioModel() override = default;

    RHYTHM_RECORD_FIELD(int, Index, 0)
    RHYTHM_RECORD_FIELD(int, SongId, 1001)

    // one entry per non-empty cell from column 2 on
    std::vector<std::string> Lines;
};
