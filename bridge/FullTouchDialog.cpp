/*
 * Builds a transparent mask and touch listener on init, then counts down in scheduled ticks while
 * the layer is on stage. When the time is used up, it stops the timer and the listener before
 * handing over to the time-out callback.
 */
#include "bridge/FullTouchDialog.h"

#include "engine/Scale9Sprite.h"
#include "kit/XalUtils.h"

bool FullTouchDialog::init() {
    if (!engine::Layer::init()) return false;
    addInvisibleMask();
    initListener();
    return true;
}

void FullTouchDialog::initView() { addInvisibleMask(); }

void FullTouchDialog::addInvisibleMask() {
    // Without a mask, init still succeeds and the listener is installed.
    if (engine::Scale9Sprite* mask = create_9scale_mask(this)) {
        mask->setName("bg");
        mask->setOpacity(0);
    }
}

void FullTouchDialog::onEnter() {
    engine::Layer::onEnter();
    schedule(ENGINE_SCHEDULE_SELECTOR(FullTouchDialog::onProgressLoading), kTickInterval, kTickRepeat,
             0.0f);
}

void FullTouchDialog::onExit() {
    unschedule(ENGINE_SCHEDULE_SELECTOR(FullTouchDialog::onProgressLoading));
    engine::Layer::onExit();
}

void FullTouchDialog::onProgressLoading(float dt) {
    if (countDown(dt)) return;
    unschedule(ENGINE_SCHEDULE_SELECTOR(FullTouchDialog::onProgressLoading));
    // Touches reach the screens again even before the flow has removed the layer.
    removeListener();
    // Kept last because the callback may remove this layer from its scene, as the interstitial
    // flow does.
    runTimeoutCallback();
}
