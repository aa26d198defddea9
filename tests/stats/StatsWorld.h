#pragma once
// A fresh world on the statistics fixture: the catalogue loaded in normal mode, then the
// statistics store initialised on whatever the test stored first.
#include <string>

#include "engine/NativeBridge.h"
#include "engine/UserDefault.h"
#include "engine/testing/World.h"
#include "state/GameData.h"
#include "stats/InformationManager.h"

class StatsWorld : public engine::testing::World {
protected:
    void TearDown() override {
        GameData::resetForTests();
        InformationManager::resetForTests();
        World::TearDown();
    }

    // Rebuilds both singletons on the current store, as a new launch would.
    InformationManager* start() {
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/stats/basic");
        GameData::resetForTests();
        InformationManager::resetForTests();
        GameData* data = GameData::getInstance();
        data->setIsGoogleSH(false);
        data->addSongList();
        InformationManager* info = InformationManager::getInstance();
        info->init();
        return info;
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    std::string lastUserProperty(const std::string& name) const {
        std::string value = "-";
        for (const engine::NativeBridge::Call& call : bridgeLog()) {
            if (call.methodName == "trackEventThinking_User" && call.args.size() >= 2 && call.args[0] == name) {
                value = call.args[1];
            }
        }
        return value;
    }
};
