#include "bridge/ProgressTouchDialog.h"

#include <new>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace {

// Steps of 0.1 in single precision leave a few millionths of the countdown over after 5 s;
// that is spent, so the time-out comes at the tick after the last full step.
const float kTimeEpsilon = 1e-4f;

}  // namespace

ProgressTouchDialog* ProgressTouchDialog::create() {
    ProgressTouchDialog* layer = new (std::nothrow) ProgressTouchDialog();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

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

void ProgressTouchDialog::initListener() {
    if (mTouchListener) return;
    mTouchListener = engine::EventListenerTouchOneByOne::create();
    mTouchListener->setSwallowTouches(true);
    mTouchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        mTouchListener, this);
}

void ProgressTouchDialog::onEnter() {
    engine::Layer::onEnter();
    mRemainingTime = static_cast<float>(TimeoutSeconds);
    schedule(ENGINE_SCHEDULE_SELECTOR(ProgressTouchDialog::onProgressLoadingAni), kTickInterval,
             kTickRepeat, 0.0f);
}

void ProgressTouchDialog::onExit() {
    unschedule(ENGINE_SCHEDULE_SELECTOR(ProgressTouchDialog::onProgressLoadingAni));
    engine::Layer::onExit();
}

void ProgressTouchDialog::onProgressLoadingAni(float dt) {
    if (mSpinner) mSpinner->setRotation(mSpinner->getRotation() + kTurnPerTick);
    if (mRemainingTime > kTimeEpsilon) {
        mRemainingTime -= dt;
        return;
    }
    unschedule(ENGINE_SCHEDULE_SELECTOR(ProgressTouchDialog::onProgressLoadingAni));
    if (mTimeoutCallback) {
        TimeoutCallback callback = mTimeoutCallback;
        callback(this);
    }
    removeFromParent();
}

void ProgressTouchDialog::removeListener() {
    if (!mTouchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(mTouchListener);
    mTouchListener = nullptr;
}
