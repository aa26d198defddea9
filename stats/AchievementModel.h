/*
 * Joins the table's description of an achievement with the player's two marks, which
 * InformationManager reads from the store.
 */
#pragma once
// One achievement: its condition, its reward and whether it was met and claimed.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>

class AchievementModel : public engine::Ref {
public:
    AchievementModel() = default;
    ~AchievementModel() override = default;

    // Rating -1 means that no grade is asked for. IsTip marks a met condition and IsComplete a
    // finished achievement, so a tip without completion is one still waiting.
    RHYTHM_RECORD_FIELD(int, Index, 0)
    RHYTHM_RECORD_FIELD(int, Id, 0)
    RHYTHM_RECORD_FIELD(std::string, AchievementName, {})
    RHYTHM_RECORD_FIELD(std::string, AchievementStr, {})
    RHYTHM_RECORD_FIELD(std::string, Type, {})
    RHYTHM_RECORD_FIELD(int, Number, 0)
    RHYTHM_RECORD_FIELD(int, Rating, -1)
    RHYTHM_RECORD_FIELD(std::string, TabName, {})
    RHYTHM_RECORD_FIELD(std::string, Icon, {})
    RHYTHM_RECORD_FIELD(std::string, RewardType, {})
    RHYTHM_RECORD_FIELD(int, RewardNum, 0)
    RHYTHM_RECORD_FIELD(bool, IsComplete, false)
    RHYTHM_RECORD_FIELD(bool, IsTip, false)
};
