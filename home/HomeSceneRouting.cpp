// HomeScene: which tab and page a new home scene opens after a song, and the pop-ups it
// opens by itself.
#include "challenges/BossDialog.h"
#include "challenges/DailyChallengeDialog.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "events/ChristmasLayer.h"
#include "events/SevenSignInDialog.h"
#include "home/DCJoinDialog.h"
#include "home/HomeScene.h"
#include "home/HomeSceneNames.h"
#include "play/ScenarioDialog.h"
#include "state/GameData.h"

using namespace home;

namespace {

const char* const kBossTimerKey = "onUpdateBossTime";

// Play modes of GameData::getCurModel.
const int kModeFreePlay = 0;
const int kModeBoss = 3;
const int kModeDaily = 5;
// Upper bound of the range check in routeEntry. A new mode above 5 has to raise it, or it is
// logged as out of range and sent to the song tab.
const int kModeLast = 5;

}  // namespace

// Runs in two steps: the first picks the opening tab, or the first-launch dialogue in its place;
// the second starts the boss timer, flies in rewards and reopens the challenge page the player
// came from. The second step also runs while the dialogue is up.
void HomeScene::routeEntry() {
    GameData* gd = GameData::getInstance();
    const bool review = gd->isHotOpenHide();
    // Nothing opens by itself in review mode, the first-launch dialogue included.
    if (gd->getFirstGame() && !review) {
        gd->pauseAudioEngine(gd->getBgmNum(), false);
        auto* dialogue = new ScenarioDialog();
        dialogue->init();
        dialogue->autorelease();
        // No tab page exists while the dialogue is open; this callback adds the song page and
        // resumes the music paused above.
        dialogue->setFinishCallback([this](engine::Ref*) {
            GameData* state = GameData::getInstance();
            state->resumeAudioEngine(state->getBgmNum(), false);
            addSongLayer();
        });
        addChild(dialogue, kPopUpZOrder);
        dialogue->initView();
    } else {
        gd->onSwitchScene(true, true, 999, kTapBlockSeconds);
        const int mode = gd->getCurModel();
        // A requested shop visit wins over the mode. Otherwise modes 0, 3 and 5 give the song tab,
        // while 1, 2 and 4 fall through to the mod tab.
        if (gd->getCurGotoShop()) {
            onShopBtnCallback(2);
        } else if (mode < kModeFreePlay || mode > kModeLast) {
            engine::log::warn(kTag, "play mode " + std::to_string(mode) + " out of range; song tab");
            addSongLayer();
        } else if (mode == kModeFreePlay || mode == kModeBoss || mode == kModeDaily) {
            addSongLayer();
        } else {
            addModLayer();
        }
        if (!review && !gd->getShutDownPumpkin() && gd->getSignInAutomatic() && gd->getNewSignInState()) {
            // Cleared before the calendar opens, so the next home scene does not open it again
            // from here.
            gd->setSignInAutomatic(false);
            onShowSignInDialog();
        }
    }

    schedule([this](float dt) { onUpdateBossTime(dt); }, kBossTimerKey);
    // Has to run before the daily-challenge flag is cleared further down, because it reads that
    // flag to leave the mics to the daily page.
    refreshBattlePassProperty(nullptr);
    // Rewards left pending while no home scene was up fly in now.
    doMoneyAction(nullptr);
    doDiamondAction(nullptr);

    const int mode = gd->getCurModel();
    if (mode == kModeBoss && gd->getIsBossChallenge()) {
        gd->setIsBossChallenge(false);
        if (getChildByName(kBossLayer)) {
            removeChildByName(kBossLayer);
            doAutoOpen(nullptr);
        }
        BossDialog* page = BossDialog::create();
        if (page) {
            page->setName(kBossLayer);
            addChild(page, kChallengePageZOrder);
            page->initView(1);
            page->doRankUpAnim();
        }
        // Skips doAutoOpen for now; onCloseBossChallenge calls it when the page is closed, so the
        // pop-ups wait their turn.
        return;
    }
    if (mode == kModeDaily && gd->getIsDailyChallenge()) {
        gd->setIsDailyChallenge(false);
        removeChildByName(kDailyLayer);
        DailyChallengeDialog* page = DailyChallengeDialog::create();
        if (page) {
            page->setName(kDailyLayer);
            addChild(page, kChallengePageZOrder);
            page->initView();
        }
        return;
    }
    if (!review) doAutoOpen(nullptr);
}

// Shares the name kChristmasLayer with the layer opened by the button, so a tap while the
// promotion is up does not stack a second one.
void HomeScene::openChristmasPromotion() {
    GameData* gd = GameData::getInstance();
    if (gd->getShutDownChristmas() || gd->isHotOpenHide() || !gd->getChristmasLayerAutomatic()) return;
    gd->setChristmasLayerAutomatic(false);
    ChristmasLayer* layer = ChristmasLayer::create();
    if (!layer) return;
    layer->setName(kChristmasLayer);
    addChild(layer, kPopUpZOrder);
    layer->onChristmasDialog(false);
}

// Offers the Discord invitation and the sign-in calendar. The very first invitation does not
// return, so the calendar may open in the same call. A later invitation comes last and is dropped
// for this call when the calendar is due.
void HomeScene::doAutoOpen(engine::Ref*) {
    GameData* gd = GameData::getInstance();
    const bool enoughSongs = gd->getStartGameNum() >= kInvitationSongs;
    if (enoughSongs && !gd->getIsfirstOpenDiscordWnd() && !gd->getIsShowOpenDiscordWnd()) openDcJoinDialog();
    if (gd->getNewCurSignInDay() < kSignInDays && gd->getIsShowSignDialog()) {
        showSignDialog();
        return;
    }
    if (enoughSongs && gd->getIsfirstOpenDiscordWnd() && !gd->getIsChooseOpenDiscordWnd() &&
        !gd->getIsShowOpenDiscordWnd()) {
        openDcJoinDialog();
    }
}

void HomeScene::showSignDialog() {
    // routeEntry may already have opened the calendar before doAutoOpen asks for it again; the
    // name check keeps it to one.
    if (getChildByName(kSignInDialog)) return;
    GameData* gd = GameData::getInstance();
    if (gd->getIsShowSignDialog()) gd->setIsShowSignDialog(false);
    onShowSignInDialog();
}

void HomeScene::onShowSignInDialog() {
    if (getChildByName(kSignInDialog)) return;
    auto* calendar = new SevenSignInDialog();
    calendar->init();
    calendar->autorelease();
    calendar->setName(kSignInDialog);
    calendar->setFinishCallback([this]() { onSignInClosed(); });
    addChild(calendar, kPopUpZOrder);
}

// Brings the button in line with the state after the calendar closes. It can hide the tip and the
// button but shows neither again.
void HomeScene::onSignInClosed() {
    engine::Node* button = getChildByName(kSignInBtn);
    if (!button) return;
    GameData* gd = GameData::getInstance();
    if (!gd->getNewSignInState()) {
        if (engine::Node* tip = button->getChildByName(kSignInTip)) tip->setVisible(false);
    }
    if (gd->getNewCurSignInDay() >= kSignInDays) button->setVisible(false);
}

void HomeScene::openDcJoinDialog() {
    // The dialog goes on the running scene and not on this node, so the duplicate check has to
    // search there too.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildByName(kDCJoinDialog)) return;
    GameData* gd = GameData::getInstance();
    gd->setIsfirstOpenDiscordWnd();
    gd->setIsShowOpenDiscordWnd(true);
    DCJoinDialog* dialog = DCJoinDialog::create();
    if (!dialog) return;
    dialog->setName(kDCJoinDialog);
    scene->addChild(dialog, kPopUpZOrder);
    dialog->initView();
}

void HomeScene::onCloseBossChallenge(engine::Ref*) {
    removeChildByName(kBossLayer);
    doAutoOpen(nullptr);
}

void HomeScene::onCloseBattlePass(engine::Ref*) { removeChildByName(kBattlePassLayer); }
