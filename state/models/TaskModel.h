/*
 * Holds one event task as its texts, a number, a reward and a rating.
 */
#pragma once
// One task of the Christmas event.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class TaskModel : public engine::Ref {
public:
    TaskModel() = default;
    ~TaskModel() override = default;

    // Rating starts at 0 here, not at -1 as in AchievementModel, so an unset rating reads as 0.
    RHYTHM_RECORD_FIELD(int, Index, 0)
    RHYTHM_RECORD_FIELD(std::string, TaskStr, {})
    RHYTHM_RECORD_FIELD(std::string, TypeStr, {})
    RHYTHM_RECORD_FIELD(int, Number, 0)
    RHYTHM_RECORD_FIELD(int, Reward, 0)
    RHYTHM_RECORD_FIELD(int, Rating, 0)
    RHYTHM_RECORD_FIELD(std::string, TaskIcon, {})
};
