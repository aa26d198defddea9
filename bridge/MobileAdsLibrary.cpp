/*
 * Turns each ad request into a static call on the Java class named by JavaClassName, and each ad
 * report from Java into the firing of one std::function slot. Requests return without waiting for
 * an outcome. An ad flow therefore fills the matching slot, asks for or shows the ad, and hears
 * back later through an on... method. The two interstitial close reports share closeFullAd, which
 * also brings back a hidden banner before the waiting flow continues. The flags, texts and slots
 * live in one process-wide instance without a lock.
 */
#include "bridge/MobileAdsLibrary.h"

#include "bridge/OneShotSlot.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"

namespace {

const char* const kTag = "bridge";
const char* const kJavaClass = "cn/kavona/toolkit/AdmobLibrary";
// Descriptor of a Java method that takes one String and returns nothing. Name and descriptor
// together pick the Java method, so a changed parameter type on either side needs a matching
// change here.
const char* const kOneText = "(Ljava/lang/String;)V";

using engine::NativeBridge;

}  // namespace

// The instance is a function-local static: it is built on the first call and lives until the
// program exits, so callers borrow the pointer and must not release it.
MobileAdsLibrary* MobileAdsLibrary::getInstance() {
    static MobileAdsLibrary instance;
    return &instance;
}

// The static instance cannot be rebuilt, so its members are put back one by one. A new flag or
// slot has to be added here too, or its value leaks from one test into the next.
void MobileAdsLibrary::resetForTests() {
    MobileAdsLibrary* ads = getInstance();
    ads->IsBannerShow = false;
    ads->IDFAstr.clear();
    ads->JavaClassName = kJavaClass;
    ads->IsClickCloseFinish = false;
    ads->HideBanner = false;
    ads->mFullAdClosedCallback = nullptr;
    ads->mRewardedAdLoadedCallback = nullptr;
    ads->mRewardedViewedCallback = nullptr;
    ads->mRewardedCanceledCallback = nullptr;
    ads->mVideoFullViewedCallback = nullptr;
    ads->mVideoFullCanceledCallback = nullptr;
    ads->mAppOpenCompletedCallback = nullptr;
    ads->mAppOpenClosedCallback = nullptr;
}

// Every request reads the class name from this member, not from the constant, so setJavaClassName
// redirects all later calls.
MobileAdsLibrary::MobileAdsLibrary() : JavaClassName(kJavaClass) {}

void MobileAdsLibrary::initializeMobileAds() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "initializeMobileAds", "()V");
}

void MobileAdsLibrary::requestBannerAds() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "requestBannerAds", "()V");
}

void MobileAdsLibrary::setBannerIsTop(bool top) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "setBannerIsTop", "(Z)V", top);
}

bool MobileAdsLibrary::getBannerIsTop() {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "getBannerIsTop", "()Z");
}

// Only forwards the wish to Java. IsBannerShow is separate bookkeeping that this call leaves
// untouched, so a caller relying on that flag has to set it as well.
void MobileAdsLibrary::setBannerVisible(bool visible) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "setBannerVisible", "(Z)V", visible);
}

float MobileAdsLibrary::getBannerHeight() {
    return NativeBridge::callStaticFloatMethod(JavaClassName, "getBannerHeight", "()F");
}

void MobileAdsLibrary::setHorizontalAlignment(int alignment) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "setHorizontalAlignment", "(I)V", alignment);
}

bool MobileAdsLibrary::isBannerAdLoaded() {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "isBannerAdLoaded", "()Z");
}

void MobileAdsLibrary::requestFullAds() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "requestFullAds", "()V");
}

bool MobileAdsLibrary::isFullAdLoaded() {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "isFullAdLoaded", "()Z");
}

void MobileAdsLibrary::doShowFullAd() {
    // Forget how the previous interstitial ended before showing the next one. Clearing this after
    // the call could wipe out a close that was reported in the meantime.
    IsClickCloseFinish = false;
    NativeBridge::callStaticVoidMethod(JavaClassName, "doShowFullAd", "()V");
}

void MobileAdsLibrary::requestRewardedAds() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "requestRewardedAds", "()V");
}

bool MobileAdsLibrary::isRewardedAdLoaded() {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "isRewardedAdLoaded", "()Z");
}

void MobileAdsLibrary::showRewardedAd(std::string placement) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "showRewardedAd", kOneText, placement);
}

void MobileAdsLibrary::setBannerPlacement(std::string placement) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "setBannerPlacement", kOneText, placement);
}

void MobileAdsLibrary::setFullPlacement(std::string placement) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "setFullPlacement", kOneText, placement);
}

void MobileAdsLibrary::setRewardedPlacement(std::string placement) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "setRewardedPlacement", kOneText, placement);
}

// The four strings have the same type and are matched by position only. Swapping two of them would
// still fit the descriptor and go unnoticed, so keep the order all, banner, full, reward.
void MobileAdsLibrary::setDisableModelsStr(std::string all, std::string banner, std::string full,
                                           std::string reward) {
    NativeBridge::callStaticVoidMethod(
        JavaClassName, "setDisableModelsStr",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", all, banner,
        full, reward);
}

// The Java name is "showNative". Several calls below also differ from their C++ names, such as
// onLoadNativeAds to "requestNativeAds" and doShowAppOpenAds to "showAppOpenAdIfAvailable", so
// search the Java side for the quoted string.
void MobileAdsLibrary::showNativeBanner(bool show) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "showNative", "(Z)V", show);
}

void MobileAdsLibrary::hideNativeBanner() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "hideNative", "()V");
}

void MobileAdsLibrary::onLoadNativeAds(bool load) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "requestNativeAds", "(Z)V", load);
}

void MobileAdsLibrary::setVerticalGravity(int gravity) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "setVerticalGravity", "(I)V", gravity);
}

float MobileAdsLibrary::getNativeBannerHeight() {
    return NativeBridge::callStaticFloatMethod(JavaClassName, "getNativeHeight", "()F");
}

void MobileAdsLibrary::requestVideoFullAds() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "requestVideoFullAds", "()V");
}

bool MobileAdsLibrary::isVideoFullAdLoaded() {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "isVideoFullAdLoaded", "()Z");
}

void MobileAdsLibrary::showVideoFullAds(std::string placement) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "showVideoFullAds", kOneText, placement);
}

void MobileAdsLibrary::requestAppOpenAds() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "requestAppOpenAds", "()V");
}

void MobileAdsLibrary::doShowAppOpenAds() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "showAppOpenAdIfAvailable", "()V");
}

bool MobileAdsLibrary::isAppOpenAdAvailable(int kind) {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "isAppOpenAdAvailable", "(I)Z", kind);
}

void MobileAdsLibrary::checkAppOpenAdsAvailable() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "checkAppOpenAdsAvailable", "()V");
}

void MobileAdsLibrary::setIsFirstOpenGame(bool first) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "setIsFirstOpenGame", "(Z)V", first);
}

// The int overload casts its number without a check, so any value can arrive here: 2 reaches
// setFullPlacement, while 7 falls to the default branch and makes no Java call.
void MobileAdsLibrary::setPlacement(std::string placement, EPlacement kind) {
    switch (kind) {
        case EPlacementRewarded:
            setRewardedPlacement(placement);
            break;
        case EPlacementInterstitial:
            setFullPlacement(placement);
            break;
        case EPlacementBanner:
            setBannerPlacement(placement);
            break;
        default:
            break;
    }
}

// Shared end of an interstitial. With HideBanner set, a click close shows the banner, clears
// HideBanner, stores true in IsClickCloseFinish and then runs the closed callback. With HideBanner
// clear, the banner is left alone.
void MobileAdsLibrary::closeFullAd(const char* logLine, bool byCloseButton) {
    engine::log::info(kTag, logLine);
    if (HideBanner) {
        engine::log::info(kTag, "banner mHideBanner.");
        setBannerVisible(true);
        // HideBanner is a one-time request to restore the banner; leaving it set would show the
        // banner again after the next interstitial, even if it had been hidden for another reason.
        HideBanner = false;
    }
    // Stored before the slot fires, so the callback can ask getIsClickCloseFinish how the ad was
    // closed.
    IsClickCloseFinish = byCloseButton;
    fireOneShot(mFullAdClosedCallback);
}

void MobileAdsLibrary::onFullAdClosed() { closeFullAd("banner onFullAdClosed.", false); }

void MobileAdsLibrary::onFullAdClickClose() { closeFullAd("banner onFullAdClickClose.", true); }

// Viewed and canceled are separate slots, and firing one leaves the other filled. A flow that
// installs both should empty the leftover, for example with cleanRewardedCallbacks, before its
// captures go stale.
void MobileAdsLibrary::onRewardedViewed() { fireOneShot(mRewardedViewedCallback); }

void MobileAdsLibrary::onRewardedCanceled() { fireOneShot(mRewardedCanceledCallback); }

void MobileAdsLibrary::onRewardedAdLoaded() { fireOneShot(mRewardedAdLoadedCallback); }

void MobileAdsLibrary::onVideoFullAdViewed() { fireOneShot(mVideoFullViewedCallback); }

void MobileAdsLibrary::onVideoFullAdCanceled() { fireOneShot(mVideoFullCanceledCallback); }

void MobileAdsLibrary::onAppOpenAdsCompleted(bool completed, int code) {
    fireOneShot(mAppOpenCompletedCallback, completed, code);
}

void MobileAdsLibrary::onAppOpenAdsClosed() { fireOneShot(mAppOpenClosedCallback); }

// Also drops the interstitial-closed slot, so calling this while an interstitial is still open
// means its close will notify nobody. The video-full and app-open slots are kept.
void MobileAdsLibrary::cleanRewardedCallbacks() {
    mFullAdClosedCallback = nullptr;
    mRewardedViewedCallback = nullptr;
    mRewardedCanceledCallback = nullptr;
    mRewardedAdLoadedCallback = nullptr;
}
