#include "challenges/DailyChallengeDialog.h"

#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"

void DailyChallengeDialog::initView() {}

void DailyChallengeDialog::onExitBtn() {
    retain();
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->removeChildByName("mDailyChallengeLayer");
    }
    engine::NotificationCenter::getInstance()->postNotification("close_daily_challenge");
    release();
}
