/*
 * Carries one rewarded-video request from the tap to its outcome. showVideo stores the request,
 * then either goes straight to showAvailableVideo or puts up the spinner and starts a poll. The
 * poll leads through onVideoAdsLoaded to the show, the spinner's time-out to onWaitTimeout. Each
 * ending reports a code to GameData and empties the callbacks. The request lives in members, so a
 * new one overwrites the last.
 */
#include "bridge/VideoAdsHandler.h"

#include "bridge/FirebaseAnalyticsService.h"
#include "bridge/FunctionLibrary.h"
#include "bridge/MobileAdsLibrary.h"
#include "bridge/ProgressTouchDialog.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "state/GameData.h"

namespace {

const char* const kTag = "ads";
const int kCodeReward = 3;
const int kCodeFailed = 4;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
MobileAdsLibrary* ads() { return MobileAdsLibrary::getInstance(); }

}  // namespace

VideoAdsHandler* VideoAdsHandler::_instance = nullptr;

VideoAdsHandler* VideoAdsHandler::getInstance() {
    if (!_instance) _instance = new VideoAdsHandler();
    return _instance;
}

void VideoAdsHandler::resetForTests() {
    if (!_instance) return;
    // Timer and bridge slots go before the release: a notice through a leftover slot would call
    // getInstance and create a fresh handler.
    scheduler()->unscheduleAllForTarget(_instance);
    _instance->cleanVideoCallbacks();
    _instance->release();
    _instance = nullptr;
}

// Reads the names and values from the members, so showVideo has to store them before its first
// event.
void VideoAdsHandler::sendBoth(const char* event) const {
    FirebaseAnalyticsService::getInstance()->trackEvent3(event, mVideoEventNames.c_str(),
                                                         mVideoEventValues.c_str());
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String(event, mVideoEventNames.c_str(),
                                                                       mVideoEventValues.c_str());
}

void VideoAdsHandler::showVideo(Callback rewarded, Callback cancel, std::string placement,
                                std::string spare, std::string names, std::string values) {
    // 1
    VideoRewardedCallback = std::move(rewarded);
    VideoCancelCallback = std::move(cancel);
    mVideoPlacement = std::move(placement);
    mSpare = std::move(spare);
    mVideoEventNames = std::move(names);
    mVideoEventValues = std::move(values);
    // 2
    sendBoth("ad_reward_click");
    // 3
    if (ads()->isRewardedAdLoaded()) {
        showAvailableVideo();
        return;
    }
    // 4. Without a scene there is no spinner to end the wait, so the request fails at once.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ProgressTouchDialog* spinner = scene ? ProgressTouchDialog::create() : nullptr;
    // Covers both a missing scene and a spinner that could not be created.
    if (!spinner) {
        engine::log::warn(kTag, "rewarded video: no scene for the wait; request failed");
        GameData::getInstance()->setVideoCallbackNum(kCodeFailed, true);
        cleanVideoCallbacks();
        return;
    }
    spinner->setName(kSpinnerName);
    spinner->setTimeoutSeconds(kWaitSeconds);
    spinner->setTimeoutCallback([](engine::Ref*) { VideoAdsHandler::getInstance()->onWaitTimeout(); });
    scene->addChild(spinner, kSpinnerZOrder);
    // The poll is set up before the ad is requested, so an ad that loads at once is found at the
    // next poll.
    scheduler()->schedule(ENGINE_SCHEDULE_SELECTOR(VideoAdsHandler::onAdsTimeUpdate), this,
                          kLoadPollInterval, false);
    ads()->requestRewardedAds();
}

void VideoAdsHandler::onWaitTimeout() {
    GameData::getInstance()->setVideoCallbackNum(kCodeFailed, true);
    ads()->mRewardedAdLoadedCallback = nullptr;
    FunctionLibrary::getInstance()->doAlert(MultiLanguageManagerLabel::getInstance()->getNewString("ads_notloaded"));
    // Without this an ad that loads late would still be shown after the failure was reported. The
    // spinner needs no removal here, as it removes itself after its callback.
    scheduler()->unschedule(ENGINE_SCHEDULE_SELECTOR(VideoAdsHandler::onAdsTimeUpdate), this);
    cleanVideoCallbacks();
}

void VideoAdsHandler::onAdsTimeUpdate(float) {
    if (!ads()->isRewardedAdLoaded()) return;
    // Stopped before going on, so one loaded ad leads to one show.
    scheduler()->unschedule(ENGINE_SCHEDULE_SELECTOR(VideoAdsHandler::onAdsTimeUpdate), this);
    onVideoAdsLoaded();
}

void VideoAdsHandler::onVideoAdsLoaded() {
    ads()->mRewardedAdLoadedCallback = nullptr;
    // Removing the spinner stops its countdown, so the wait cannot time out any more.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->removeChildByName(kSpinnerName);
    }
    showAvailableVideo();
}

void VideoAdsHandler::showAvailableVideo() {
    // Asked again because this method is public and can be reached without the checks of showVideo
    // or the poll.
    if (!ads()->isRewardedAdLoaded()) {
        GameData::getInstance()->setVideoCallbackNum(kCodeFailed, true);
        cleanVideoCallbacks();
        return;
    }
    sendBoth("ad_reward_show_success");
    // Both slots are filled before showRewardedAd, so a notice that arrives during that call finds
    // its handler.
    ads()->mRewardedViewedCallback = [] { VideoAdsHandler::getInstance()->onRewarded(); };
    ads()->mRewardedCanceledCallback = [] { VideoAdsHandler::getInstance()->onCanceled(); };
    if (VideoShowStartCallback) {
        // Moved out and emptied first, so the callback runs once and may install another for a
        // later show.
        Callback start = std::move(VideoShowStartCallback);
        VideoShowStartCallback = nullptr;
        start(this);
    }
    GameData::getInstance()->videoPlayedMark = true;
    ads()->showRewardedAd(mVideoPlacement);
}

void VideoAdsHandler::onRewarded() {
    sendBoth("ad_reward_given");
    ads()->mRewardedViewedCallback = nullptr;
    GameData::getInstance()->onShowVideo();
    GameData::getInstance()->setVideoCallbackNum(kCodeReward, true);
    // This also empties the bridge's close slot, so the close notice that follows a reward cannot
    // replace code 3 with 4.
    cleanVideoCallbacks();
}

void VideoAdsHandler::onCanceled() {
    sendBoth("ad_reward_close");
    ads()->mRewardedCanceledCallback = nullptr;
    GameData::getInstance()->setVideoCallbackNum(kCodeFailed, true);
    cleanVideoCallbacks();
}

// Placement and event texts stay as they are; only callbacks are dropped. The show-start callback
// goes too, so it has to be set again for each request.
void VideoAdsHandler::cleanVideoCallbacks() {
    VideoCancelCallback = nullptr;
    VideoRewardedCallback = nullptr;
    VideoShowStartCallback = nullptr;
    VideoTimeoutCallback = nullptr;
    ads()->cleanRewardedCallbacks();
}
