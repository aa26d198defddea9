#pragma once
// The game state on a fresh store with the shop fixture catalogue (a few hero, partner and
// note skins, songs, coin packs and the free-diamond offer, their skin files present except
// where a row says otherwise) and an empty running scene.
#include <map>
#include <string>
#include <vector>

#include "bridge/VideoAdsHandler.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "startup/HttpDownLoadingHelper.h"
#include "stats/InformationManager.h"
#include "tests/state/CoreGameDataWorld.h"

class ShopWorld : public GameDataWorld {
protected:
    void SetUp() override {
        GameDataWorld::SetUp();
        InformationManager::resetForTests();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/shop");
        reload();
        scene = runScene(engine::Scene::create());
    }

    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
        VideoAdsHandler::resetForTests();
        HttpDownLoadingHelper::resetForTests();
        InformationManager::resetForTests();
        GameDataWorld::TearDown();
    }

    // The catalogue again from the tables and the stored keys, as at a new launch.
    static void reload() {
        GameData* data = relaunch();
        data->setIsGoogleSH(false);
        // With content updates on, a file that is not there resolves to nothing, so the
        // download checks see the fixture's missing skin files.
        data->setIsHotUpdate(true);
        data->addOtherList();
        data->addSongList();
    }

    static GameData* gd() { return GameData::getInstance(); }

    // Counts the posts of a notification from now on.
    int* countPosts(const std::string& name) {
        int* count = &postCounts[name];
        engine::NotificationCenter::getInstance()->addObserver(
            &observer, [count](engine::Ref*) { ++*count; }, name, nullptr);
        return count;
    }

    // Every label text under node, in tree order.
    static void collectTexts(const engine::Node* node, std::vector<std::string>& out) {
        if (auto* label = dynamic_cast<const engine::Label*>(node)) out.push_back(label->getString());
        for (engine::Node* child : node->getChildren()) collectTexts(child, out);
    }
    static std::vector<std::string> texts(const engine::Node* node) {
        std::vector<std::string> out;
        if (node) collectTexts(node, out);
        return out;
    }
    static bool hasText(const engine::Node* node, const std::string& text) {
        for (const std::string& t : texts(node)) {
            if (t == text) return true;
        }
        return false;
    }
    std::string labelText(const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(findNode(path));
        return label ? label->getString() : "<none>";
    }

    static int storedInt(const std::string& key) { return store()->getIntegerForKey(key.c_str(), -7); }

    // Puts the scene-switch curtain up, as a page does before a song.
    void curtainUp() { gd()->onSwitchScene(false, true, 999, 0.1f); }

    struct Observer : engine::Ref {};
    Observer observer;
    std::map<std::string, int> postCounts;
    engine::Scene* scene = nullptr;
};
