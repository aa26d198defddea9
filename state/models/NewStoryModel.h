/*
 * Gathers the numbers of one level, among them its week, song, goal grade and ticket need,
 * together with an icon path.
 */
#pragma once
// One level of the weekly story.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class NewStoryModel : public engine::Ref {
public:
    NewStoryModel() = default;
    ~NewStoryModel() override = default;

    // The numbers have no separate unset value: a field that was not filled reads 0, just like one
    // that holds 0.
    RHYTHM_RECORD_FIELD(int, NewStoryModelIndex, 0)
    RHYTHM_RECORD_FIELD(int, NewStoryModelWeekId, 0)
    RHYTHM_RECORD_FIELD(int, NewStoryModelBarrierId, 0)
    RHYTHM_RECORD_FIELD(int, NewStoryModelSongType, 0)
    RHYTHM_RECORD_FIELD(int, NewStoryModelSongId, 0)
    RHYTHM_RECORD_FIELD(int, NewStoryModelGoalGrade, 0)
    RHYTHM_RECORD_FIELD(int, NewStoryModelRewardNum, 0)
    RHYTHM_RECORD_FIELD(int, NewStoryModelNeedTicket, 0)
    RHYTHM_RECORD_FIELD(int, NewStoryModelScenarioId, 0)
    RHYTHM_RECORD_FIELD(std::string, NewStoryModelIcon_path, {})
};
