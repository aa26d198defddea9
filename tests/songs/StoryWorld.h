#pragma once
// The game state on a fresh store with the story fixture catalogue (six songs, ten mods, three
// story rows and a weekly story of five weeks, with the pictures whose sizes and looks the
// pages show) and an empty running scene that hosts the page under test.
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "songs/StoryPageKit.h"
#include "stats/InformationManager.h"
#include "tests/state/CurrencyServicesWorld.h"

class StoryWorld : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/story");
        reload();
        scene = runScene(engine::Scene::create());
        // A rewarded video is always ready, so a request shows it at once and the test answers.
        engine::NativeBridge::registerStaticMethod(
            "cn/kavona/toolkit/AdmobLibrary", "isRewardedAdLoaded", "()Z",
            [](const engine::NativeBridge::Args&) { return engine::NativeBridge::Value(true); });
    }

    // The catalogue again from the tables and the stored keys, as at a new launch.
    static void reload() {
        GameData* data = relaunch();
        data->setIsGoogleSH(false);
        data->addOtherList();
        data->addSongList();
    }

    // The page as the home scene makes it, on the running scene.
    template <typename Page>
    Page* openPage() {
        return storypage::addTabPage<Page>(scene);
    }

    bool shown(const std::string& path) const {
        engine::Node* node = findNode(path);
        return node && node->isVisible();
    }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    static std::string picture(const engine::Node* node) { return storypage::pictureOf(node); }

    // The rewarded video answers with outcome and the page's 0.5 s poll reads it.
    void answerVideo(int outcome) {
        gd()->setVideoCallbackNum(outcome, false);
        advanceSeconds(0.5f);
    }
    // Rewarded videos asked for with these analytics values ("type;placement" values).
    int videoRequests(const std::string& values) const {
        int n = 0;
        for (const auto& args : analyticsCalls("trackEvent3")) {
            n += args.size() >= 3 && args[0] == "ad_reward_click" && args[2] == values;
        }
        return n;
    }
    // The analytics events of that name sent through a method, as their argument lists.
    std::vector<std::vector<std::string>> events(const std::string& method, const std::string& name) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& args : analyticsCalls(method)) {
            if (!args.empty() && args[0] == name) out.push_back(args);
        }
        return out;
    }

    static void storeInt(const std::string& key, int value) {
        engine::testing::seedStore([&] { store()->setIntegerForKey(key.c_str(), value); });
    }
    static int storedInt(const std::string& key) { return store()->getIntegerForKey(key.c_str(), -7); }
};
