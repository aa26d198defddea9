#pragma once
// The statistics world with a loopback leaderboard server: the settings name the server and
// the request key, the platform gives the player's device id, and "onRankNotified" posts are
// counted. Replies need real time, so waiting runs frames of no length with short pauses.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/Director.h"
#include "engine/NativeBridge.h"
#include "engine/NotificationCenter.h"
#include "kit/AppSettings.h"
#include "servers/RankTestServer.h"
#include "stats/StatsWorld.h"

class RankWorld : public StatsWorld {
protected:
    // Nine lowercase letters and six digits, as the server expects.
    static constexpr const char* kKey = "rhythmkey123456";
    static constexpr const char* kPlayerId = "device-7";

    void SetUp() override {
        StatsWorld::SetUp();
        ASSERT_TRUE(server.start());
        server.setKey(kKey);
        AppSettings::getInstance()->rankServer = server.address();
        AppSettings::getInstance()->rankRequestKey = kKey;
        setDeviceId(kPlayerId);
        listenForRankNotified();
    }

    void TearDown() override {
        AppSettings::resetForTests();
        StatsWorld::TearDown();
    }

    // What the platform answers when asked for the analytics device id.
    static void setDeviceId(const std::string& id) {
        engine::NativeBridge::registerStaticMethod(
            "cn/kavona/toolkit/FunctionLibrary", "getThinkingDeviceId", "()Ljava/lang/String;",
            [id](const engine::NativeBridge::Args&) { return engine::NativeBridge::Value(id); });
    }

    // The notification centre is fresh in every world; call again after anything resets it.
    void listenForRankNotified() {
        engine::NotificationCenter::getInstance()->addObserver(
            &observer, [this](engine::Ref*) { ++rankNotified; }, "onRankNotified", nullptr);
    }

    // Runs frames of no length until `done` holds, for at most `seconds` of real time: replies
    // are delivered while game time stands still, so only the test's own advances move it.
    bool framesUntil(const std::function<bool()>& done, double seconds = kRealWaitSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::Director::getInstance()->mainLoop(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Waits until `count` list replies have been handled in all.
    bool untilNotified(int count) { return framesUntil([&] { return rankNotified >= count; }); }

    // The player's grade counts, as the results scene leaves them.
    static void setGrades(InformationManager* info, int splus, int s, int a, int b, int c) {
        info->setSongRating5(splus);
        info->setSongRating4(s);
        info->setSongRating3(a);
        info->setSongRating2(b);
        info->setSongRating1(c);
    }
    static void setWeekGrades(InformationManager* info, int splus, int s, int a, int b, int c) {
        info->setSongWeekRating5(splus);
        info->setSongWeekRating4(s);
        info->setSongWeekRating3(a);
        info->setSongWeekRating2(b);
        info->setSongWeekRating1(c);
    }

    struct Observer : engine::Ref {};
    servers::RankTestServer server;
    Observer observer;
    int rankNotified = 0;
};
