#include "bridge/TouchBlockingLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"

namespace {

// Steps of 0.1 in single precision leave a few millionths of the countdown over once its whole
// seconds have gone; that is spent, so the time-out comes at the tick after the last full step.
const float kTimeEpsilon = 1e-4f;

}  // namespace

void TouchBlockingLayer::initListener() {
    if (mTouchListener) return;
    mTouchListener = engine::EventListenerTouchOneByOne::create();
    mTouchListener->setSwallowTouches(true);
    mTouchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        mTouchListener, this);
}

void TouchBlockingLayer::removeListener() {
    if (!mTouchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(mTouchListener);
    mTouchListener = nullptr;
}

bool TouchBlockingLayer::countDown(float dt) {
    if (mRemainingTime > kTimeEpsilon) {
        mRemainingTime -= dt;
        return true;
    }
    return false;
}

void TouchBlockingLayer::runTimeoutCallback() {
    if (mTimeoutCallback) {
        TimeoutCallback callback = mTimeoutCallback;
        callback(this);
    }
}
