#pragma once
// The ad side of the rewarded-video protocol: waits up to 5 s for a loaded ad behind a
// spinner, shows it through the ads bridge and reports the outcome only through
// GameData::setVideoCallbackNum (3 reward earned, 4 failed or closed). The first outcome
// wins: every end of the flow empties the bridge's reward and close slots, so a later or
// second notice changes nothing. Main thread only.
#include <functional>
#include <string>

#include "engine/Ref.h"

class VideoAdsHandler : public engine::Ref {
public:
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr const char* kSpinnerName = "mProgressTouchDialog";
    static constexpr int kSpinnerZOrder = 99999;
    static constexpr int kWaitSeconds = 5;
    // How often the wait asks whether an ad has loaded.
    static constexpr float kLoadPollInterval = 0.2f;

    // Created on first use (by GameData::showVideo); never destroyed.
    static VideoAdsHandler* getInstance();
    // Tests only: drops the instance with its timer and its slots in the ads bridge.
    static void resetForTests();

    ~VideoAdsHandler() override = default;

    virtual Callback getVideoCancelCallback() const { return VideoCancelCallback; }
    virtual void setVideoCancelCallback(Callback callback) { VideoCancelCallback = std::move(callback); }
    virtual Callback getVideoRewardedCallback() const { return VideoRewardedCallback; }
    virtual void setVideoRewardedCallback(Callback callback) { VideoRewardedCallback = std::move(callback); }
    virtual Callback getVideoShowStartCallback() const { return VideoShowStartCallback; }
    virtual void setVideoShowStartCallback(Callback callback) { VideoShowStartCallback = std::move(callback); }
    virtual Callback getVideoTimeoutCallback() const { return VideoTimeoutCallback; }
    virtual void setVideoTimeoutCallback(Callback callback) { VideoTimeoutCallback = std::move(callback); }

    // placement goes to the ad network's show call; spare is stored only; names and values
    // are the ";"-joined analytics lists of the request.
    void showVideo(Callback rewarded, Callback cancel, std::string placement, std::string spare,
                   std::string names, std::string values);
    void showAvailableVideo();
    void onAdsTimeUpdate(float dt);
    void onVideoAdsLoaded();
    void cleanVideoCallbacks();
    // No caller; kept as no-ops.
    void afterVideoAdsViewed(float) {}
    void afterVideoAdsCanceld(float) {}

    const std::string& getVideoPlacement() const { return mVideoPlacement; }

private:
    VideoAdsHandler() = default;
    // The outcomes: the spinner ran out, the reward notice, the close notice.
    void onWaitTimeout();
    void onRewarded();
    void onCanceled();
    void sendBoth(const char* event) const;

    static VideoAdsHandler* _instance;

    Callback VideoCancelCallback;
    Callback VideoRewardedCallback;
    Callback VideoShowStartCallback;
    Callback VideoTimeoutCallback;
    std::string mSpare;
    std::string mVideoPlacement = "Unknown";
    std::string mVideoEventNames;
    std::string mVideoEventValues;
};
