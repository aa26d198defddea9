#pragma once
// The invisible full-window layer that keeps taps from the screens while an interstitial
// runs. Its countdown ends the flow when no close notice comes: at the first 0.1 s tick that
// finds the time used up it stops taking touches and runs its time-out callback. It does not
// remove itself; the interstitial flow does.
#include "bridge/TouchBlockingLayer.h"

class FullTouchDialog : public TouchBlockingLayer {
public:
    static constexpr float kTimeoutSeconds = 5.0f;

    // Null when init fails.
    ENGINE_CREATE_FUNC(FullTouchDialog)

    bool init() override;
    // Adds the invisible mask again; nothing calls it.
    void initView();
    void onEnter() override;
    void onExit() override;

    void onProgressLoading(float dt);

    bool hasListener() const { return hasTouchListener(); }

protected:
    FullTouchDialog() : TouchBlockingLayer(kTimeoutSeconds) {}
    ~FullTouchDialog() override = default;

private:
    void addInvisibleMask();
};
