/*
 * Relays ad notices from Java to the MobileAdsLibrary singleton without doing any ad work itself.
 * Every exported function posts one task and returns, and the singleton is looked up inside that
 * task, so getInstance() runs where the task runs and not on the Java caller's thread. Notices
 * that need no argument share onMainThread, while the banner and app-open results post their own
 * lambda because they pass values along.
 */
#include "bridge/AdmobLibraryNatives.h"

#include "bridge/MobileAdsLibrary.h"
#include "engine/NativeBridge.h"

namespace {

// The member pointer is captured by value, so the task stays valid after the calling native has
// returned.
void onMainThread(void (MobileAdsLibrary::*effect)()) {
    engine::NativeBridge::postToMainThread([effect] { (MobileAdsLibrary::getInstance()->*effect)(); });
}

}  // namespace

extern "C" {

// JNI binds this function by its exported name, which spells out the Java package, class and
// method; renaming either side alone breaks the link.
void Java_cn_kavona_toolkit_AdmobLibrary_onBannerShow(JNIEnv*, jclass) {
    engine::NativeBridge::postToMainThread([] { MobileAdsLibrary::getInstance()->setIsBannerShow(true); });
}

void Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClosed(JNIEnv*, jclass) {
    onMainThread(&MobileAdsLibrary::onFullAdClosed);
}

void Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClickClosed(JNIEnv*, jclass) {
    onMainThread(&MobileAdsLibrary::onFullAdClickClose);
}

void Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdViewed(JNIEnv*, jclass) {
    onMainThread(&MobileAdsLibrary::onRewardedViewed);
}

void Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdCanceled(JNIEnv*, jclass) {
    onMainThread(&MobileAdsLibrary::onRewardedCanceled);
}

void Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdLoadedFinish(JNIEnv*, jclass) {
    onMainThread(&MobileAdsLibrary::onRewardedAdLoaded);
}

void Java_cn_kavona_toolkit_AdmobLibrary_onVideoFullAdViewed(JNIEnv*, jclass) {
    onMainThread(&MobileAdsLibrary::onVideoFullAdViewed);
}

void Java_cn_kavona_toolkit_AdmobLibrary_onVideoFullAdCanceled(JNIEnv*, jclass) {
    onMainThread(&MobileAdsLibrary::onVideoFullAdCanceled);
}

void Java_cn_kavona_toolkit_AdmobLibrary_onAppOpenAdsCompleted(JNIEnv*, jclass, jboolean completed,
                                                               jint code) {
    // Any non-zero jboolean becomes true.
    const bool done = completed != JNI_FALSE;
    const int value = code;
    engine::NativeBridge::postToMainThread(
        [done, value] { MobileAdsLibrary::getInstance()->onAppOpenAdsCompleted(done, value); });
}

void Java_cn_kavona_toolkit_AdmobLibrary_onAppOpenAdsClosed(JNIEnv*, jclass) {
    onMainThread(&MobileAdsLibrary::onAppOpenAdsClosed);
}

}  // extern "C"
