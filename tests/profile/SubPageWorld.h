#pragma once
// The profile's sub-pages on a fresh store with the "pages" fixture: seven achievements (coins
// of 500 and 2000, a banner, a picture, a picture no table has, a song count and an unknown
// kind), two pictures and two banners (one of each owned), five gallery characters (two
// unlocked, two locked, one with unlock value 2) and the pictures of both pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ScrollView.h"
#include "kit/MySprite.h"
#include "stats/InformationManager.h"
#include "tests/shop/ShopWorld.h"

class SubPageWorld : public ShopWorld {
protected:
    void SetUp() override {
        ShopWorld::SetUp();
        start();
    }

    // A new launch on the fixture (or another folder of tests/fixtures/profile) and the store.
    void start(const std::string& fixture = "pages") {
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/profile/" + fixture);
        InformationManager::resetForTests();
        reload();
        info()->init();
    }

    static InformationManager* info() { return InformationManager::getInstance(); }

    // The list container of a sub-page, whose children are its rows or cells.
    engine::Node* container(const std::string& page, const std::string& scroll) const {
        auto* view = dynamic_cast<engine::ScrollView*>(findNode(page + "/" + scroll));
        return view ? view->getContainer() : nullptr;
    }
    MySprite* button(engine::Node* parent, const std::string& name) const {
        return parent ? dynamic_cast<MySprite*>(parent->getChildByName(name)) : nullptr;
    }
    void tapAndSettle(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node);
        advanceFrames(2);
    }
};
