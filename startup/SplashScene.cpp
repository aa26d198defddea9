#include "startup/SplashScene.h"

#include <new>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"

namespace {
const char kDownloadLayerName[] = "downloadLayer";
}

SplashScene* SplashScene::create() {
    auto* scene = new (std::nothrow) SplashScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

SplashScene::SplashScene() {
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* o) { onHotUpdateClean(o); }, "onHotUpdateClean",
                        nullptr);
    center->addObserver(this, [this](engine::Ref* o) { onHotUpdateRetry(o); }, "onHotUpdateRetry",
                        nullptr);
}

SplashScene::~SplashScene() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void SplashScene::onEnter() {
    CSceneEx::onEnter();
    if (!m_builtUI) {
        m_builtUI = true;
        initUI();
    }
}

void SplashScene::initUI() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* background = engine::Sprite::create("splash/splash_bg.png");
    if (!background) background = engine::Sprite::create();
    background->setName("splashBg");
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, 0);
}

void SplashScene::onHotUpdateClean(engine::Ref*) {
    m_updateDownloading = false;
    if (getChildByName(kDownloadLayerName)) removeChildByName(kDownloadLayerName);
}

void SplashScene::onHotUpdateRetry(engine::Ref*) {
    if (!m_updateDownloading) return;
    engine::log::info("splash", "restarting the content download");
}
