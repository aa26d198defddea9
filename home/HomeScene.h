#pragma once
// The hub scene. For now it carries the top currency bar and flies in the coins and diamonds
// that other pages leave pending in GameData; its tabs, timers and pop-ups come later.
#include "kit/CSceneEx.h"

class HomeScene : public CSceneEx {
public:
    HomeScene();
    ~HomeScene() override;

    // Constructed and initialised; null when init fails.
    static HomeScene* create();

    bool init() override;
    void onEnter() override;

    // Observers of "addShopLayer", "doMoneyAction" and "doDiamondAction".
    void addShopLayer(engine::Ref* object);
    void doMoneyAction(engine::Ref* object);
    void doDiamondAction(engine::Ref* object);

    // Set once the shop tab was asked for (the tab itself is not built yet).
    bool getShopTabRequested() const { return m_shopTabRequested; }

private:
    bool m_viewBuilt = false;
    bool m_shopTabRequested = false;
};
