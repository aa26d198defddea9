// The interstitial flow: the blocking layer, the close notice and the time-out each end it
// with the continuation run exactly once, and the game state's pacing decides when it starts.
#include <functional>
#include <string>
#include <vector>

#include "AdFlowWorld.h"
#include "bridge/AdmobLibraryNatives.h"
#include "engine/UserDefault.h"

namespace {

// Shared helpers for the flow tests. A continuation made here writes through the fixture and a
// caller's counter, so a test has to let its flow finish before that counter goes out of scope.
class InterstitialFlowTest : public AdFlowWorld {
protected:
    // A continuation that counts its runs and notes whether the layer had gone by then.
    std::function<void()> counting(int& runs) {
        return [this, &runs] {
            ++runs;
            // The flag is set and not cleared again, so a layer seen in one pass of a loop still
            // fails the check in a later pass.
            if (findNode(FullAdsHandler::kBanLayerName)) layerUpDuringContinuation = true;
        };
    }

    // Starts the plain flow. The first false is the skip argument that the test below varies, so
    // whether an ad appears depends on fullLoaded and on there being a scene.
    void show(std::function<void()> after) {
        FullAdsHandler::getInstance()->showFull(std::move(after), false, false, "inter_finish");
    }

    int showFullCount() const { return engine::UserDefault::getInstance()->getIntegerForKey("mShowFull", 0); }

    bool layerUpDuringContinuation = false;
};

TEST_F(InterstitialFlowTest, WithoutALoadedAdTheContinuationRunsBeforeShowFullReturns) {
    // The two passes reach the same end for different reasons. With skip false no ad is loaded;
    // with skip true an ad is loaded, so the skip alone must hold it back.
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip with an ad loaded" : "no ad loaded");
        fullLoaded = skip;
        // The event checks compare whole lists, so entries left from the first pass would make the
        // second one see two events instead of one.
        engine::NativeBridge::clearCallLog();
        int runs = 0;
        FullAdsHandler::getInstance()->showFull(counting(runs), skip, false, "inter_return");
        // No frame has been advanced since the call, so the continuation can only have run inside
        // showFull.
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(layerUpDuringContinuation);
        EXPECT_EQ(findNode(FullAdsHandler::kBanLayerName), nullptr);
        EXPECT_EQ(events("trackEvent"), std::vector<std::string>{"ad_inter_shouldshow"});
        EXPECT_EQ(events("trackEventThinking"), std::vector<std::string>{"ad_inter_shouldshow"});
        EXPECT_TRUE(calls("doShowFullAd").empty());
        EXPECT_FALSE(FullAdsHandler::getInstance()->getFullCancelCallback());
        // Six seconds is longer than the layer's 5 s time-out, so a timer left behind would show
        // up as a second run.
        advanceSeconds(6.0f);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(InterstitialFlowTest, AClosedAdEndsTheFlowOnceAfterItsDelayAndCountsTheShow) {
    struct Close {
        const char* label;
        void (*native)(JNIEnv*, jclass);
    };
    const Close closes[] = {
        {"plain close", Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClosed},
        {"close button", Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClickClosed},
    };
    addScreenButton();
    fullLoaded = true;
    // Lives outside the loop because the stored show count carries over: 1 after the plain close,
    // 2 after the close button.
    int expectedCount = 0;
    for (const Close& close : closes) {
        SCOPED_TRACE(close.label);
        engine::NativeBridge::clearCallLog();
        int runs = 0;
        show(counting(runs));
        engine::Node* layer = findNode(FullAdsHandler::kBanLayerName);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLocalZOrder(), FullAdsHandler::kBanLayerZOrder);
        EXPECT_EQ(calls("doShowFullAd").size(), 1u);
        EXPECT_TRUE(FullAdsHandler::getInstance()->getFullCancelCallback());

        // Taken afresh in each pass, since the tap that gets through at the end of the first pass
        // has already raised the total.
        const int tapsBefore = screenTaps;
        tapScreen();
        EXPECT_EQ(screenTaps, tapsBefore) << "a tap got past the blocking layer";

        fromJavaThread(close.native);
        // The first step stops short of the 0.2 s delay and the second takes the total to about
        // 0.3 s, so the pair pins the end between the two.
        advanceSeconds(0.1f);
        EXPECT_EQ(runs, 0) << "the flow ends 0.2 s after the close notice";
        advanceSeconds(0.2f);
        ASSERT_EQ(runs, 1);
        ++expectedCount;
        EXPECT_FALSE(layerUpDuringContinuation);
        EXPECT_EQ(findNode(FullAdsHandler::kBanLayerName), nullptr);
        EXPECT_EQ(events("trackEvent"), (std::vector<std::string>{"ad_inter_shouldshow", "ad_inter_show_success"}));
        EXPECT_EQ(events("trackEventThinking"), (std::vector<std::string>{"ad_inter_shouldshow", "ad_inter_show_success"}));
        EXPECT_EQ(showFullCount(), expectedCount);
        // Looks at the last call, which carries the running total as text: "1" in the first pass
        // and "2" in the second.
        EXPECT_EQ(calls("trackEventThinking_User").back(),
                  (std::vector<std::string>{"ad_inter_count", std::to_string(expectedCount), "int"}));
        // Attribution milestones at the 1st, 3rd, 5th ... show only.
        EXPECT_EQ(events("trackEventAdjust"),
                  expectedCount == 1 ? std::vector<std::string>{"KRBC_ad_inter_show_success_1"}
                                     : std::vector<std::string>{});

        tapScreen();
        EXPECT_EQ(screenTaps, tapsBefore + 1);

        // A repeated notice, and the layer's time-out had it still been there, change nothing.
        fromJavaThread(close.native);
        advanceSeconds(6.0f);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(showFullCount(), expectedCount);
    }
}

TEST_F(InterstitialFlowTest, WithoutACloseNoticeTheLayerTimesOutOnce) {
    addScreenButton();
    fullLoaded = true;
    int runs = 0;
    show(counting(runs));
    // The time-out is noticed on a 0.1 s tick. 5.05 s lies between the ticks at 5.0 and 5.1, so
    // the layer must still be up; the next step reaches 5.15 and passes the one that ends it.
    advanceSeconds(5.05f);
    EXPECT_EQ(runs, 0);
    ASSERT_NE(findNode(FullAdsHandler::kBanLayerName), nullptr);
    advanceSeconds(0.1f);
    EXPECT_EQ(runs, 1) << "the first 0.1 s tick after the 5 s have run out";
    EXPECT_FALSE(layerUpDuringContinuation);
    EXPECT_EQ(findNode(FullAdsHandler::kBanLayerName), nullptr);
    // A time-out sends no success event and leaves the stored count alone; those belong to a close
    // notice that completes its delay.
    EXPECT_EQ(events("trackEvent"), std::vector<std::string>{"ad_inter_shouldshow"});
    EXPECT_EQ(showFullCount(), 0);
    // The time-out has to empty this slot, or the late close notice below would find the ended
    // flow's callback and run it.
    EXPECT_FALSE(MobileAdsLibrary::getInstance()->mFullAdClosedCallback);

    tapScreen();
    EXPECT_EQ(screenTaps, 1);

    fromJavaThread(Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClosed);
    advanceSeconds(1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(showFullCount(), 0);
}

TEST_F(InterstitialFlowTest, ATimeOutWithinTheCloseDelayEndsTheFlowWithoutCountingIt) {
    fullLoaded = true;
    int runs = 0;
    show(counting(runs));
    // A close at 4.95 s would finish at about 5.15 s, after its 0.2 s delay, but the time-out tick
    // at 5.1 s comes first and ends the flow uncounted.
    advanceSeconds(4.95f);
    fromJavaThread(Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClosed);
    advanceSeconds(1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(events("trackEvent"), std::vector<std::string>{"ad_inter_shouldshow"});
    EXPECT_EQ(showFullCount(), 0);
}

TEST_F(InterstitialFlowTest, AContinuationThatStartsAnotherFlowIsNotWiped) {
    for (bool byTimeOut : {false, true}) {
        SCOPED_TRACE(byTimeOut ? "first flow timed out" : "first flow closed");
        fullLoaded = true;
        int first = 0;
        int second = 0;
        show([&] {
            ++first;
            // The second flow starts while the first is still ending. The first must have finished
            // its own clean-up before it calls the continuation, or it would remove the layer and
            // callbacks installed here.
            show(counting(second));
        });
        if (!byTimeOut) fromJavaThread(Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClosed);
        // Both waits reach just past the first flow's end, at 5.1 s or 0.2 s, and leave the second
        // flow far from its own time-out.
        advanceSeconds(byTimeOut ? 5.3f : 0.3f);
        ASSERT_EQ(first, 1);
        EXPECT_EQ(second, 0);
        EXPECT_NE(findNode(FullAdsHandler::kBanLayerName), nullptr) << "the second flow lost its layer";
        EXPECT_TRUE(FullAdsHandler::getInstance()->getFullCancelCallback());
        EXPECT_TRUE(MobileAdsLibrary::getInstance()->mFullAdClosedCallback);

        fromJavaThread(Java_cn_kavona_toolkit_AdmobLibrary_onInterstitialClosed);
        advanceSeconds(0.3f);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(findNode(FullAdsHandler::kBanLayerName), nullptr);
        advanceSeconds(6.0f);
        EXPECT_EQ(second, 1);
    }
}

class InterstitialRequestTest : public InterstitialFlowTest {};

TEST_F(InterstitialRequestTest, TheGameStateRunsTheContinuationAtOnceAndShowsNoAd) {
    GameData* data = gd();
    for (int kind : {0, 1}) {
        int runs = 0;
        advanceSeconds(20.0f);
        // Remembers the log's length so that an equal length afterwards proves the request made no
        // Java call at all, not even a tracking event.
        const size_t bridgeCalls = engine::NativeBridge::getCallLog().size();
        data->showInterstitialAd(counting(runs), kind, "inter_finish");
        EXPECT_EQ(runs, 1) << "kind " << kind;
        EXPECT_EQ(engine::NativeBridge::getCallLog().size(), bridgeCalls);
        EXPECT_EQ(runningScene()->getChildByName(FullAdsHandler::kBanLayerName), nullptr);
        advanceSeconds(6.0f);
        EXPECT_EQ(runs, 1);
    }
    // An empty continuation is allowed; the test passes if the call simply returns.
    gd()->showInterstitialAd(nullptr, 0, "inter_return");
}

class AdsWithoutASceneTest : public AdFlowWorld {
protected:
    // Leaves the director without a running scene, so the blocking layer has nothing to be
    // attached to.
    bool startWithScene() const override { return false; }
};

TEST_F(AdsWithoutASceneTest, FlowsThatCannotBlockTheScreenEndAtOnce) {
    fullLoaded = true;
    rewardedLoaded = false;
    int runs = 0;
    FullAdsHandler::getInstance()->showFull([&runs] { ++runs; }, false, false, "inter_finish");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(calls("doShowFullAd").empty()) << "no ad without a layer whose time-out can end it";
    EXPECT_FALSE(FullAdsHandler::getInstance()->getFullCancelCallback());

    // The rewarded flow has no ad loaded and no scene either, so its result must be there as soon
    // as the call returns and stay unchanged after the wait.
    gd()->showVideo("ad_reward_click", "type;placement", "revive;gamepage");
    EXPECT_EQ(gd()->getVideoCallbackNum(), 4);
    EXPECT_FALSE(gd()->addVideoMc());
    advanceSeconds(6.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gd()->getVideoCallbackNum(), 4);
}

}  // namespace
