#pragma once
// The core's side of the ad network in the Java class "cn/kavona/toolkit/AdmobLibrary":
// requests go out as static Java calls; the Java side reports closes, rewards and loads
// through the exported natives of AdmobLibraryNatives.h, which fire the one-shot slots below
// on the main thread. A slot is empty or holds one callable; firing runs it once and empties
// it. Main thread only.
#include <functional>
#include <string>
#include <utility>

#include "engine/Ref.h"

// The ad kind of a placement name.
enum EPlacement : int {
    EPlacementBanner = 1,
    EPlacementInterstitial = 2,
    EPlacementRewarded = 3,
};

class MobileAdsLibrary : public engine::Ref {
public:
    static MobileAdsLibrary* getInstance();
    // Tests only: every flag, text and slot back to its start value.
    static void resetForTests();

    ~MobileAdsLibrary() override = default;

    virtual bool getIsBannerShow() const { return IsBannerShow; }
    virtual void setIsBannerShow(bool v) { IsBannerShow = v; }
    virtual std::string getJavaClassName() const { return JavaClassName; }
    virtual void setJavaClassName(const std::string& v) { JavaClassName = v; }
    virtual bool getIsClickCloseFinish() const { return IsClickCloseFinish; }
    virtual void setIsClickCloseFinish(bool v) { IsClickCloseFinish = v; }
    virtual bool getHideBanner() const { return HideBanner; }
    virtual void setHideBanner(bool v) { HideBanner = v; }

    const std::string& getIDFAstr() const { return IDFAstr; }
    void setIDFAstr(const std::string& v) { IDFAstr = v; }

    // Java calls. Tests yield false and heights 0 when the method is missing.
    void initializeMobileAds();
    void requestBannerAds();
    void setBannerIsTop(bool top);
    bool getBannerIsTop();
    void setBannerVisible(bool visible);
    float getBannerHeight();
    void setHorizontalAlignment(int alignment);
    bool isBannerAdLoaded();
    void requestFullAds();
    bool isFullAdLoaded();
    void doShowFullAd();
    void requestRewardedAds();
    bool isRewardedAdLoaded();
    void showRewardedAd(std::string placement);
    void setBannerPlacement(std::string placement);
    void setFullPlacement(std::string placement);
    void setRewardedPlacement(std::string placement);
    void setDisableModelsStr(std::string all, std::string banner, std::string full,
                             std::string reward);
    void showNativeBanner(bool show);
    void hideNativeBanner();
    void onLoadNativeAds(bool load);
    void setVerticalGravity(int gravity);
    float getNativeBannerHeight();
    void requestVideoFullAds();
    bool isVideoFullAdLoaded();
    void showVideoFullAds(std::string placement);
    void requestAppOpenAds();
    void doShowAppOpenAds();
    bool isAppOpenAdAvailable(int kind);
    void checkAppOpenAdsAvailable();
    void setIsFirstOpenGame(bool first);

    // Hands the placement name to the setter of its kind; another kind does nothing.
    void setPlacement(std::string placement, EPlacement kind);
    // The same with the kind as its number (1 banner, 2 interstitial, 3 rewarded video).
    void setPlacement(std::string placement, int kind) {
        setPlacement(std::move(placement), static_cast<EPlacement>(kind));
    }

    // What the natives do, on the main thread.
    void onFullAdClosed();
    void onFullAdClickClose();
    void onRewardedViewed();
    void onRewardedCanceled();
    void onRewardedAdLoaded();
    void onVideoFullAdViewed();
    void onVideoFullAdCanceled();
    void onAppOpenAdsCompleted(bool completed, int code);
    void onAppOpenAdsClosed();
    // Empties the interstitial-closed and the three rewarded slots without running them.
    void cleanRewardedCallbacks();

    // One-shot slots, filled directly by the ad flows.
    std::function<void()> mFullAdClosedCallback;
    std::function<void()> mRewardedAdLoadedCallback;
    std::function<void()> mRewardedViewedCallback;
    std::function<void()> mRewardedCanceledCallback;
    std::function<void()> mVideoFullViewedCallback;
    std::function<void()> mVideoFullCanceledCallback;
    std::function<void(bool, int)> mAppOpenCompletedCallback;
    std::function<void()> mAppOpenClosedCallback;

private:
    MobileAdsLibrary();
    void closeFullAd(const char* logLine, bool byCloseButton);

    bool IsBannerShow = false;
    // Advertising identifier: never logged.
    std::string IDFAstr;
    std::string JavaClassName;
    bool IsClickCloseFinish = false;
    bool HideBanner = false;
};
