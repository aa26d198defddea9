#pragma once
// The spinner that waits for a rewarded ad to load: dims the screen, swallows every touch,
// turns its picture 20 degrees every 0.1 s and, once TimeoutSeconds have run out, runs its
// time-out callback and removes itself.
#include "bridge/TouchBlockingLayer.h"

namespace engine {
class Sprite;
}  // namespace engine

class ProgressTouchDialog : public TouchBlockingLayer {
public:
    static constexpr int kDefaultTimeoutSeconds = 10;
    static constexpr float kTurnPerTick = 20.0f;
    static constexpr int kMaskOpacity = 135;

    // Null when init fails.
    ENGINE_CREATE_FUNC(ProgressTouchDialog)

    bool init() override;
    void initView();
    void onEnter() override;
    void onExit() override;

    void onProgressLoadingAni(float dt);

    virtual int getTimeoutSeconds() const { return TimeoutSeconds; }
    virtual void setTimeoutSeconds(int seconds) { TimeoutSeconds = seconds; }

    engine::Sprite* getSpinner() const { return mSpinner; }

protected:
    // The countdown starts from TimeoutSeconds when the layer enters.
    ProgressTouchDialog() : TouchBlockingLayer(0.0f) {}
    ~ProgressTouchDialog() override = default;

private:
    engine::Sprite* mSpinner = nullptr;
    int TimeoutSeconds = kDefaultTimeoutSeconds;
};
