// HomeScene: construction, the notifications it observes, entering and leaving the stage.
#include "home/HomeScene.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/NotificationCenter.h"
#include "state/GameData.h"

namespace {

using Handler = void (HomeScene::*)(engine::Ref*);

// Ties a notification name to the member function that serves it. The constructor and the
// destructor both walk the same list of these pairs, so a name added there is registered and
// removed together.
struct Observed {
    const char* name;
    Handler handler;
};

// In registration order.
const std::vector<Observed>& observed() {
    static const std::vector<Observed> list = {
        {"onClickSongBtn", &HomeScene::onClickSongBtn},
        {"initAction", &HomeScene::initAction},
        {"onPumpkinCallBack", &HomeScene::onPumpkinCallBack},
        {"addChristmasBtnRed", &HomeScene::addChristmasBtnRed},
        {"notify_language", &HomeScene::onLanguageNotified},
        {"onUpdateRed", &HomeScene::onUpdateRed},
        {"close_boss_challenge", &HomeScene::onCloseBossChallenge},
        {"close_daily_challenge", &HomeScene::doAutoOpen},
        {"close_battle_pass", &HomeScene::onCloseBattlePass},
        {"addShopLayer", &HomeScene::onClickShopBtn},
        {"closeRank", &HomeScene::closeRank},
        {"refreshBattlePassProperty", &HomeScene::refreshBattlePassProperty},
        {"refreshBattlePassIntro", static_cast<Handler>(&HomeScene::refreshBattlePassInfo)},
        {"refreshShopFreeRed", &HomeScene::refreshShopFreeRed},
        {"doDiamondAction", &HomeScene::doDiamondAction},
        {"firstDailyChallengeAppear", &HomeScene::firstDailyChallengeAppear},
        {"doMoneyAction", &HomeScene::doMoneyAction},
    };
    // Built once, on the first call, and shared by later scenes. It holds member pointers and no
    // scene, so it can outlive each HomeScene.
    return list;
}

const char* const kLanguageNotification = "notify_language";
const char* const kInitViewKey = "initView";

}  // namespace

// Handlers are registered before initView has built anything, so a post may arrive while the tab
// bar is still missing; onLanguageNotified, for one, returns early then.
HomeScene::HomeScene() {
    auto* centre = engine::NotificationCenter::getInstance();
    for (const Observed& entry : observed()) {
        const Handler handler = entry.handler;
        // Every post of these names carries no object, so the scene as the observer's object
        // only decides what the handler is given.
        const bool language = std::string(entry.name) == kLanguageNotification;
        centre->addObserver(this, [this, handler](engine::Ref* object) { (this->*handler)(object); },
                            entry.name, language ? nullptr : this);
    }
}

// The registered lambdas hold a raw pointer to this scene, so they have to be gone before it is.
HomeScene::~HomeScene() {
    auto* centre = engine::NotificationCenter::getInstance();
    for (const Observed& entry : observed()) centre->removeObserver(this, entry.name);
}

// Runs on every entry; the m_viewBuilt check in initView turns a repeated build into a no-op.
void HomeScene::onEnter() {
    CSceneEx::onEnter();
    // Built a little later, once the scene it replaced is gone.
    scheduleOnce([this](float) { initView(); }, kInitViewDelay, kInitViewKey);
}

// Clearing the callbacks also drops a view build or a page removal that is still waiting, so
// neither runs on a scene that has left the stage.
void HomeScene::onExit() {
    GameData::getInstance()->setCurShiTingId(-1);
    unscheduleAllCallbacks();
    unscheduleUpdate();
    CSceneEx::onExit();
}
