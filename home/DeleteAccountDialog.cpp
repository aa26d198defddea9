/*
 * Asks for confirmation and carries out the deletion. Cancel merely removes the dialog. Confirm
 * runs in a fixed order: clear the account data, mark the dialog as ending, pause the writers,
 * make the store read-only, then schedule the end of the application. From that point m_ending
 * decides what leaving means: if the dialog goes off the stage before the timer fires, onExit ends
 * the application itself.
 */
#include "home/DeleteAccountDialog.h"

#include <functional>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "home/DialogMask.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace {

// Names the pending end in the scheduler, so that onConfirm can tell whether one is already
// waiting.
const char* const kEndKey = "deletecallback";
const char* const kFont = "over/fonts/BadComic-Italic.ttf";
const float kTitleMaxWidth = 590.0f;
const float kButtonSizeFactor = 1.5f;
const int kButtonZOrder = 10;
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

GameData* gd() { return GameData::getInstance(); }

// Pauses node and every descendant except the subtree of keep.
void pauseTree(engine::Node* node, const engine::Node* keep) {
    // keep is the dialog whose timer ends the application; paused with the rest, that timer would
    // not fire. Its ancestors are still paused, as each node is paused on its own.
    if (node == keep) return;
    node->pause();
    for (engine::Node* child : node->getChildren()) pauseTree(child, keep);
}

}  // namespace

DeleteAccountDialog::~DeleteAccountDialog() { gd()->setBannerVisible(false, ""); }

void DeleteAccountDialog::initView() {
    m_closing = false;
    engine::Node* mask = addDialogMask(this, "");
    const engine::Size ms = mask->getContentSize();

    engine::Sprite* panel = xal_CreateSprite("setting/gst2_bg_1.png");
    panel->setPosition(ms.width / 2, ms.height / 2);
    mask->addChild(panel, 1);
    const engine::Size ps = panel->getContentSize();
    const float cx = ps.width / 2;
    const float cy = ps.height / 2;

    engine::Sprite* plate = xal_CreateSprite("setting/sz_pic_1.png");
    plate->setPosition(cx, cy + 150);
    panel->addChild(plate);

    engine::Label* shadow = gd()->onLabelStr("account_delete", 58, kBlack, engine::Vec2(cx, cy + 175), kFont);
    engine::Label* title = gd()->onLabelStr("account_delete", 58, kWhite, engine::Vec2(cx, cy + 180), kFont);
    // Both copies have the same text, font and size, so measuring one is enough. At a width of
    // 1180 both are scaled by 0.5; a narrower title keeps its size.
    const float width = shadow->getContentSize().width;
    if (width > kTitleMaxWidth) {
        shadow->setScale(kTitleMaxWidth / width);
        title->setScale(kTitleMaxWidth / width);
    }
    panel->addChild(shadow);
    panel->addChild(title);

    for (float side : {-260.0f, 260.0f}) {
        engine::Sprite* ornament = xal_CreateSprite("mod/gst2_pic_1.png");
        ornament->setPosition(cx + side, cy);
        panel->addChild(ornament);
    }
    panel->addChild(gd()->onLabelStr("account_delete_info", 31, kWhite, engine::Vec2(cx, cy), kFont));

    // key serves twice: as the text key of the label and as the node name of the button.
    struct Button {
        const char* picture;
        const char* key;
        float x;
        void (DeleteAccountDialog::*handler)();
    };
    const Button buttons[] = {
        {"song/btn_anniu2.png", "cancel", cx + 150, &DeleteAccountDialog::onCancel},
        {"song/btn_anniu1.png", "confirm", cx - 150, &DeleteAccountDialog::onConfirm},
    };
    for (const Button& b : buttons) {
        // Copied so that the lambda holds the member pointer by value; the table is a local and is
        // gone when the button is tapped.
        auto handler = b.handler;
        MySprite* button = xal_CreateMySprite(b.picture, [this, handler](engine::Ref*) { (this->*handler)(); },
                                              kClickEffectScale);
        const engine::Size size = button->getContentSize();
        // Enlarging the content does not replace setting the touch area, which is given the new
        // size explicitly. The label is centred in the enlarged button too.
        button->setContentSize(engine::Size(size.width * kButtonSizeFactor, size.height * kButtonSizeFactor));
        button->setTouchAreaSize(button->getContentSize());
        button->setName(b.key);
        button->setPosition(b.x, cy - 180);
        panel->addChild(button, kButtonZOrder);
        const engine::Size bs = button->getContentSize();
        engine::Label* label = gd()->onLabelStr(b.key, 38, kWhite, engine::Vec2(bs.width / 2, bs.height / 2), kFont);
        label->enableOutline(engine::Color4B(7, 7, 42, 255), 4);
        button->addChild(label);
    }
}

void DeleteAccountDialog::onExitBtn() {
    if (m_closing) return;
    // Set first, because removeFromParent runs onExit and may destroy the dialog.
    m_closing = true;
    removeFromParent();
}

// A cancel after a confirmed deletion does not call it off: the removal leads to onExit, which
// then ends the application at once.
void DeleteAccountDialog::onCancel() {
    if (gd()->onIsSwitchScene()) return;
    gd()->playEffect("Sound/close.mp3", false);
    onExitBtn();
}

void DeleteAccountDialog::onConfirm() {
    if (gd()->onIsSwitchScene()) return;
    gd()->playEffect("Sound/click.mp3", false);
    // Later taps skip the deletion and reach just the check for a pending end.
    if (!m_ending) {
        // Unsaved, the account stays as it was and so does the game: the dialog waits for
        // another confirm.
        if (!gd()->clearLocalAccountData()) return;
        m_ending = true;
        stopWriters();
        // Must follow clearLocalAccountData, which needs the store to accept its changes.
        engine::UserDefault::getInstance()->setReadOnly(true);
    }
    // One pending end, however often confirm is tapped.
    if (!isScheduled(kEndKey)) scheduleOnce([this](float) { endApplication(); }, kEndDelay, kEndKey);
}

// Pauses the running scene's tree except this dialog. GameData is paused through the scheduler
// because it is a target of its own and is not reached by walking the nodes.
void DeleteAccountDialog::stopWriters() {
    // The per-frame timers of the screens (ticket refills, challenge cycles) would write their
    // keys again before the end.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) pauseTree(scene, this);
    engine::Director::getInstance()->getScheduler()->pauseTarget(gd());
}

void DeleteAccountDialog::endApplication() { engine::Director::getInstance()->end(); }

void DeleteAccountDialog::onExit() {
    // This also drops the delayed end, so a confirmed deletion has to call endApplication directly
    // here.
    unscheduleAllCallbacks();
    if (m_ending) endApplication();
    engine::Node::onExit();
}
