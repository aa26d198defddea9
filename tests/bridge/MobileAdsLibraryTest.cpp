/*
 * Checks the bridge between the game and the Java ad library in both directions. Requests go out
 * as static Java calls, which the tests read back from the NativeBridge call log. Notices come in
 * through the exported natives, which queue their effect for the main thread; advancing a frame
 * then runs the callback stored in the matching slot of MobileAdsLibrary. A slot is emptied when
 * it fires, so callers have to store their callback again before the next ad. The tests also cover
 * the defaults used when Java does not answer, the order of steps on a close, and notices sent
 * from several threads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/AdmobLibraryNatives.h"
#include "bridge/MobileAdsLibrary.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/NativeBridge.h"
#include "engine/testing/World.h"
#include "tests/bridge/BridgeTestSupport.h"

namespace {

using engine::NativeBridge;

const char* const kClass = "cn/kavona/toolkit/AdmobLibrary";
// JNI notation for a method that takes one Java string and returns nothing, shared by the rows
// that pass a single text.
const char* const kText = "(Ljava/lang/String;)V";

class MobileAdsLibraryTest : public ServiceWorld<MobileAdsLibrary> {
protected:
    MobileAdsLibrary* ads() { return MobileAdsLibrary::getInstance(); }

    // Lists the method names in call order, so a callback can take a snapshot of what had been
    // called by the time it ran.
    std::vector<std::string> methodsCalled() const {
        std::vector<std::string> out;
        for (const auto& call : NativeBridge::getCallLog()) out.push_back(call.methodName);
        return out;
    }
};

using Operation = JavaOperation<MobileAdsLibrary>;

TEST_F(MobileAdsLibraryTest, EveryRequestCallsItsJavaMethod) {
    // A row holds a label, the request, then the Java name, JNI signature and arguments it must
    // produce. Arguments are compared as text, so true becomes "true" and 80 becomes "80". The
    // Java name can differ from the C++ one: showNativeBanner calls showNative, and
    // doShowAppOpenAds calls showAppOpenAdIfAvailable. When a Java method is renamed or its
    // parameters change, both the name and the signature here must follow, because JNI looks a
    // method up by the two together.
    const Operation table[] = {
        {"initializeMobileAds", [](MobileAdsLibrary* a) { a->initializeMobileAds(); }, "initializeMobileAds", "()V", {}},
        {"requestBannerAds", [](MobileAdsLibrary* a) { a->requestBannerAds(); }, "requestBannerAds", "()V", {}},
        {"setBannerIsTop", [](MobileAdsLibrary* a) { a->setBannerIsTop(true); }, "setBannerIsTop", "(Z)V", {"true"}},
        {"getBannerIsTop", [](MobileAdsLibrary* a) { a->getBannerIsTop(); }, "getBannerIsTop", "()Z", {}},
        {"setBannerVisible", [](MobileAdsLibrary* a) { a->setBannerVisible(false); }, "setBannerVisible", "(Z)V", {"false"}},
        {"getBannerHeight", [](MobileAdsLibrary* a) { a->getBannerHeight(); }, "getBannerHeight", "()F", {}},
        {"setHorizontalAlignment", [](MobileAdsLibrary* a) { a->setHorizontalAlignment(2); }, "setHorizontalAlignment", "(I)V", {"2"}},
        {"isBannerAdLoaded", [](MobileAdsLibrary* a) { a->isBannerAdLoaded(); }, "isBannerAdLoaded", "()Z", {}},
        {"requestFullAds", [](MobileAdsLibrary* a) { a->requestFullAds(); }, "requestFullAds", "()V", {}},
        {"isFullAdLoaded", [](MobileAdsLibrary* a) { a->isFullAdLoaded(); }, "isFullAdLoaded", "()Z", {}},
        {"doShowFullAd", [](MobileAdsLibrary* a) { a->doShowFullAd(); }, "doShowFullAd", "()V", {}},
        {"requestRewardedAds", [](MobileAdsLibrary* a) { a->requestRewardedAds(); }, "requestRewardedAds", "()V", {}},
        {"isRewardedAdLoaded", [](MobileAdsLibrary* a) { a->isRewardedAdLoaded(); }, "isRewardedAdLoaded", "()Z", {}},
        {"showRewardedAd", [](MobileAdsLibrary* a) { a->showRewardedAd("ad_reward_click"); }, "showRewardedAd", kText, {"ad_reward_click"}},
        {"setBannerPlacement", [](MobileAdsLibrary* a) { a->setBannerPlacement("banner_setting"); }, "setBannerPlacement", kText, {"banner_setting"}},
        {"setFullPlacement", [](MobileAdsLibrary* a) { a->setFullPlacement("inter_finish"); }, "setFullPlacement", kText, {"inter_finish"}},
        {"setRewardedPlacement", [](MobileAdsLibrary* a) { a->setRewardedPlacement("coin_shop"); }, "setRewardedPlacement", kText, {"coin_shop"}},
        {"setDisableModelsStr", [](MobileAdsLibrary* a) { a->setDisableModelsStr("m1", "m2", "m3", "m4"); }, "setDisableModelsStr",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {"m1", "m2", "m3", "m4"}},
        {"showNativeBanner", [](MobileAdsLibrary* a) { a->showNativeBanner(true); }, "showNative", "(Z)V", {"true"}},
        {"hideNativeBanner", [](MobileAdsLibrary* a) { a->hideNativeBanner(); }, "hideNative", "()V", {}},
        {"onLoadNativeAds", [](MobileAdsLibrary* a) { a->onLoadNativeAds(false); }, "requestNativeAds", "(Z)V", {"false"}},
        {"setVerticalGravity", [](MobileAdsLibrary* a) { a->setVerticalGravity(80); }, "setVerticalGravity", "(I)V", {"80"}},
        {"getNativeBannerHeight", [](MobileAdsLibrary* a) { a->getNativeBannerHeight(); }, "getNativeHeight", "()F", {}},
        {"requestVideoFullAds", [](MobileAdsLibrary* a) { a->requestVideoFullAds(); }, "requestVideoFullAds", "()V", {}},
        {"isVideoFullAdLoaded", [](MobileAdsLibrary* a) { a->isVideoFullAdLoaded(); }, "isVideoFullAdLoaded", "()Z", {}},
        {"showVideoFullAds", [](MobileAdsLibrary* a) { a->showVideoFullAds("vf"); }, "showVideoFullAds", kText, {"vf"}},
        {"requestAppOpenAds", [](MobileAdsLibrary* a) { a->requestAppOpenAds(); }, "requestAppOpenAds", "()V", {}},
        {"doShowAppOpenAds", [](MobileAdsLibrary* a) { a->doShowAppOpenAds(); }, "showAppOpenAdIfAvailable", "()V", {}},
        {"isAppOpenAdAvailable", [](MobileAdsLibrary* a) { a->isAppOpenAdAvailable(4); }, "isAppOpenAdAvailable", "(I)Z", {"4"}},
        {"checkAppOpenAdsAvailable", [](MobileAdsLibrary* a) { a->checkAppOpenAdsAvailable(); }, "checkAppOpenAdsAvailable", "()V", {}},
        {"setIsFirstOpenGame", [](MobileAdsLibrary* a) { a->setIsFirstOpenGame(true); }, "setIsFirstOpenGame", "(Z)V", {"true"}},
        {"setPlacement 1", [](MobileAdsLibrary* a) { a->setPlacement("banner_money", EPlacementBanner); }, "setBannerPlacement", kText, {"banner_money"}},
        {"setPlacement 2", [](MobileAdsLibrary* a) { a->setPlacement("inter_return", EPlacementInterstitial); }, "setFullPlacement", kText, {"inter_return"}},
        {"setPlacement 3", [](MobileAdsLibrary* a) { a->setPlacement("gaindiamond_shoppage", EPlacementRewarded); }, "setRewardedPlacement", kText, {"gaindiamond_shoppage"}},
    };
    expectEachMakesItsJavaCall(table, ads(), kClass);
}

TEST_F(MobileAdsLibraryTest, TestsAndHeightsDefaultWhenTheJavaSideIsMissing) {
    // Nothing is registered on the bridge yet, so the getters must fall back to false and 0
    // instead of failing.
    EXPECT_FALSE(ads()->isFullAdLoaded());
    EXPECT_FALSE(ads()->isRewardedAdLoaded());
    EXPECT_FALSE(ads()->getBannerIsTop());
    EXPECT_EQ(ads()->getBannerHeight(), 0.0f);
    EXPECT_EQ(ads()->getNativeBannerHeight(), 0.0f);

    // Once Java answers, the same getters must pass its value on, which shows that the defaults
    // above are not fixed results. 50.5 has an exact float form, so comparing with EXPECT_EQ is
    // sound.
    NativeBridge::registerStaticMethod(kClass, "isRewardedAdLoaded", "()Z",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(true); });
    NativeBridge::registerStaticMethod(kClass, "getBannerHeight", "()F",
                                       [](const NativeBridge::Args&) { return NativeBridge::Value(50.5f); });
    EXPECT_TRUE(ads()->isRewardedAdLoaded());
    EXPECT_EQ(ads()->getBannerHeight(), 50.5f);
}

TEST_F(MobileAdsLibraryTest, OtherPlacementKindsCallNothing) {
    // The three kinds that lead to a call are covered by the table above. The values 0, 4 and -1
    // lie outside them and must reach no Java method, not even a default one.
    ads()->setPlacement("x", static_cast<EPlacement>(0));
    ads()->setPlacement("x", 4);
    ads()->setPlacement("x", -1);
    EXPECT_TRUE(NativeBridge::getCallLog().empty());
    // The plain number 3 takes the same route as EPlacementRewarded, and the single log entry
    // shows that the three calls before it left nothing behind.
    ads()->setPlacement("ad_reward", 3);
    ASSERT_EQ(NativeBridge::getCallLog().size(), 1u);
    EXPECT_EQ(NativeBridge::getCallLog()[0].methodName, "setRewardedPlacement");
}

TEST_F(MobileAdsLibraryTest, TheAdvertisingIdNeverReachesTheLogAboveDebug) {
    // A recognisable marker, stored first so that each step below that may write to the log runs
    // while the id is set.
    ads()->setIDFAstr("SecretAdvertisingId");
    ads()->setHideBanner(true);
    ads()->mFullAdClosedCallback = [] {};
    Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClickClosed(nullptr, nullptr);
    Java_cn_kavona_toolkit_AdmobLibrary_onBannerShow(nullptr, nullptr);
    advanceFrames(1);
    ads()->showRewardedAd("ad_reward_click");
    EXPECT_EQ(ads()->getIDFAstr(), "SecretAdvertisingId");
    // Proves that log lines are really being captured; with an empty log the loop below would pass
    // without checking a thing.
    ASSERT_TRUE(logContains("banner onFullAdClickClose."));
    for (const auto& line : logLines()) {
        // Debug lines are exempt, so the id may appear there but at no other level.
        if (line.level == engine::log::Level::Debug) continue;
        EXPECT_EQ(line.text.find("SecretAdvertisingId"), std::string::npos) << line.text;
    }
}

TEST_F(MobileAdsLibraryTest, ShowingAnInterstitialClearsTheCloseButtonFlag) {
    // Raised beforehand, since a flag that was false from the start would prove nothing about
    // doShowFullAd.
    ads()->setIsClickCloseFinish(true);
    ads()->doShowFullAd();
    EXPECT_FALSE(ads()->getIsClickCloseFinish());
}

TEST_F(MobileAdsLibraryTest, ClosingAnInterstitialRestoresTheBannerThenRunsTheCallbackOnce) {
    // Marks the banner as hidden for the ad, which is what makes the close handler bring it back.
    ads()->setHideBanner(true);
    int runs = 0;
    std::vector<std::string> callsSeenByCallback;
    ads()->mFullAdClosedCallback = [&] {
        ++runs;
        // Records the calls made before the callback ran. If the banner were restored after the
        // callback, this list would be empty and the check below would fail.
        callsSeenByCallback = methodsCalled();
    };
    // The test calls the native directly with a null environment and class, so this handler has to
    // work without touching either of them.
    Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClosed(nullptr, nullptr);
    EXPECT_EQ(runs, 0) << "a native only queues its effect";
    advanceFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(callsSeenByCallback, std::vector<std::string>{"setBannerVisible"});
    const auto log = NativeBridge::getCallLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].args, std::vector<std::string>{"true"});
    EXPECT_FALSE(ads()->getHideBanner());
    EXPECT_FALSE(ads()->getIsClickCloseFinish());
    EXPECT_TRUE(logContains("banner onFullAdClosed."));
    EXPECT_TRUE(logContains("banner mHideBanner."));
    EXPECT_FALSE(ads()->mFullAdClosedCallback);

    // The first close has cleared both the hide flag and the slot, so a second notice must neither
    // call Java again nor run the callback.
    Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClosed(nullptr, nullptr);
    advanceFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(NativeBridge::getCallLog().size(), 1u) << "the banner is restored only once";
}

TEST_F(MobileAdsLibraryTest, ACloseByTheCloseButtonIsRemembered) {
    int runs = 0;
    ads()->mFullAdClosedCallback = [&] { ++runs; };
    Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClickClosed(nullptr, nullptr);
    advanceFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ads()->getIsClickCloseFinish());
    EXPECT_TRUE(logContains("banner onFullAdClickClose."));
    EXPECT_TRUE(NativeBridge::getCallLog().empty()) << "no banner to restore";

    // Called directly, so it takes effect without a frame. A plain close has to lower the flag
    // again, or the next reader would take it for a close by the button.
    ads()->onFullAdClosed();
    EXPECT_FALSE(ads()->getIsClickCloseFinish());
}

TEST_F(MobileAdsLibraryTest, EachNativeFiresItsSlotOnceAtTheNextFrame) {
    using Native = void (*)(JNIEnv*, jclass);
    struct Case {
        const char* label;
        Native native;
        // A pointer to member, so one loop can fill and test whichever slot belongs to a row.
        std::function<void()> MobileAdsLibrary::*slot;
    } cases[] = {
        {"onInterstitialClosed", Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClosed, &MobileAdsLibrary::mFullAdClosedCallback},
        {"onInterstitialClickClosed", Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClickClosed, &MobileAdsLibrary::mFullAdClosedCallback},
        {"onRewardedAdViewed", Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdViewed, &MobileAdsLibrary::mRewardedViewedCallback},
        {"onRewardedAdCanceled", Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdCanceled, &MobileAdsLibrary::mRewardedCanceledCallback},
        {"onRewardedAdLoadedFinish", Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdLoadedFinish, &MobileAdsLibrary::mRewardedAdLoadedCallback},
        {"onVideoFullAdViewed", Java_cn_kavona_toolkit_AdmobLibrary_onVideoFullAdViewed, &MobileAdsLibrary::mVideoFullViewedCallback},
        {"onVideoFullAdCanceled", Java_cn_kavona_toolkit_AdmobLibrary_onVideoFullAdCanceled, &MobileAdsLibrary::mVideoFullCanceledCallback},
        {"onAppOpenAdsClosed", Java_cn_kavona_toolkit_AdmobLibrary_onAppOpenAdsClosed, &MobileAdsLibrary::mAppOpenClosedCallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts the row from a reset library, so that no slot or flag set for the row before can
        // affect it.
        MobileAdsLibrary::resetForTests();
        int runs = 0;
        int others = 0;
        // Every other slot is filled too: only the native's own may fire.
        for (const auto& other : cases) (ads()->*other.slot) = [&] { ++others; };
        // Has to come after the loop that fills the slots, because that loop also wrote the
        // "others" counter into this one. The order matters as well for the two interstitial rows,
        // which share mFullAdClosedCallback.
        ads()->*c.slot = [&] { ++runs; };
        // Both notices are queued before the frame runs, so they are handled back to back. The
        // first empties the slot and the second must do nothing.
        c.native(nullptr, nullptr);
        c.native(nullptr, nullptr);
        EXPECT_EQ(runs, 0);
        advanceFrames(1);
        EXPECT_EQ(runs, 1) << "a second notice finds the slot empty";
        EXPECT_EQ(others, 0);
        EXPECT_FALSE(ads()->*c.slot);
    }
}

TEST_F(MobileAdsLibraryTest, TheAppOpenResultCarriesItsValues) {
    // With no callback installed the result is dropped; it is not kept for one that is stored
    // later.
    Java_cn_kavona_toolkit_AdmobLibrary_onAppOpenAdsCompleted(nullptr, nullptr, JNI_TRUE, 7);
    advanceFrames(1);
    EXPECT_FALSE(ads()->mAppOpenCompletedCallback) << "an empty slot stays empty";

    bool completed = false;
    int code = 0;
    int runs = 0;
    ads()->mAppOpenCompletedCallback = [&](bool c, int n) {
        completed = c;
        code = n;
        ++runs;
    };
    // Two results wait for the same frame. The callback must see true and 7 from the first; had
    // the second also reached it, the values would be false and 9 and the count 2.
    Java_cn_kavona_toolkit_AdmobLibrary_onAppOpenAdsCompleted(nullptr, nullptr, JNI_TRUE, 7);
    Java_cn_kavona_toolkit_AdmobLibrary_onAppOpenAdsCompleted(nullptr, nullptr, JNI_FALSE, 9);
    advanceFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(code, 7);
}

TEST_F(MobileAdsLibraryTest, ANoticeArrivingDuringAFrameTakesEffectInALaterOne) {
    // A timer stands in for the Java thread calling while the frame runs.
    bool seenInSameFrame = true;
    // The scheduler ties a timer to a target object, and this local one serves that purpose for
    // the length of the test.
    struct Target : engine::Ref {} target;
    engine::Director::getInstance()->getScheduler()->schedule(
        [&](float) {
            Java_cn_kavona_toolkit_AdmobLibrary_onBannerShow(nullptr, nullptr);
            // The variable starts as true and is overwritten only here, so the check below also
            // fails if the timer did not run.
            seenInSameFrame = ads()->getIsBannerShow();
        },
        &target, 0.0f, 0, 0.0f, false, "notice");
    // This frame runs the timer, which queues the notice. The effect must wait for the second
    // frame, so a notice that arrives in the middle of a frame cannot change state under code
    // already running in it.
    advanceFrames(1);
    EXPECT_FALSE(seenInSameFrame);
    EXPECT_FALSE(ads()->getIsBannerShow());
    advanceFrames(1);
    EXPECT_TRUE(ads()->getIsBannerShow());
}

TEST_F(MobileAdsLibraryTest, ACallbackStoredIntoItsOwnSlotWhileRunningIsDiscarded) {
    int first = 0;
    int second = 0;
    ads()->mFullAdClosedCallback = [&] {
        ++first;
        // The slot is emptied after its callback has run, so what is stored here is lost. Code
        // that wants to react to the next close must store its callback once this one has
        // returned.
        ads()->mFullAdClosedCallback = [&] { ++second; };
    };
    ads()->onFullAdClosed();
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(ads()->mFullAdClosedCallback);
    ads()->onFullAdClosed();
    EXPECT_EQ(second, 0);
}

TEST_F(MobileAdsLibraryTest, CleaningDropsTheRewardedAndInterstitialSlotsWithoutRunningThem) {
    int runs = 0;
    // One lambda is copied into six slots and the copies share the counter, so a single check
    // covers them all.
    auto count = [&] { ++runs; };
    ads()->mFullAdClosedCallback = count;
    ads()->mRewardedViewedCallback = count;
    ads()->mRewardedCanceledCallback = count;
    ads()->mRewardedAdLoadedCallback = count;
    ads()->mVideoFullViewedCallback = count;
    ads()->mAppOpenClosedCallback = count;
    // Drops the interstitial slot and the three rewarded ones. The video and app-open slots must
    // survive, because whoever filled them is still waiting for its own notice.
    ads()->cleanRewardedCallbacks();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(ads()->mFullAdClosedCallback);
    EXPECT_FALSE(ads()->mRewardedViewedCallback);
    EXPECT_FALSE(ads()->mRewardedCanceledCallback);
    EXPECT_FALSE(ads()->mRewardedAdLoadedCallback);
    EXPECT_TRUE(ads()->mVideoFullViewedCallback);
    EXPECT_TRUE(ads()->mAppOpenClosedCallback);
}

TEST_F(MobileAdsLibraryTest, NoticesFromOtherThreadsRunOnTheMainThreadInArrivalOrder) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    bool allOnMain = true;
    auto record = [&](const char* name) {
        // The name is captured by value because the parameter is gone once record returns; the
        // rest refers to locals of the test, which outlive the callbacks.
        return [&, name] {
            order.push_back(name);
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        };
    };
    ads()->mRewardedAdLoadedCallback = record("loaded");
    ads()->mRewardedViewedCallback = record("viewed");
    ads()->mRewardedCanceledCallback = record("canceled");
    // Stands in for the Java side. The thread only queues notices and does not touch the slots,
    // which belong to the main thread.
    std::thread java([] {
        Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdLoadedFinish(nullptr, nullptr);
        Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdViewed(nullptr, nullptr);
        Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdCanceled(nullptr, nullptr);
    });
    // Joining first makes sure the three notices are queued before the check, and the empty list
    // then shows that no callback ran on the other thread.
    java.join();
    EXPECT_TRUE(order.empty());
    advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"loaded", "viewed", "canceled"}));
    EXPECT_TRUE(allOnMain);
}

TEST_F(MobileAdsLibraryTest, TwoThreadsRacingLoseNoNotice) {
    int viewed = 0;
    int canceled = 0;
    ads()->mRewardedViewedCallback = [&] { ++viewed; };
    ads()->mRewardedCanceledCallback = [&] { ++canceled; };
    std::thread a([] {
        // The many banner notices keep both threads writing to the queue at once, so a notice lost
        // to the race would leave viewed or canceled at 0.
        for (int i = 0; i < 200; ++i) Java_cn_kavona_toolkit_AdmobLibrary_onBannerShow(nullptr, nullptr);
        Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdViewed(nullptr, nullptr);
    });
    std::thread b([] {
        for (int i = 0; i < 200; ++i) Java_cn_kavona_toolkit_AdmobLibrary_onBannerShow(nullptr, nullptr);
        Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdCanceled(nullptr, nullptr);
    });
    a.join();
    b.join();
    // A single frame must drain the whole queue, here 402 notices: 200 banner notices and one
    // rewarded notice from each thread.
    advanceFrames(1);
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(canceled, 1);
    EXPECT_TRUE(ads()->getIsBannerShow());
}

}  // namespace
