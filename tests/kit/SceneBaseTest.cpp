/*
 * Drives the base scene through a probe subclass that logs its back, menu and touch hooks and
 * exposes its background layer. Keys and taps go in through the test world and reach whichever
 * scene is running, so each test creates a scene, runs it and then reads the log. The background
 * switch is static and shared by all scenes; it takes effect when a scene is created, so tests set
 * it first. The splash scene serves as a second running scene and as the receiver of
 * notifications.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/testing/World.h"
#include "kit/CSceneEx.h"
#include "startup/SplashScene.h"

namespace {

class ProbeScene : public CSceneEx {
public:
    static ProbeScene* create() {
        // Two-step creation: a failed allocation or init ends in the delete below, which does
        // nothing for null. On success the autorelease pool owns the scene, so the caller must run
        // it or retain it to keep it.
        auto* scene = new (std::nothrow) ProbeScene();
        if (scene && scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    void onkeyBack() override { calls.push_back("back"); }
    void onKeyMenu() override { calls.push_back("menu"); }
    bool TouchBegin(engine::Touch*, engine::Event*) override {
        calls.push_back("touch");
        return true;
    }
    engine::LayerColor* background() const { return m_bgLayer; }
    using CSceneEx::setSceneTouchEnabled;
    std::vector<std::string> calls;
};

class SceneBase : public engine::testing::World {
protected:
    void TearDown() override {
        // The switch outlives a test, so it goes back to true here, or a test that turned it off
        // would change the next one.
        CSceneEx::setEnableBgColor(true);
        engine::testing::World::TearDown();
    }
};

TEST_F(SceneBase, BackAndMenuKeysReachTheirHooksOnReleaseOnly) {
    CSceneEx::setEnableBgColor(false);
    ProbeScene* scene = ProbeScene::create();
    runScene(scene);
    EXPECT_TRUE(scene->getIsActive());

    pressKey(engine::KeyCode::KEY_BACK);
    EXPECT_TRUE(scene->calls.empty());
    releaseKey(engine::KeyCode::KEY_BACK);
    pressKey(engine::KeyCode::KEY_MENU);
    releaseKey(engine::KeyCode::KEY_MENU);
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"back", "menu"}));

    // The base scene's hooks do nothing.
    SplashScene* splash = SplashScene::create();
    runScene(splash);
    EXPECT_FALSE(scene->getIsActive());
    releaseKey(engine::KeyCode::KEY_BACK);
    // The release went to the splash scene, so the probe's log still holds the two entries from
    // before.
    EXPECT_EQ(scene->calls.size(), 2u);
}

TEST_F(SceneBase, SceneTouchLayerSwallowsOnlyWhenSwitchedOn) {
    CSceneEx::setEnableBgColor(false);
    ProbeScene* scene = ProbeScene::create();
    runScene(scene);
    tap(engine::Vec2(100, 100));
    // Touch is off unless asked for: the probe overrides TouchBegin, yet the tap does not reach
    // it.
    EXPECT_TRUE(scene->calls.empty());

    ProbeScene* touchScene = ProbeScene::create();
    touchScene->setSceneTouchEnabled(true);
    runScene(touchScene);
    tap(engine::Vec2(100, 100));
    EXPECT_EQ(touchScene->calls, (std::vector<std::string>{"touch"}));
}

TEST_F(SceneBase, BackgroundColourLayer) {
    CSceneEx::setEnableBgColor(true);
    ProbeScene* white = ProbeScene::create();
    ASSERT_NE(white->background(), nullptr);
    EXPECT_EQ(white->background()->getLocalZOrder(), -2);

    CSceneEx::setEnableBgColor(false);
    ProbeScene* scene = ProbeScene::create();
    EXPECT_EQ(scene->background(), nullptr);
    scene->setSceneBgColor(engine::Color4B(10, 20, 30, 128));
    ASSERT_NE(scene->background(), nullptr);
    scene->setSceneBgColor(engine::Color4B(40, 50, 60, 255));
    EXPECT_EQ(scene->background()->getColor(), engine::Color3B(40, 50, 60));
    // The second call changes the colour but not the opacity: 128 is the alpha of the first call,
    // although 255 was passed.
    EXPECT_EQ(scene->background()->getOpacity(), 128);
    scene->removeBgColor();
    EXPECT_EQ(scene->background(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Removing again with no layer present must simply do nothing.
    scene->removeBgColor();
}

TEST_F(SceneBase, SplashDropsItsDownloadLayerWhenSentToTheBackground) {
    CSceneEx::setEnableBgColor(false);
    SplashScene* splash = SplashScene::create();
    runScene(splash);
    engine::Node* layer = engine::Node::create();
    // The name matters: the layer is found by it, as the lookup after the notification shows.
    splash->addChild(layer, 1, "downloadLayer");
    engine::NotificationCenter::getInstance()->postNotification("onHotUpdateClean");
    EXPECT_EQ(splash->getChildByName("downloadLayer"), nullptr);
    // Posted with the layer already gone; the test passes if handling it completes.
    engine::NotificationCenter::getInstance()->postNotification("onHotUpdateRetry");
}

}  // namespace
