#pragma once
// The game state on a fresh store with an events fixture catalogue ("full": a sign-in table
// of one reward of each kind, the shop's skins and songs, profile pictures and banners;
// "short": three rows with a banner, an unknown code and an unknown skin) and an empty
// running scene.
#include <string>

#include "kit/MySprite.h"
#include "stats/InformationManager.h"
#include "tests/shop/ShopWorld.h"

class EventsWorld : public ShopWorld {
protected:
    void SetUp() override {
        ShopWorld::SetUp();
        useCatalogue("full");
    }

    void useCatalogue(const std::string& name) {
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/events/" + name);
        InformationManager::resetForTests();
        reload();
        InformationManager::getInstance()->init();
    }

    bool shown(const std::string& path) const {
        engine::Node* node = findNode(path);
        return node && node->isVisible();
    }
    int opacity(const std::string& path) const {
        engine::Node* node = findNode(path);
        return node ? node->getOpacity() : -1;
    }
    MySprite* button(const std::string& path) const { return dynamic_cast<MySprite*>(findNode(path)); }
};
