#pragma once
// One mod: a chapter of songs behind a cover of the mod carousel.
#include "engine/Ref.h"
#include "engine/Types.h"
#include "state/models/RecordField.h"

#include <string>
#include <vector>

class ModModel : public engine::Ref {
public:
    ModModel() = default;
    ~ModModel() override = default;

    RHYTHM_RECORD_FIELD(int, ModIndex, 0)
    RHYTHM_RECORD_FIELD(std::string, ModName, {})
    RHYTHM_RECORD_FIELD(int, ModIcon, 0)
    RHYTHM_RECORD_FIELD(std::string, ModPath, {})
    RHYTHM_RECORD_FIELD(float, ModSc, 1.0f)
    RHYTHM_RECORD_FIELD(engine::Vec2, ModPos, {})
    RHYTHM_RECORD_FIELD(int, ModUnlock, 0)

    // song ids in play order
    std::vector<int> ModSongIds;

    // story dialogue per song position; a missing position means dialogue 0
    std::vector<int> ModScenarioIds;
};
