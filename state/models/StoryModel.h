#pragma once
// One row of the earlier story mode. The lists run parallel: position i of each belongs to
// the i-th song of StorySongIds.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>
#include <vector>

class StoryModel : public engine::Ref {
public:
    StoryModel() = default;
    ~StoryModel() override = default;

    RHYTHM_RECORD_FIELD(int, StoryIndex, 0)
    RHYTHM_RECORD_FIELD(int, StoryDirection, 0)

    std::vector<int> StorySongIds;

    std::vector<std::string> StoryBottomPictures;

    std::vector<std::string> StoryCoverPictures;

    // 0 open, other locked
    std::vector<int> StoryUnlocks;

    // 0 video only, >0 video or coins, <0 coins only
    std::vector<int> StoryPrices;

    std::vector<int> StoryScenarioIds;
};
