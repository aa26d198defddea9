/*
 * Runs an interstitial as a small state machine held in the stored callbacks, mShown and two
 * scheduler timers. showFull puts up the blocking layer, stores the continuation and either ends
 * the flow at once or shows the ad. A close notice then marks the ad as shown and starts a short
 * timer, whose handler reports the show before ending the flow. Every ending passes through
 * afterCallAdsCanceld, which clears the state before it calls the continuation. onPopScene uses
 * the same layer, delay and cleanup for a callback of its own.
 */
#include "bridge/FullAdsHandler.h"

#include "bridge/FirebaseAnalyticsService.h"
#include "bridge/FullTouchDialog.h"
#include "bridge/MobileAdsLibrary.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "state/GameData.h"

namespace {

const char* const kTag = "ads";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

void sendBoth(const char* event) {
    FirebaseAnalyticsService::getInstance()->trackEvent(event);
    FirebaseAnalyticsService::getInstance()->trackEventThinking(event);
}

}  // namespace

FullAdsHandler* FullAdsHandler::_instance = nullptr;

FullAdsHandler* FullAdsHandler::getInstance() {
    if (!_instance) _instance = new FullAdsHandler();
    return _instance;
}

// The timers and the ads bridge slot both refer to the instance, so they are cleared before it is
// released.
void FullAdsHandler::resetForTests() {
    if (!_instance) return;
    _instance->cleanFullCallbacks();
    _instance->release();
    _instance = nullptr;
}

// Looks in the scene running now, which need not be the one that received the layer.
void FullAdsHandler::removeBanLayer() {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->removeChildByName(kBanLayerName);
    }
}

void FullAdsHandler::showFull(std::function<void()> after, bool skip, bool keep, std::string placement) {
    (void)placement;
    // 1
    mShown = false;
    mKeep = keep;
    // 2
    sendBoth("ad_inter_shouldshow");
    // 3
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Stays null without a running scene or when the layer fails to initialise; both cases are
    // handled alike below.
    FullTouchDialog* layer = scene ? FullTouchDialog::create() : nullptr;
    if (layer) {
        layer->setName(kBanLayerName);
        // The time-out goes straight to the end of the flow, past onCallAdsCanceld, so no
        // successful show is reported.
        layer->setTimeoutCallback([](engine::Ref*) { FullAdsHandler::getInstance()->afterCallAdsCanceld(); });
        scene->addChild(layer, kBanLayerZOrder);
    }
    // 4
    FullCancelCallback = after;
    // 5, 6. Without the layer nothing could end a flow whose close notice never comes, so
    // the ad is not shown then.
    if (!layer) {
        engine::log::warn(kTag, "interstitial: no scene to block; continuing without the ad");
        afterCallAdsCanceld();
        return;
    }
    // This can run the continuation before showFull returns, which is why it has to be stored by
    // now.
    if (skip || !MobileAdsLibrary::getInstance()->isFullAdLoaded()) {
        afterCallAdsCanceld();
        return;
    }
    showAvailableFull(placement);
}

void FullAdsHandler::showAvailableFull(std::string placement) {
    (void)placement;
    // The slot is filled before the ad is requested, so the close notice finds its handler. It
    // holds a bare this, and cleanFullCallbacks empties it.
    MobileAdsLibrary::getInstance()->mFullAdClosedCallback = [this] { afterCallAdsCanceldSuccess(); };
    MobileAdsLibrary::getInstance()->doShowFullAd();
}

// The only place that sets mShown, so a show is reported only after a close notice.
void FullAdsHandler::afterCallAdsCanceldSuccess() {
    mShown = true;
    scheduler()->schedule(ENGINE_SCHEDULE_SELECTOR(FullAdsHandler::onCallAdsCanceld), this, kCloseDelay,
                          false);
}

// Starts the same timer without touching mShown, so by itself it does not cause a success report.
void FullAdsHandler::delayCallAdsCanceld() {
    scheduler()->schedule(ENGINE_SCHEDULE_SELECTOR(FullAdsHandler::onCallAdsCanceld), this, kCloseDelay,
                          false);
}

void FullAdsHandler::onCallAdsCanceld(float) {
    // Unscheduling first makes this a one-shot timer.
    scheduler()->unschedule(ENGINE_SCHEDULE_SELECTOR(FullAdsHandler::onCallAdsCanceld), this);
    // Reporting has to come before afterCallAdsCanceld, whose cleanup resets mShown.
    if (mShown) {
        sendBoth("ad_inter_show_success");
        GameData::getInstance()->onShowFull();
    }
    mShown = false;
    afterCallAdsCanceld();
}

void FullAdsHandler::afterCallAdsCanceld() {
    removeBanLayer();
    // The handler is idle before the continuation runs, so a continuation that asks for
    // another interstitial starts a flow that nothing here wipes afterwards.
    std::function<void()> after = FullCancelCallback;
    cleanFullCallbacks();
    if (after) after();
}

// Cancelling the timers keeps the continuation from running twice: if the layer times out while
// the 0.2 s close delay is pending, the delayed handler no longer fires.
void FullAdsHandler::cleanFullCallbacks() {
    mKeep = false;
    mShown = false;
    FullCancelCallback = nullptr;
    OnPopSceneCallback = nullptr;
    scheduler()->unschedule(ENGINE_SCHEDULE_SELECTOR(FullAdsHandler::onCallAdsCanceld), this);
    scheduler()->unschedule(ENGINE_SCHEDULE_SELECTOR(FullAdsHandler::onPopSceneCallback), this);
    MobileAdsLibrary::getInstance()->mFullAdClosedCallback = nullptr;
}

void FullAdsHandler::onPopScene(std::function<void()> callback) {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        if (FullTouchDialog* layer = FullTouchDialog::create()) {
            layer->setName(kBanLayerName);
            scene->addChild(layer, kBanLayerZOrder);
        }
    }
    // Stored and scheduled even when no layer could be added, so the callback still runs after the
    // delay.
    OnPopSceneCallback = std::move(callback);
    scheduler()->schedule(ENGINE_SCHEDULE_SELECTOR(FullAdsHandler::onPopSceneCallback), this, kCloseDelay,
                          false);
}

void FullAdsHandler::onPopSceneCallback(float) {
    scheduler()->unschedule(ENGINE_SCHEDULE_SELECTOR(FullAdsHandler::onPopSceneCallback), this);
    removeBanLayer();
    // Copied out because the cleanup on the next line empties the member.
    std::function<void()> callback = OnPopSceneCallback;
    cleanFullCallbacks();
    if (callback) callback();
}
