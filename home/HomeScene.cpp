#include "home/HomeScene.h"

#include <new>

#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "state/GameData.h"

namespace {
const char* const kTag = "home";
}

HomeScene::HomeScene() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, [this](engine::Ref* o) { addShopLayer(o); }, "addShopLayer", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { doMoneyAction(o); }, "doMoneyAction", nullptr);
    centre->addObserver(this, [this](engine::Ref* o) { doDiamondAction(o); }, "doDiamondAction", nullptr);
}

HomeScene::~HomeScene() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

HomeScene* HomeScene::create() {
    HomeScene* scene = new (std::nothrow) HomeScene();
    if (!scene) return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool HomeScene::init() { return CSceneEx::init(); }

void HomeScene::onEnter() {
    CSceneEx::onEnter();
    if (m_viewBuilt) return;
    m_viewBuilt = true;
    GameData* gd = GameData::getInstance();
    // Built on entry: the fly-ins and the curtain work on the running scene.
    gd->addMoneyBtn(this, "homepage", true);
    gd->onSwitchScene(true, true, 99, 0.0f);
    if (gd->getCurGotoShop()) {
        gd->setCurGotoShop(false);
        addShopLayer(nullptr);
    }
    doMoneyAction(nullptr);
    doDiamondAction(nullptr);
}

void HomeScene::addShopLayer(engine::Ref*) {
    m_shopTabRequested = true;
    engine::log::info(kTag, "shop tab requested");
}

void HomeScene::doMoneyAction(engine::Ref*) {
    GameData* gd = GameData::getInstance();
    if (gd->pendingCoins <= 0) return;
    const int amount = gd->pendingCoins;
    gd->pendingCoins = 0;
    gd->doAnim(0, amount, nullptr);
}

void HomeScene::doDiamondAction(engine::Ref*) {
    GameData* gd = GameData::getInstance();
    if (gd->pendingDiamonds <= 0) return;
    const int amount = gd->pendingDiamonds;
    gd->pendingDiamonds = 0;
    gd->doAnim(1, amount, nullptr);
}
