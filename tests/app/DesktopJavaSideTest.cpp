#include "app/DesktopJavaSide.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "bridge/FirebaseAnalyticsService.h"
#include "bridge/FunctionLibrary.h"
#include "bridge/MobileAdsLibrary.h"
#include "engine/NativeBridge.h"
#include "engine/testing/World.h"

namespace {

class DesktopJavaSideTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        FunctionLibrary::resetForTests();
        MobileAdsLibrary::resetForTests();
    }
    std::vector<std::string> analyticsLines() const {
        // A file that does not exist yields no lines, so a missing log shows up as a failed
        // comparison and not as an error here.
        std::ifstream in(writableRoot() + "analytics.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(DesktopJavaSideTest, AnswersVersionAndAStableDeviceId) {
    installDesktopJavaSide(writableRoot());
    FunctionLibrary* lib = FunctionLibrary::getInstance();
    EXPECT_EQ(lib->getVersionName(), "1.0.0");
    EXPECT_EQ(lib->getReleaseVersion(), "1.0.0");
    const std::string id = lib->getThinkingDeviceId();
    // The id must be exactly 32 characters, all of them lowercase hexadecimal digits.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);

    // A later run on the same folder is the same device.
    engine::NativeBridge::resetForTests();
    // The last character, the path separator, is cut off this time: the folder must give the same
    // id with or without it.
    installDesktopJavaSide(writableRoot().substr(0, writableRoot().size() - 1));
    EXPECT_EQ(lib->getThinkingDeviceId(), id);
    EXPECT_TRUE(lib->isNetworkConnected());

    for (const auto& line : logLines()) {
        EXPECT_EQ(line.text.find(id), std::string::npos) << "the device id is never logged";
    }
}

TEST_F(DesktopJavaSideTest, NoAdIsEverLoaded) {
    installDesktopJavaSide(writableRoot());
    MobileAdsLibrary* ads = MobileAdsLibrary::getInstance();
    ads->requestFullAds();
    ads->requestRewardedAds();
    ads->setPlacement("inter_return", EPlacementInterstitial);
    ads->setBannerVisible(true);
    EXPECT_FALSE(ads->isFullAdLoaded());
    EXPECT_FALSE(ads->isRewardedAdLoaded());
    // The two false answers above would also result from bridge methods that do not exist, so the
    // call log has to show that each call found its method.
    for (const auto& call : engine::NativeBridge::getCallLog()) {
        EXPECT_TRUE(call.found) << call.methodName << " answers on the desktop";
    }
}

TEST_F(DesktopJavaSideTest, AnalyticsCallsAreAppendedAsLines) {
    installDesktopJavaSide(writableRoot());
    FirebaseAnalyticsService* analytics = FirebaseAnalyticsService::getInstance();
    analytics->trackEvent("rookie_entertutorial");
    analytics->trackEvent3("enter_ingame", "song_name;mode", "Tide;freeplay");
    analytics->trackEventThinking_User("songs_count", "3", "int");
    analytics->trackLevelUp(4);
    // A tab separates the method name from its arguments, so the semicolons inside an argument
    // stay as they are, and the level number is written as text.
    EXPECT_EQ(analyticsLines(), (std::vector<std::string>{
                                    "trackEvent\trookie_entertutorial",
                                    "trackEvent3\tenter_ingame\tsong_name;mode\tTide;freeplay",
                                    "trackEventThinking_User\tsongs_count\t3\tint",
                                    "trackLevelUp\t4",
                                }));
    // Appended, never rewritten.
    installDesktopJavaSide(writableRoot());
    analytics->trackEventThinking("rookie_skiptutorial");
    // Four lines from before the second install plus the new one make five; a truncated file would
    // hold just one.
    EXPECT_EQ(analyticsLines().size(), 5u);
}

}  // namespace
