// The stage and its characters. The stage, the character skeletons and the camera come with
// the staging of the play scene; what play needs of them already is here: the key flash of a
// sung or hit note, the vibration throttle and the idle switch.
#include "play/GameScene.h"
#include "state/GameData.h"

void GameScene::onReplaceHeroModel(int) {}

void GameScene::onCameraAnimation(int, float) {}

void GameScene::onHeroAnimation(int index, int lane, bool hit, bool rival) {
    if (lane != -1 && hit && !rival) onKeysHitAction(lane, index);
}

void GameScene::onHeroAnimationVisible(bool) {}

void GameScene::onMovieMode() {}

void GameScene::onDaijiAnimation(float) {
    if (!isOver) idleEnabled = true;
}

void GameScene::onDragonBonesUpdate(float) {}

void GameScene::onShakeAc(int) {}

void GameScene::doShakeTime(int duration) {
    // At most one vibration starts every 0.1 s.
    if (!vibrateReady) return;
    vibrateReady = false;
    GameData::getInstance()->doShake(static_cast<float>(duration));
    scheduleOnce([this](float) { vibrateReady = true; }, kVibrateInterval, "doShakeTime");
}

void GameScene::onReplaceHeroAnimation(int) {}
