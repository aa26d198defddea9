// The rewarded-video protocol end to end: a screen requests a video through the game state and
// polls the result code every 0.5 s; the ad network's notices arrive on their own threads.
// Whatever their order, the screen sees exactly one result and pays at most once.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AdFlowWorld.h"
#include "bridge/ProgressTouchDialog.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "kit/MultiLanguageManager.h"

using engine::testing::seedStore;

namespace {

// Names and values are parallel lists split at the semicolon: here type is gaindiamond and
// placement is shoppage.
const char* const kNames = "type;placement";
// Paid by the test's own screen, not by the game state, so a result delivered twice shows as 100
// instead of 50.
const int kReward = 50;

// Plays the requesting screen on top of the ad flow world: it polls the code, pays the reward and
// records each result it sees in outcomes.
class RewardedVideoTest : public AdFlowWorld {
protected:
    void SetUp() override {
        AdFlowWorld::SetUp();
        MultiLanguageManager::resetForTests();
        MultiLanguageManagerLabel::getInstance()->init("data/language.json");
        // The screen must hang in the running scene, or its scheduled check would not tick.
        screen = engine::Node::create();
        scene->addChild(screen);
    }

    void TearDown() override {
        MultiLanguageManager::resetForTests();
        AdFlowWorld::TearDown();
    }

    // The requesting screen: overlay, request, then a check every 0.5 s until 3 or 4.
    void requestVideo(const std::string& values = "gaindiamond;shoppage") {
        gd()->addVideoMc();
        gd()->showVideo("ad_reward_click", kNames, values);
        // The key is what checkVideo and the case loop use to stop the polling.
        screen->schedule([this](float) { checkVideo(); }, 0.5f, "videoCheck");
    }

    // Code 3 pays and 4 does not; any other value, such as the pending -1, leaves the poll
    // running. The code is copied first because removeVideoMc sets it back to -1, and the payment
    // below still depends on it.
    void checkVideo() {
        const int code = gd()->getVideoCallbackNum();
        if (code != 3 && code != 4) return;
        outcomes.push_back(code);
        gd()->removeVideoMc();
        screen->unschedule("videoCheck");
        if (code == 3) seedStore([&] { gd()->setCurMoney(gd()->getCurMoney() + kReward); });
    }

    int showVideoCount() const { return engine::UserDefault::getInstance()->getIntegerForKey("mShowVideo", 0); }

    // What the paid videos reported beyond their events: the count as a user property and the
    // attribution milestones with their tokens.
    std::vector<std::vector<std::string>> paidVideoReports() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : bridgeLog()) {
            const bool count = call.methodName == "trackEventThinking_User" && !call.args.empty() &&
                               call.args[0] == "ad_reward_count";
            if (count || call.methodName == "trackEventAdjust") out.push_back(call.args);
        }
        return out;
    }

    // Expected reports for the count-th paid video. Count 2 gives only the ad_reward_count row;
    // count 3 adds the milestone row ending in _3 with its token.
    static std::vector<std::vector<std::string>> reportsOfPaidVideo(int count) {
        const std::map<int, std::string> tokens = {{1, "fn0b9n"}, {3, "ep9a0m"}, {5, "dq8z1l"}};
        std::vector<std::vector<std::string>> out = {{"ad_reward_count", std::to_string(count), "int"}};
        auto token = tokens.find(count);
        if (token != tokens.end()) out.push_back({"KRBC_ad_video_rewarded_" + std::to_string(count), token->second});
        return out;
    }

    engine::Node* screen = nullptr;
    std::vector<int> outcomes;
};

// A notice of the ad network at a moment after the request.
struct Notice {
    // Seconds since the request, not since the previous notice.
    float at;
    void (*native)(JNIEnv*, jclass);
    // True sends the notice through fromJavaThread; false calls it directly on the test's own
    // thread.
    bool fromOtherThread;
};

struct VideoCase {
    const char* label;
    std::vector<bool> loadedAnswers;  // the first answers of the loaded test
    float loadsAt;                    // the ad becomes loaded then; < 0 never (after the answers)
    std::vector<Notice> notices;
    std::vector<int> outcomes;        // what the polling screen sees
    std::vector<std::string> events;  // of trackEvent3, in order
    bool alert;
};

// The cases share one game state, so money and the paid count carry over from one to the next.
TEST_F(RewardedVideoTest, EveryOrderOfNoticesGivesOneResultAndPaysAtMostOnce) {
    auto viewed = Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdViewed;
    auto canceled = Java_cn_kavona_toolkit_AdmobLibrary_onRewardedAdCanceled;
    const std::vector<std::string> given = {"ad_reward_click", "ad_reward_show_success", "ad_reward_given"};
    const std::vector<std::string> closed = {"ad_reward_click", "ad_reward_show_success", "ad_reward_close"};
    const VideoCase cases[] = {
        {"reward then close", {true}, 0.0f, {{2.0f, viewed, true}, {2.0f, canceled, true}}, {3}, given, false},
        {"close then reward", {true}, 0.0f, {{2.0f, canceled, true}, {2.0f, viewed, true}}, {4}, closed, false},
        {"reward on the main thread, close frames later", {true}, 0.0f,
         {{2.0f, viewed, false}, {3.0f, canceled, true}}, {3}, given, false},
        {"close alone", {true}, 0.0f, {{2.0f, canceled, true}}, {4}, closed, false},
        {"the reward notice twice", {true}, 0.0f,
         {{2.0f, viewed, true}, {2.0f, viewed, true}, {4.0f, viewed, true}}, {3}, given, false},
        {"not loaded within the wait", {}, -1.0f, {}, {4}, {"ad_reward_click"}, true},
        {"a reward notice after the wait timed out", {}, -1.0f, {{6.0f, viewed, true}}, {4}, {"ad_reward_click"}, true},
        {"loaded 1.3 s after the request, then rewarded", {false}, 1.3f, {{3.0f, viewed, true}}, {3}, given, false},
        {"loaded, then gone at the second look", {true, false}, -1.0f, {}, {4}, {"ad_reward_click"}, false},
        {"the ad network never reports", {true}, 0.0f, {}, {}, {"ad_reward_click", "ad_reward_show_success"}, false},
    };
    // Running total over the cases, as the stored count is not reset. The cases with outcome 3
    // take it to 4 and the late reward of the last case to 5, so the milestones at 1, 3 and 5 are
    // all passed; reordering the table changes which case meets them.
    int paidVideos = 0;
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.label);
        engine::NativeBridge::clearCallLog();
        outcomes.clear();
        // A poll left over from an earlier case would otherwise record a result in this one.
        screen->unschedule("videoCheck");
        rewardedLoadedAnswers = c.loadedAnswers;
        rewardedLoaded = c.loadsAt == 0.0f;
        const int moneyBefore = gd()->getCurMoney();

        requestVideo();
        std::vector<Notice> timeline = c.notices;
        // Stability matters: the first two cases hold the same two notices at 2.0 s and differ
        // only in their listed order.
        std::stable_sort(timeline.begin(), timeline.end(),
                         [](const Notice& a, const Notice& b) { return a.at < b.at; });
        float now = 0.0f;
        bool loadPending = c.loadsAt > 0.0f;
        for (const Notice& notice : timeline) {
            // Slots the loading of the ad into the timeline, before a notice at the same moment.
            // With loading at 1.3 s and a notice at 3.0 s, time moves 1.3 s, the ad becomes
            // loaded, then time moves 1.7 s.
            if (loadPending && c.loadsAt <= notice.at) {
                advanceSeconds(c.loadsAt - now);
                now = c.loadsAt;
                rewardedLoaded = true;
                loadPending = false;
            }
            advanceSeconds(notice.at - now);
            now = notice.at;
            if (notice.fromOtherThread) {
                fromJavaThread(notice.native);
            } else {
                notice.native(nullptr, nullptr);
            }
        }
        // Covers an ad that loads after the last notice, or with no notice at all, which the loop
        // above does not reach.
        if (loadPending) {
            advanceSeconds(c.loadsAt - now);
            now = c.loadsAt;
            rewardedLoaded = true;
        }
        // Every case ends at 12 s, past both the 5 s wait for an ad and the 10 s life of the
        // overlay.
        advanceSeconds(12.0f - now);

        EXPECT_EQ(outcomes, c.outcomes);
        const bool paid = c.outcomes == std::vector<int>{3};
        paidVideos += paid;
        EXPECT_EQ(gd()->getCurMoney(), moneyBefore + (paid ? kReward : 0));
        EXPECT_EQ(showVideoCount(), paidVideos);
        // The log was cleared at the start of the case, so only this video's reports may appear.
        EXPECT_EQ(paidVideoReports(),
                  paid ? reportsOfPaidVideo(paidVideos) : std::vector<std::vector<std::string>>{});
        EXPECT_EQ(events("trackEvent3"), c.events);
        EXPECT_EQ(events("trackEventThinking_String"), c.events);
        for (const auto& args : calls("trackEvent3")) {
            // args[0] is compared with itself: event names were checked above, and this checks
            // that each event carries the request's names and values.
            EXPECT_EQ(args, (std::vector<std::string>{args[0], kNames, "gaindiamond;shoppage"}));
        }
        EXPECT_EQ(calls("alert"), c.alert ? std::vector<std::vector<std::string>>{{"No video available, try later"}}
                                          : std::vector<std::vector<std::string>>{});
        EXPECT_EQ(findNode(VideoAdsHandler::kSpinnerName), nullptr);
        // The Christmas event is off: no ad task is counted.
        EXPECT_EQ(gd()->getTaskAdNum(), 0);
        // Without a result the callbacks are still needed, since the late notice below has to
        // reach them.
        if (!c.outcomes.empty()) {
            EXPECT_EQ(gd()->getVideoCallbackNum(), -1) << "the screen's removeVideoMc resets the code";
            EXPECT_FALSE(MobileAdsLibrary::getInstance()->mRewardedViewedCallback);
            EXPECT_FALSE(MobileAdsLibrary::getInstance()->mRewardedCanceledCallback);
        }
        // Later notices: after a result they change nothing; while the code is still pending
        // the first of them is the result, paid once.
        fromJavaThread(viewed);
        fromJavaThread(canceled);
        // One second spans two polls, enough for the screen to pick up a late result.
        advanceSeconds(1.0f);
        // The overlay has timed out by now but the poll still runs, so the late reward counts and
        // the cancel after it is ignored.
        if (c.outcomes.empty()) {
            EXPECT_EQ(outcomes, std::vector<int>{3});
            EXPECT_EQ(gd()->getCurMoney(), moneyBefore + kReward);
            ++paidVideos;
            EXPECT_EQ(paidVideoReports(), reportsOfPaidVideo(paidVideos));
        } else {
            EXPECT_EQ(outcomes, c.outcomes);
            EXPECT_EQ(gd()->getCurMoney(), moneyBefore + (paid ? kReward : 0));
        }
        EXPECT_EQ(showVideoCount(), paidVideos);
    }
}

// No time is advanced here: with a loaded ad, everything from click to show happens inside
// showVideo.
TEST_F(RewardedVideoTest, ALoadedAdIsShownAtOnceWithThePlacementOfTheRequest) {
    rewardedLoaded = true;
    ASSERT_FALSE(gd()->videoPlayedMark);
    gd()->showVideo("ad_reward_click", "type;placement", "changename;user");
    EXPECT_EQ(events("trackEvent3"), (std::vector<std::string>{"ad_reward_click", "ad_reward_show_success"}));
    EXPECT_EQ(findNode(VideoAdsHandler::kSpinnerName), nullptr);
    // The placement is the request's values joined by an underscore: changename;user becomes
    // changename_user.
    EXPECT_EQ(calls("setRewardedPlacement"), (std::vector<std::vector<std::string>>{{"changename_user"}}));
    EXPECT_EQ(calls("showRewardedAd"), (std::vector<std::vector<std::string>>{{"ad_reward_click"}}));
    EXPECT_TRUE(calls("requestRewardedAds").empty());
    // Showing the ad is not yet a result; the code stays pending until a notice arrives.
    EXPECT_EQ(gd()->getVideoCallbackNum(), -1);
    EXPECT_TRUE(gd()->videoPlayedMark);
}

TEST_F(RewardedVideoTest, TheSpinnerBlocksTapsTurnsAndGoesAtThePollAfterTheAdLoads) {
    addScreenButton();
    gd()->showVideo("ad_reward_click", kNames, "unlockhero;shop");
    auto* spinner = dynamic_cast<ProgressTouchDialog*>(findNode(VideoAdsHandler::kSpinnerName));
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getLocalZOrder(), VideoAdsHandler::kSpinnerZOrder);
    EXPECT_EQ(spinner->getTimeoutSeconds(), 5);
    EXPECT_EQ(calls("requestRewardedAds").size(), 1u);
    tapScreen();
    EXPECT_EQ(screenTaps, 0);

    // Subtracting the tap's two frames puts the clock at 1.05 s, which the exact rotation and the
    // poll times below rely on.
    advanceSeconds(1.05f - 2 * kFrame);  // the tap took two frames
    EXPECT_FLOAT_EQ(spinner->getSpinner()->getRotation(), 200.0f);
    advanceSeconds(0.3f);  // 1.35 s: the ad has loaded, the poll at 1.2 s did not see it
    rewardedLoaded = true;
    EXPECT_NE(findNode(VideoAdsHandler::kSpinnerName), nullptr);
    // Now at 1.45 s, so the poll after the one at 1.2 s has run and found the ad.
    advanceSeconds(0.1f);
    EXPECT_EQ(findNode(VideoAdsHandler::kSpinnerName), nullptr);
    EXPECT_EQ(calls("showRewardedAd").size(), 1u);
    EXPECT_FALSE(MobileAdsLibrary::getInstance()->mRewardedAdLoadedCallback);
    tapScreen();
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(RewardedVideoTest, TheWaitEndsAtItsFirstTickAfterFiveSeconds) {
    gd()->showVideo("ad_reward_click", kNames, "revive;gamepage");
    // The 5 s limit takes effect on a tick, not at the exact moment: still waiting at 5.05 s, over
    // by 5.15 s.
    advanceSeconds(5.05f);
    EXPECT_EQ(gd()->getVideoCallbackNum(), -1);
    EXPECT_NE(findNode(VideoAdsHandler::kSpinnerName), nullptr);
    advanceSeconds(0.1f);
    EXPECT_EQ(gd()->getVideoCallbackNum(), 4);
    EXPECT_EQ(findNode(VideoAdsHandler::kSpinnerName), nullptr);
    // An ad that loads after the time-out is not shown.
    rewardedLoaded = true;
    advanceSeconds(2.0f);
    EXPECT_TRUE(calls("showRewardedAd").empty());
    EXPECT_EQ(gd()->getVideoCallbackNum(), 4);
}

TEST_F(RewardedVideoTest, TheWaitingOverlayShowsOnceAndGoesAfterTenSeconds) {
    // The return value tells whether an overlay was added; while one is up, a second request is
    // refused.
    EXPECT_TRUE(gd()->addVideoMc());
    EXPECT_FALSE(gd()->addVideoMc());
    int overlays = 0;
    for (engine::Node* child : scene->getChildren()) overlays += child->getName() == "mVideoMcSp";
    EXPECT_EQ(overlays, 1);
    engine::Node* overlay = findNode("mVideoMcSp");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 999);
    // Fully transparent, yet it still takes the taps, as checked below.
    EXPECT_EQ(overlay->getOpacity(), 0);

    addScreenButton();
    tapScreen();
    EXPECT_EQ(screenTaps, 0) << "the overlay swallows taps";

    // Plants a result before the overlay times out, to tell the timed removal, which keeps it,
    // from removeVideoMc, which resets it to -1.
    gd()->setVideoCallbackNum(3, true);
    advanceSeconds(10.1f);
    EXPECT_EQ(findNode("mVideoMcSp"), nullptr);
    EXPECT_EQ(gd()->getVideoCallbackNum(), 3) << "the timed removal keeps the result for the screen";
    EXPECT_TRUE(gd()->addVideoMc());

    gd()->removeVideoMc();
    EXPECT_EQ(findNode("mVideoMcSp"), nullptr);
    EXPECT_EQ(gd()->getVideoCallbackNum(), -1);
    EXPECT_TRUE(gd()->addVideoMc());
}

TEST_F(RewardedVideoTest, ASceneChangeWhileTheOverlayIsUpLeavesTheGateOpen) {
    EXPECT_TRUE(gd()->addVideoMc());
    gd()->showVideo("ad_reward_click", kNames, "gaindiamond;shoppage");
    advanceSeconds(2.0f);
    // Replaces the scene without calling removeVideoMc, so the gate has to open although nobody
    // closed the overlay.
    scene = runScene(engine::Scene::create());
    EXPECT_EQ(findNode("mVideoMcSp"), nullptr);
    EXPECT_TRUE(gd()->addVideoMc()) << "the new scene can ask for a video at once";
    EXPECT_FALSE(gd()->addVideoMc());
    // Once the new overlay's time is up, the gate is open again: nothing of the old scene's is left
    // to shut it.
    advanceSeconds(10.1f);
    EXPECT_TRUE(gd()->addVideoMc());
}

}  // namespace
