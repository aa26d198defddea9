/*
 * Shows the revive offer and turns the player's choice, or the lack of one, into a single
 * callback. initView builds the panel and starts a per-frame countdown; the revive button leads to
 * confirm, while the give-up button and an expired countdown lead to dismiss. Both endings share
 * the isClosed flag, so whichever comes first wins and the other does nothing. The callbacks
 * should be set before initView, since an ending without one just removes the dialog.
 */
#include "play/GameReliveDialog.h"

#include <new>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "play/WindowCover.h"
#include "state/GameData.h"

namespace {

const char* const kReviveButtonPicture = "fuhuo/fh_bt_1.png";
const char* const kRingPicture = "fuhuo/fh_bt_1_3.png";
const char* const kUnderlinePicture = "fuhuo/fh_bg_2.png";
const char* const kLabelFont = "over/fonts/CarterOne-Regular.ttf";
const char* const kCountdownKey = "onCountingDown";
const float kReviveButtonHeight = 540.0f;
const float kGiveUpDrop = 305.0f;
const engine::Size kGiveUpSize(170, 40);
const float kGiveUpDelay = 1.5f;
const float kReviveLabelSize = 49.0f;
const float kGiveUpLabelSize = 42.0f;
const float kUnderlineDrop = 28.0f;
const uint8_t kDoubleBackdropOpacity = 178;

}  // namespace

GameReliveDialog* GameReliveDialog::create() {
    auto* dialog = new (std::nothrow) GameReliveDialog();
    if (!dialog) return nullptr;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

GameReliveDialog::~GameReliveDialog() = default;

void GameReliveDialog::onEnter() { engine::Node::onEnter(); }

void GameReliveDialog::onExit() {
    // The banner shown by initView is taken down here, so it goes whichever way the dialog leaves
    // the scene.
    GameData::getInstance()->setBannerVisible(false, "");
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void GameReliveDialog::initView(bool) {
    GameData* gd = GameData::getInstance();
    gd->setBannerVisible(true, "banner_revive");
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        running->removeChildByName("mBgLayer");
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    auto* blocker = engine::EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from whatever lies beneath the
    // dialog.
    blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, this);

    engine::Scale9Sprite* backdrop = createMaskPanel(win);
    backdrop->setPosition(win.width / 2, win.height / 2);
    backdrop->setOpacity(0);
    backdrop->setName("topPNG");
    addChild(backdrop);
    const engine::Size area = backdrop->getContentSize();

    MySprite* revive = xal_CreateMySprite(kReviveButtonPicture, [this](engine::Ref*) { confirm(); }, kClickEffectScale);
    // Converts a window height into the panel's own coordinates: with the panel centred in a
    // window 1280 high and 1344 high itself, 672 + 540 - 640 = 572, which lies 540 points above
    // the window's bottom.
    revive->setPosition(area.width / 2, area.height / 2 + kReviveButtonHeight - backdrop->getPositionY());
    revive->setScale(1.0f);
    backdrop->addChild(revive);
    const engine::Size button = revive->getContentSize();
    const engine::Vec2 centre(button.width / 2, button.height / 2);

    if (engine::ProgressTimer* ring = engine::ProgressTimer::create(xal_CreateSprite(kRingPicture))) {
        ring->setPosition(centre);
        ring->setMidpoint(engine::Vec2(0.48f, 0.5f));
        ring->setReverseDirection(true);
        ring->setName("pro2");
        revive->addChild(ring);
        // The ring only displays the time. It runs for the same constant that timeLeft starts
        // from, but the offer ends through onCountingDown.
        ring->runAction(engine::ProgressFromTo::create(kCountdownSeconds, 100.0f, 0.0f));
    }
    // White text over a pink edge above and a cyan edge below.
    const struct {
        engine::Color3B colour;
        float lift;
    } layers[] = {{engine::Color3B(255, 42, 227), 10}, {engine::Color3B(21, 230, 255), 4}, {engine::Color3B::WHITE, 7}};
    // Later labels draw over earlier ones, so white has to stay last; the edges then show 3 points
    // above and below it.
    for (const auto& layer : layers) {
        engine::Label* label = gd->onLabelStr("revive", kLabelFont, kReviveLabelSize, layer.colour,
                                              engine::Vec2(centre.x, centre.y + layer.lift));
        if (label) revive->addChild(label);
    }

    MySprite* giveUp = MySprite::createEmpty(kGiveUpSize, [this](engine::Ref* sender) { noBtnCallback(sender); },
                                             kClickEffectScale);
    giveUp->setPosition(revive->getPositionX(), revive->getPositionY() - kGiveUpDrop);
    giveUp->setName("noBtn");
    giveUp->setScale(0);
    backdrop->addChild(giveUp);
    // The button starts at scale 0 and settles at full size after 1.5 + 0.2 + 0.1 + 0.1 = 1.9 s,
    // which leaves about 3.1 s of the countdown to use it.
    giveUp->runAction(engine::Sequence::create(engine::DelayTime::create(kGiveUpDelay), engine::ScaleTo::create(0.2f, 1.2f),
                                               engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f)));
    const engine::Vec2 middle(kGiveUpSize.width / 2, kGiveUpSize.height / 2);
    if (engine::Label* title = gd->onLabelStr("give_up", kGiveUpLabelSize, engine::Color3B(211, 222, 244), middle, "")) {
        title->setName("mTitle1");
        giveUp->addChild(title);
    }
    engine::Sprite* underline = xal_CreateSprite(kUnderlinePicture);
    underline->setPosition(middle.x, middle.y - kUnderlineDrop);
    giveUp->addChild(underline);

    startCountdown();
}

// timeLeft is not reset here, so a countdown stopped after 2 s goes on with the remaining 3 s.
void GameReliveDialog::startCountdown() {
    schedule([this](float dt) { onCountingDown(dt); }, kCountdownKey);
}

void GameReliveDialog::stopCountdown() { unschedule(kCountdownKey); }

void GameReliveDialog::onCountingDown(float dt) {
    // Real frame time is subtracted, so one long frame can use up several seconds at once.
    timeLeft -= dt;
    if (timeLeft > 0) return;
    stopCountdown();
    dismiss();
}

void GameReliveDialog::noBtnCallback(engine::Ref*) {
    GameData::getInstance()->playEffect("Sound/click.mp3", false);
    stopCountdown();
    dismiss();
}

// The countdown needs no stop here: leaving the scene unschedules it, and a late step would find
// isClosed set.
void GameReliveDialog::onCancelClick(engine::Ref*) { dismiss(); }

void GameReliveDialog::onRewardCoinsCallback(engine::Ref*) { startCountdown(); }

void GameReliveDialog::initDoubleReliveView() {
    isDoubleRevive = true;
    // The first panel is hidden, not removed, and takes its child buttons and ring out of view
    // with it. The second panel has a name of its own, so a lookup of "topPNG" still finds the
    // first.
    if (engine::Node* backdrop = getChildByName("topPNG")) backdrop->setVisible(false);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Scale9Sprite* second = createMaskPanel(win);
    second->setPosition(win.width / 2, win.height / 2);
    second->setOpacity(kDoubleBackdropOpacity);
    second->setName("topPNG1");
    addChild(second);
}

void GameReliveDialog::dismiss() {
    if (isClosed) return;
    // Set before the callback runs, so a callback that leads back into dismiss or confirm ends at
    // once.
    isClosed = true;
    // The callback or the removal may drop the last reference to the dialog; this one keeps it
    // alive until the method returns.
    engine::RefPtr<engine::Ref> keep(this);
    if (dismissCallback) dismissCallback(this);
    removeFromParent();
}

void GameReliveDialog::confirm() {
    // Once either outcome has run, the offer answers nothing more.
    if (isClosed) return;
    isClosed = true;
    stopCountdown();
    engine::RefPtr<engine::Ref> keep(this);
    if (confirmCallback) confirmCallback(this);
    removeFromParent();
}
