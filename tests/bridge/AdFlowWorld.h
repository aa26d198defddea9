#pragma once
// A fresh world for the ad flows: a running scene, fresh ad singletons and game state, and a
// fake Java ad class whose "loaded" answers the test sets. Every other Java call lands in the
// bridge log as a missing method, which is how the tests read analytics and ad requests.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/AdData.h"
#include "bridge/AdmobLibraryNatives.h"
#include "bridge/FullAdsHandler.h"
#include "bridge/MobileAdsLibrary.h"
#include "bridge/VideoAdsHandler.h"
#include "engine/HttpClient.h"
#include "engine/NativeBridge.h"
#include "engine/Scene.h"
#include "engine/testing/World.h"
#include "kit/AppSettings.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "kit/MySprite.h"
#include "state/GameData.h"

class AdFlowWorld : public engine::testing::World {
protected:
    static constexpr const char* kAdsClass = "cn/kavona/toolkit/AdmobLibrary";

    void SetUp() override {
        World::SetUp();
        resetAds();
        AppSettings::resetForTests();
        MultiLanguageManagerLabel::resetForTests();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/bridge/ads");
        if (startWithScene()) scene = runScene(engine::Scene::create());
        engine::NativeBridge::registerStaticMethod(
            kAdsClass, "isFullAdLoaded", "()Z",
            [this](const engine::NativeBridge::Args&) { return engine::NativeBridge::Value(fullLoaded); });
        engine::NativeBridge::registerStaticMethod(
            kAdsClass, "isRewardedAdLoaded", "()Z", [this](const engine::NativeBridge::Args&) {
                const bool loaded = rewardedLoadedAnswers.empty() ? rewardedLoaded : rewardedLoadedAnswers.front();
                if (!rewardedLoadedAnswers.empty()) rewardedLoadedAnswers.erase(rewardedLoadedAnswers.begin());
                return engine::NativeBridge::Value(loaded);
            });
    }

    void TearDown() override {
        engine::HttpClient::getInstance()->resetForTests();
        resetAds();
        AppSettings::resetForTests();
        MultiLanguageManagerLabel::resetForTests();
        World::TearDown();
    }

    static void resetAds() {
        VideoAdsHandler::resetForTests();
        FullAdsHandler::resetForTests();
        AdData::resetForTests();
        MobileAdsLibrary::resetForTests();
        GameData::resetForTests();
    }

    virtual bool startWithScene() const { return true; }

    static GameData* gd() { return GameData::getInstance(); }

    // Runs a native callback the way the ad network does: on a thread of its own.
    static void fromJavaThread(void (*native)(JNIEnv*, jclass)) {
        std::thread caller([native] { native(nullptr, nullptr); });
        caller.join();
    }

    // Argument lists of every call of a Java method, in call order.
    std::vector<std::vector<std::string>> calls(const std::string& method) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : bridgeLog()) {
            if (call.methodName == method) out.push_back(call.args);
        }
        return out;
    }

    // Event names sent to a back end's method, in order.
    std::vector<std::string> events(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& args : calls(method)) out.push_back(args.empty() ? "" : args[0]);
        return out;
    }

    // A button filling the window below every ad layer; counts the taps that reach it.
    MySprite* addScreenButton() {
        MySprite* button = MySprite::createEmpty(engine::Size(720, 1280), [this](engine::Ref*) { ++screenTaps; },
                                                 kClickEffectNone);
        button->setPosition(360, 640);
        scene->addChild(button, 1);
        return button;
    }

    void tapScreen() {
        tap(engine::Vec2(360, 640));
        advanceFrames(2);  // a click runs shortly after the release
    }

    engine::Scene* scene = nullptr;
    bool fullLoaded = false;
    bool rewardedLoaded = false;
    // Answers for the next loaded tests, before falling back to rewardedLoaded.
    std::vector<bool> rewardedLoadedAnswers;
    int screenTaps = 0;
};
