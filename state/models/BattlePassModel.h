/*
 * Carries one reward-track row as values behind virtual getters and setters, with the free and the
 * premium side each spread over three text lists.
 */
#pragma once
// One battle-pass level with its free and premium rewards; the reward lists hold the
// texts as written.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>
#include <vector>

class BattlePassModel : public engine::Ref {
public:
    BattlePassModel() = default;
    ~BattlePassModel() override = default;

    // The list getters return by value, so a call copies the vector; keep one copy in a local when
    // walking the type, num and icon lists together.
    RHYTHM_RECORD_FIELD(int, BattlePassIndex, 0)
    RHYTHM_RECORD_FIELD(int, BattlePassLevel, 0)
    RHYTHM_RECORD_FIELD(int, BattlePassScore, 0)
    RHYTHM_RECORD_FIELD(std::vector<std::string>, BattlePassFree_type, {})
    RHYTHM_RECORD_FIELD(std::vector<std::string>, BattlePassFree_num, {})
    RHYTHM_RECORD_FIELD(std::vector<std::string>, BattlePassFree_icon, {})
    RHYTHM_RECORD_FIELD(std::vector<std::string>, BattlePassPremium_type, {})
    RHYTHM_RECORD_FIELD(std::vector<std::string>, BattlePassPremium_num, {})
    RHYTHM_RECORD_FIELD(std::vector<std::string>, BattlePassPremium_icon, {})
    RHYTHM_RECORD_FIELD(int, BattlePassPass_diamond, 0)
};
