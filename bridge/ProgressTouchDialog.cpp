/*
 * Builds the waiting spinner and drives it with a repeating tick that runs while the layer is in
 * the scene. The tick turns the picture and spends the base class's countdown; the first tick that
 * finds it used up ends the wait.
 */
#include "bridge/ProgressTouchDialog.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

bool ProgressTouchDialog::init() {
    if (!engine::Layer::init()) return false;
    initView();
    initListener();
    return true;
}

void ProgressTouchDialog::initView() {
    engine::log::debug("ads", "shuchu    3");
    if (engine::Scale9Sprite* mask = create_9scale_mask(this)) mask->setOpacity(kMaskOpacity);
    mSpinner = xal_CreateSprite(GameData::getInstance()->getRealPath("circle_progress.png"));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mSpinner->setPosition(win.width / 2, win.height / 2);
    addChild(mSpinner);
}

// The countdown is loaded here and not in init, so a setTimeoutSeconds call made between create
// and addChild still counts.
void ProgressTouchDialog::onEnter() {
    engine::Layer::onEnter();
    restartCountdown(static_cast<float>(TimeoutSeconds));
    schedule(ENGINE_SCHEDULE_SELECTOR(ProgressTouchDialog::onProgressLoadingAni), kTickInterval,
             kTickRepeat, 0.0f);
}

void ProgressTouchDialog::onExit() {
    unschedule(ENGINE_SCHEDULE_SELECTOR(ProgressTouchDialog::onProgressLoadingAni));
    engine::Layer::onExit();
}

void ProgressTouchDialog::onProgressLoadingAni(float dt) {
    if (mSpinner) mSpinner->setRotation(mSpinner->getRotation() + kTurnPerTick);
    if (countDown(dt)) return;
    // The tick stops before the callback runs; removal comes last because it may drop the final
    // reference to this layer.
    unschedule(ENGINE_SCHEDULE_SELECTOR(ProgressTouchDialog::onProgressLoadingAni));
    runTimeoutCallback();
    removeFromParent();
}
