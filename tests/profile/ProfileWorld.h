#pragma once
// The profile card fixture: pictures 14..21 (14, 16, 17, 19 and 21 owned, 15 and 20 not, 18 never
// offered, two rows whose numbers are not numbers), banners 4 and 7 owned and 5 not, ten
// achievements, five gallery characters; the statistics store started on whatever the test
// stored first, and an empty running scene.
#include <string>

#include "../state/CurrencyServicesWorld.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "stats/InformationManager.h"

class ProfileWorld : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        start();
    }

    // A new launch of the game state and the statistics on the current store.
    InformationManager* start() {
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/profile/card");
        GameData::resetForTests();
        InformationManager::resetForTests();
        gd()->setIsGoogleSH(false);
        gd()->addSongList();
        InformationManager* info = InformationManager::getInstance();
        info->init();
        return info;
    }

    static InformationManager* info() { return InformationManager::getInstance(); }

    std::string labelText(const std::string& path, const engine::Node* root = nullptr) const {
        auto* label = dynamic_cast<engine::Label*>(findNode(root, path));
        return label ? label->getString() : "<none>";
    }

    // The file a sprite shows; "" for an empty sprite.
    std::string pictureOf(const std::string& path, const engine::Node* root = nullptr) const {
        auto* sprite = dynamic_cast<engine::Sprite*>(findNode(root, path));
        return sprite ? sprite->getResourceName() : "<none>";
    }

    int logLinesContaining(const std::string& fragment) const {
        int count = 0;
        for (const auto& line : logLines()) {
            if (line.str().find(fragment) != std::string::npos) ++count;
        }
        return count;
    }
};
