#pragma once
// The spinner that waits for a rewarded ad to load: dims the screen, swallows every touch,
// turns its picture 20 degrees every 0.1 s and, once TimeoutSeconds have run out, runs its
// time-out callback and removes itself.
#include <functional>

#include "engine/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

class ProgressTouchDialog : public engine::Layer {
public:
    static constexpr int kDefaultTimeoutSeconds = 10;
    static constexpr float kTickInterval = 0.1f;
    static constexpr unsigned int kTickRepeat = 1000;
    static constexpr float kTurnPerTick = 20.0f;
    static constexpr int kMaskOpacity = 135;

    using TimeoutCallback = std::function<void(engine::Ref*)>;

    // Null when init fails.
    static ProgressTouchDialog* create();

    bool init() override;
    void initView();
    void initListener();
    void onEnter() override;
    void onExit() override;

    void onProgressLoadingAni(float dt);

    virtual int getTimeoutSeconds() const { return TimeoutSeconds; }
    virtual void setTimeoutSeconds(int seconds) { TimeoutSeconds = seconds; }
    void setTimeoutCallback(TimeoutCallback callback) { mTimeoutCallback = std::move(callback); }
    void removeListener();

    engine::Sprite* getSpinner() const { return mSpinner; }
    float getRemainingTime() const { return mRemainingTime; }

protected:
    ProgressTouchDialog() = default;
    ~ProgressTouchDialog() override = default;

private:
    engine::EventListenerTouchOneByOne* mTouchListener = nullptr;
    engine::Sprite* mSpinner = nullptr;
    int TimeoutSeconds = kDefaultTimeoutSeconds;
    float mRemainingTime = 0.0f;
    TimeoutCallback mTimeoutCallback;
};
