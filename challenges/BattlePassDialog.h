#pragma once
// The battle pass page. For now an empty page that closes; its levels and claims come with
// the battle pass.
#include "engine/Layer.h"

class BattlePassDialog : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(BattlePassDialog)

    void initView();
    // Posts "close_battle_pass"; the page's host removes it.
    void onExitBtn();

protected:
    BattlePassDialog() = default;
    ~BattlePassDialog() override = default;
};
