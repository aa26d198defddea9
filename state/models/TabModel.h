#pragma once
// One tab of the song page with its filter words.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>
#include <vector>

class TabModel : public engine::Ref {
public:
    TabModel() = default;
    ~TabModel() override = default;

    RHYTHM_RECORD_FIELD(int, TabIndex, 0)
    RHYTHM_RECORD_FIELD(std::string, TabName, {})
    RHYTHM_RECORD_FIELD(std::string, TabIcon, {})

    // "All", "My", "Hot", "New", "Easy", "Normal", "Hard", or hero names
    std::vector<std::string> TabWords;
};
