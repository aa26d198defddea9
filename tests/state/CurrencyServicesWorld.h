#pragma once
// GameData on a fresh store with the services fixture assets (bar, counters, fly-in icons,
// curtain pictures, a small song table with preview windows) and an empty running scene.
#include <map>
#include <string>

#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "stats/InformationManager.h"
#include "CoreGameDataWorld.h"
#include "ServicesReset.h"

class ServicesWorld : public GameDataWorld {
protected:
    void SetUp() override {
        GameDataWorld::SetUp();
        InformationManager::resetForTests();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/services");
        scene = runScene(engine::Scene::create());
    }

    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
        resetServicesForTests();
        GameDataWorld::TearDown();
    }

    static GameData* gd() { return GameData::getInstance(); }

    // The bar outside review mode, on the running scene.
    void addBar(const std::string& placement = "homepage", bool showButtons = true) {
        gd()->setIsGoogleSH(false);
        gd()->addMoneyBtn(scene, placement, showButtons);
    }

    engine::Label* counterLabel(const std::string& counter, engine::Node* host = nullptr) const {
        return dynamic_cast<engine::Label*>(findNode(host ? host : scene, "mUserBg/" + counter + "/mLabel"));
    }

    std::string counterText(const std::string& counter, engine::Node* host = nullptr) const {
        engine::Label* label = counterLabel(counter, host);
        return label ? label->getString() : "<no label>";
    }

    // Sound effects played so far, by file.
    int effectsPlayed(const std::string& file) const {
        int count = 0;
        for (const auto& call : audioLog()) {
            if (call.op == "playEffect" && !call.args.empty() && call.args[0] == file) ++count;
        }
        return count;
    }
    int clicks() const { return effectsPlayed("Sound/click.mp3"); }

    // Counts the posts of a notification from now on.
    int* countPosts(const std::string& name) {
        int* count = &postCounts[name];
        engine::NotificationCenter::getInstance()->addObserver(
            &observer, [count](engine::Ref*) { ++*count; }, name, nullptr);
        return count;
    }

    struct Observer : engine::Ref {};
    Observer observer;
    std::map<std::string, int> postCounts;
    engine::Scene* scene = nullptr;
};
