/*
 * Builds a small panel with a message and two buttons over the running scene, and turns a tap on
 * OK into one of three ways to the diamonds. show() attaches the dialog, then initView() fills it
 * and binds the mode into the OK handler, so no field stores it. Both tap handlers do nothing
 * while a scene switch is under way and otherwise end in onExitBtn(), which detaches the dialog.
 * The banner is asked for in initView() and hidden again by the destructor.
 */
#include "shop/ShopDiamondTipDialog.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "home/HomeScene.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/ShopPopUpFrame.h"
#include "state/GameData.h"

namespace {

const char* const kBannerPlacement = "noDiamond";
const char* const kCancelPicture = "song/btn_anniu2.png";
const char* const kOkPicture = "song/btn_anniu1.png";
const char* const kOkName = "mBuyMoneyBtn";
const char* const kTitle = "TIP";
const char* const kMessage = "You don't have enough diamonds.\nGo to purchase?";
const char* const kHomeKey = "mHome";
const float kHomeDelay = 0.25f;
const float kButtonAreaScale = 1.5f;
const int kButtonZOrder = 10;

// The size is read again after it is enlarged, since the label is centred in the new area: a 200
// by 80 picture gives 300 by 120, with the label at (150, 60).
MySprite* addButton(engine::Node* panel, const char* picture, const char* text, const engine::Vec2& at,
                    const MySpriteCallback& tap) {
    MySprite* button = xal_CreateMySprite(picture, tap, kClickEffectScale);
    const engine::Size size = button->getContentSize();
    button->setContentSize(engine::Size(size.width * kButtonAreaScale, size.height * kButtonAreaScale));
    button->setPosition(at);
    panel->addChild(button, kButtonZOrder);
    const engine::Size area = button->getContentSize();
    if (engine::Label* label = shoppopup::outlinedLabel(text, 38, engine::Color3B::WHITE,
                                                        engine::Vec2(area.width / 2, area.height / 2),
                                                        shoppopup::kOutline, shoppopup::kOutlineWidth)) {
        button->addChild(label);
    }
    return button;
}

}  // namespace

ShopDiamondTipDialog::~ShopDiamondTipDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

// The old dialog goes before the new one is filled, because its destructor hides the banner that
// initView() switches on. The name set at the end is what the next call finds it by.
ShopDiamondTipDialog* ShopDiamondTipDialog::show(int mode) {
    engine::Scene* scene = shoppopup::runningScene();
    if (!scene) return nullptr;
    scene->removeChildByName(kNodeName);
    ShopDiamondTipDialog* dialog = create();
    if (!dialog) return nullptr;
    scene->addChild(dialog, kZOrder);
    dialog->initView(mode);
    dialog->setName(kNodeName);
    return dialog;
}

void ShopDiamondTipDialog::initView(int mode) {
    m_closed = false;
    GameData::getInstance()->setBannerVisible(true, kBannerPlacement);
    engine::Node* panel = shoppopup::addPopUpPanel(this, kTitle);
    const engine::Vec2 c(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    if (engine::Label* message = shoppopup::label(kMessage, 31, engine::Color3B::WHITE, c)) {
        message->setName("mMessage");
        panel->addChild(message);
    }
    addButton(panel, kCancelPicture, "CANCEL", c + engine::Vec2(-150, -180),
              [this](engine::Ref*) { onCancelTap(); });
    MySprite* ok = addButton(panel, kOkPicture, "OK", c + engine::Vec2(150, -180),
                             [this, mode](engine::Ref*) { onOkTap(mode); });
    ok->setName(kOkName);
}

// A second call returns at once. Removal can destroy the dialog, so no member may be touched after
// it, and the tap handlers call this last.
void ShopDiamondTipDialog::onExitBtn() {
    if (m_closed) return;
    m_closed = true;
    removeFromParent();
}

void ShopDiamondTipDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void ShopDiamondTipDialog::onCancelTap() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(shoppopup::kCloseSound, false);
    onExitBtn();
}

void ShopDiamondTipDialog::onOkTap(int mode) {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(shoppopup::kClickSound, false);
    if (mode == kModeShop) {
        engine::NotificationCenter::getInstance()->postNotification("jumpToGem");
    } else {
        // Set before either road is taken, so the flag is already in place when the home scene is
        // created or the notification is handled.
        gd->setCurGotoShop(true);
        if (mode == kModeResultsSongs) {
            gd->onSwitchScene(false, true, 999, 0.1f);
            // On the running scene, so closing the pop-up does not cancel it.
            if (engine::Scene* scene = shoppopup::runningScene()) {
                scene->scheduleOnce(
                    [](float) {
                        // If no home scene can be created, the current one stays.
                        if (HomeScene* home = HomeScene::create()) engine::Director::getInstance()->replaceScene(home);
                    },
                    kHomeDelay, kHomeKey);
            }
        } else {
            engine::NotificationCenter::getInstance()->postNotification("addShopLayer");
        }
    }
    onExitBtn();
}
