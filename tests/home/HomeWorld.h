#pragma once
// A home scene on the services fixture assets (currency bar, counters, curtain), outside
// review mode and past the first launch, with the wall clock under the test's control.
#include <string>

#include "../state/CurrencyServicesWorld.h"
#include "engine/Clock.h"
#include "home/HomeScene.h"

class HomeWorld : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        gd()->setIsGoogleSH(false);
        gd()->setFirstGame(false);
        // The sign-in calendar would open by itself and cover the home scene; the tests of
        // the automatic pop-ups ask for it.
        gd()->setIsShowSignDialog(false);
    }

    // Builds a home scene and runs it past its view build and the entry curtain.
    HomeScene* openHome() {
        HomeScene* home = HomeScene::create();
        runScene(home);
        advanceSeconds(0.4f);
        return home;
    }

    // A fresh game state on the home fixture's tables (pass levels, skins, hero paths) and
    // idle skeletons, in place of the services assets.
    void useHomeFixture() {
        GameData::resetForTests();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/home");
        gd()->setIsGoogleSH(false);
        gd()->setFirstGame(false);
    }

    // Seconds after the fixture's fixed clock.
    static void setNow(double offset) { engine::clock::setFixed(kFixedClock + offset); }
    static int now() { return static_cast<int>(kFixedClock); }

    static void post(const std::string& name) { engine::NotificationCenter::getInstance()->postNotification(name); }

    // A counter of the running scene's currency bar.
    std::string barText(const std::string& counter) const { return counterText(counter, runningScene()); }

    bool shown(const std::string& path) const {
        engine::Node* node = findNode(path);
        return node && node->isVisible();
    }
};
