#pragma once
// Natives the Java ad class calls, from any of its threads. Each copies its arguments and
// queues its effect onto the engine's main thread (run at the start of a later frame, in
// arrival order); no ads state is touched on the calling thread.
#include "bridge/JniTypes.h"

extern "C" {
void Java_cn_kavona_toolkit_AdmobLibrary_onBannerShow(JNIEnv* env, jclass clazz);
void Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClosed(JNIEnv* env, jclass clazz);
void Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClickClosed(JNIEnv* env, jclass clazz);
void Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdViewed(JNIEnv* env, jclass clazz);
void Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdCanceled(JNIEnv* env, jclass clazz);
void Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdLoadedFinish(JNIEnv* env, jclass clazz);
void Java_cn_kavona_toolkit_AdmobLibrary_onVideoFullAdViewed(JNIEnv* env, jclass clazz);
void Java_cn_kavona_toolkit_AdmobLibrary_onVideoFullAdCanceled(JNIEnv* env, jclass clazz);
void Java_cn_kavona_toolkit_AdmobLibrary_onAppOpenAdsCompleted(JNIEnv* env, jclass clazz,
                                                               jboolean completed, jint code);
void Java_cn_kavona_toolkit_AdmobLibrary_onAppOpenAdsClosed(JNIEnv* env, jclass clazz);
}
