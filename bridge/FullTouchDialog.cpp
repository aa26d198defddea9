#include "bridge/FullTouchDialog.h"

#include <new>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scale9Sprite.h"
#include "kit/XalUtils.h"

namespace {

// Steps of 0.1 in single precision leave a few millionths of the countdown over after 5 s;
// that is spent, so the time-out comes at the tick after the last full step.
const float kTimeEpsilon = 1e-4f;

}  // namespace

FullTouchDialog* FullTouchDialog::create() {
    FullTouchDialog* layer = new (std::nothrow) FullTouchDialog();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool FullTouchDialog::init() {
    if (!engine::Layer::init()) return false;
    addInvisibleMask();
    initListener();
    return true;
}

void FullTouchDialog::initView() { addInvisibleMask(); }

void FullTouchDialog::addInvisibleMask() {
    if (engine::Scale9Sprite* mask = create_9scale_mask(this)) {
        mask->setName("bg");
        mask->setOpacity(0);
    }
}

void FullTouchDialog::initListener() {
    if (mTouchListener) return;
    mTouchListener = engine::EventListenerTouchOneByOne::create();
    mTouchListener->setSwallowTouches(true);
    mTouchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        mTouchListener, this);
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
    if (mRemainingTime > kTimeEpsilon) {
        mRemainingTime -= dt;
        return;
    }
    unschedule(ENGINE_SCHEDULE_SELECTOR(FullTouchDialog::onProgressLoading));
    // Touches reach the screens again even before the flow has removed the layer.
    removeListener();
    if (mTimeoutCallback) {
        TimeoutCallback callback = mTimeoutCallback;
        callback(this);
    }
}

void FullTouchDialog::removeListener() {
    if (!mTouchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(mTouchListener);
    mTouchListener = nullptr;
}
