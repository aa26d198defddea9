#include "home/DCJoinDialog.h"

#include "home/DialogMask.h"
#include "state/GameData.h"

DCJoinDialog::~DCJoinDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

void DCJoinDialog::initView() {
    m_closed = false;
    GameData::getInstance()->setBannerVisible(true, "dcJoin");
    addDialogMask(this, "mBuyPassBattleLayer");
}

void DCJoinDialog::onExitBtn() {
    if (m_closed) return;
    m_closed = true;
    removeFromParent();
}

void DCJoinDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}
