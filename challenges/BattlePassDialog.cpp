#include "challenges/BattlePassDialog.h"

#include "engine/NotificationCenter.h"

void BattlePassDialog::initView() {}

void BattlePassDialog::onExitBtn() {
    retain();
    engine::NotificationCenter::getInstance()->postNotification("close_battle_pass");
    release();
}
