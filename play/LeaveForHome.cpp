/*
 * Leaving happens in two stages: the banner, sound and curtain calls run at once, while a one-shot
 * timer on the caller's node later requests the interstitial, whose continuation swaps the scenes.
 */
#include "play/LeaveForHome.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "home/HomeScene.h"
#include "state/GameData.h"

void leaveForHome(engine::Node* node, const std::string& key, float delay) {
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(false, "");
    gd->playEffect("Sound/close.mp3", false);
    gd->onSwitchScene(false, true, 999, 0.1f);
    node->scheduleOnce(
        [](float) {
            // Neither lambda captures node, so nothing here dangles if the node is destroyed
            // before the continuation runs.
            GameData::getInstance()->showInterstitialAd([] { enterHomeScene(); }, 0, "inter_return");
        },
        delay, key);
}

engine::Scene* enterHomeScene() {
    HomeScene* home = HomeScene::create();
    if (!home) {
        engine::log::error("play", "the home scene could not be made; staying on the song");
        return nullptr;
    }
    engine::Director::getInstance()->replaceScene(home);
    return home;
}
