#pragma once
// What the two full-window layers that hold back taps during an ad have in common: a listener
// that swallows every touch while it is registered, and a countdown of 0.1 s ticks ending in a
// time-out callback. Each layer keeps its own look, its own tick and its own end.
#include <functional>

#include "engine/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

class TouchBlockingLayer : public engine::Layer {
public:
    static constexpr float kTickInterval = 0.1f;
    static constexpr unsigned int kTickRepeat = 1000;

    using TimeoutCallback = std::function<void(engine::Ref*)>;

    // A second call keeps the listener already registered.
    void initListener();
    void removeListener();
    void setTimeoutCallback(TimeoutCallback callback) { mTimeoutCallback = std::move(callback); }

    float getRemainingTime() const { return mRemainingTime; }

protected:
    explicit TouchBlockingLayer(float remainingTime) : mRemainingTime(remainingTime) {}
    ~TouchBlockingLayer() override = default;

    bool hasTouchListener() const { return mTouchListener != nullptr; }
    void restartCountdown(float seconds) { mRemainingTime = seconds; }
    // One tick: takes dt off and returns true while time is left; false at the first tick that
    // finds it used up.
    bool countDown(float dt);
    // Runs a copy, so a callback that replaces itself, or removes this layer, still runs whole.
    void runTimeoutCallback();

private:
    engine::EventListenerTouchOneByOne* mTouchListener = nullptr;
    float mRemainingTime;
    TimeoutCallback mTimeoutCallback;
};
