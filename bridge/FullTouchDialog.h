#pragma once
// The invisible full-window layer that keeps taps from the screens while an interstitial
// runs. Its countdown ends the flow when no close notice comes: at the first 0.1 s tick that
// finds the time used up it stops taking touches and runs its time-out callback. It does not
// remove itself; the interstitial flow does.
#include <functional>

#include "engine/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

class FullTouchDialog : public engine::Layer {
public:
    static constexpr float kTimeoutSeconds = 5.0f;
    static constexpr float kTickInterval = 0.1f;
    static constexpr unsigned int kTickRepeat = 1000;

    using TimeoutCallback = std::function<void(engine::Ref*)>;

    // Null when init fails.
    static FullTouchDialog* create();

    bool init() override;
    // Adds the invisible mask again; nothing calls it.
    void initView();
    void initListener();
    void onEnter() override;
    void onExit() override;

    void onProgressLoading(float dt);
    void removeListener();
    void setTimeoutCallback(TimeoutCallback callback) { mTimeoutCallback = std::move(callback); }

    float getRemainingTime() const { return mRemainingTime; }
    bool hasListener() const { return mTouchListener != nullptr; }

protected:
    FullTouchDialog() = default;
    ~FullTouchDialog() override = default;

private:
    void addInvisibleMask();

    engine::EventListenerTouchOneByOne* mTouchListener = nullptr;
    float mRemainingTime = kTimeoutSeconds;
    TimeoutCallback mTimeoutCallback;
};
