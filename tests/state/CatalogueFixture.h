#pragma once
// A fresh world whose assets are one fixture folder under tests/fixtures/state, with the game
// state rebuilt on it and the catalogue loaded in the chosen mode.
#include <string>

#include "engine/NativeBridge.h"
#include "engine/UserDefault.h"
#include "engine/testing/World.h"
#include "state/GameData.h"
#include "stats/InformationManager.h"

class CatalogueWorld : public engine::testing::World {
protected:
    void TearDown() override {
        GameData::resetForTests();
        InformationManager::resetForTests();
        World::TearDown();
    }

    // Keys a test wants read by the load must be stored before this.
    GameData* load(const std::string& folder, bool reviewMode = false) {
        return loadFrom(std::string(RHYTHM_FIXTURES) + "/state/" + folder, reviewMode);
    }

    GameData* loadFrom(const std::string& assetRoot, bool reviewMode = false) {
        setAssetRoot(assetRoot);
        GameData::resetForTests();
        InformationManager::resetForTests();
        GameData* data = GameData::getInstance();
        data->setIsGoogleSH(reviewMode);
        data->addOtherList();
        data->addSongList();
        return data;
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // The value of the last analytics call `method` for property `name`; "-" when none.
    std::string lastAnalytics(const std::string& method, const std::string& name) const {
        std::string value = "-";
        for (const engine::NativeBridge::Call& call : bridgeLog()) {
            if (call.methodName == method && call.args.size() >= 2 && call.args[0] == name) value = call.args[1];
        }
        return value;
    }
};
