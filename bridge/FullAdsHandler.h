#pragma once
// Carries one interstitial from the pacing's yes to the moment the requesting screen may go
// on: blocks touches with "dialog_banLayer", shows a loaded ad, waits for the close notice
// (or the layer's time-out), reports the show and runs the caller's continuation exactly
// once. A non-empty FullCancelCallback means a flow is in progress. Main thread only.
#include <functional>
#include <string>

#include "engine/Ref.h"

class FullAdsHandler : public engine::Ref {
public:
    // The blocking layer's name and z-order (above the dialogs at 9999).
    static constexpr const char* kBanLayerName = "dialog_banLayer";
    static constexpr int kBanLayerZOrder = 10000;
    // Between the close notice and the end of the flow.
    static constexpr float kCloseDelay = 0.2f;

    static FullAdsHandler* getInstance();
    // Tests only: drops the instance with its timers and its slot in the ads bridge.
    static void resetForTests();

    ~FullAdsHandler() override = default;

    virtual std::function<void()> getFullCancelCallback() const { return FullCancelCallback; }
    virtual void setFullCancelCallback(std::function<void()> callback) {
        FullCancelCallback = std::move(callback);
    }
    virtual std::function<void()> getOnPopSceneCallback() const { return OnPopSceneCallback; }
    virtual void setOnPopSceneCallback(std::function<void()> callback) {
        OnPopSceneCallback = std::move(callback);
    }

    // `after` runs exactly once, after the layer has gone: at once when no ad is loaded (or
    // with skip), after the close notice and kCloseDelay, or at the layer's time-out.
    // `keep` is stored only; the placement has been set by the caller.
    void showFull(std::function<void()> after, bool skip, bool keep, std::string placement);
    void showAvailableFull(std::string placement);
    void afterCallAdsCanceldSuccess();
    void onCallAdsCanceld(float dt);
    void afterCallAdsCanceld();
    void delayCallAdsCanceld();
    void cleanFullCallbacks();
    void onPopScene(std::function<void()> callback);
    void onPopSceneCallback(float dt);

    bool getIsShown() const { return mShown; }

private:
    FullAdsHandler() = default;
    static void removeBanLayer();

    static FullAdsHandler* _instance;

    std::function<void()> FullCancelCallback;
    std::function<void()> OnPopSceneCallback;
    bool mKeep = false;
    bool mShown = false;
};
