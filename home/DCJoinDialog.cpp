/*
 * Builds the invitation pop-up and answers its two buttons. initView turns the banner on, hangs
 * the panel on a touch-swallowing mask and lays out everything in the panel's own coordinates. The
 * join button opens the page and leaves the dialog open; the close button goes through onCloseBtn
 * to onExitBtn, which removes the node. Both handlers ignore taps while a scene switch is under
 * way. The banner is turned off in the destructor and not in the closing path, so it also goes
 * when the whole scene is torn down.
 */
#include "home/DCJoinDialog.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "home/DialogMask.h"
#include "home/PopUpFrame.h"
#include "home/WebAddress.h"
#include "kit/AppSettings.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace {
const char* const kFont = "over/fonts/BadComic-Italic.ttf";
const char* const kTitle = "Join Our Discord!";
const char* const kBody =
    "Join us and be a part of an exciting hub for gamers to connect, share experiences, and have a blast!";
const char* const kJoin = "JOIN NOW";
const float kPanelHeightFactor = 1.2f;
const float kBodyWidth = 600;
}  // namespace

// The counterpart of the setBannerVisible(true) call in initView. It runs when the last reference
// is released, which may be later than the removal from the parent.
DCJoinDialog::~DCJoinDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

void DCJoinDialog::initView() {
    GameData* gd = GameData::getInstance();
    m_closed = false;
    gd->setBannerVisible(true, "dcJoin");
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    engine::Node* mask = addDialogMask(this, "mBuyPassBattleLayer");
    engine::Sprite* panel = home::addPopUpPanel(mask, "mod/gst2_bg_1.png", "mAchievementBottom");
    const engine::Size own = panel->getContentSize();
    // The panel is stretched before its size is read again, so the positions below refer to the
    // taller panel: a height of 1000 becomes 1200 and cy is 600.
    panel->setContentSize(engine::Size(own.width, own.height * kPanelHeightFactor));
    const engine::Size size = panel->getContentSize();
    const engine::Vec2 rest = panel->getPosition();
    // Starts one window height above the resting place. The move is relative by the same height,
    // so it ends exactly where addPopUpPanel had put the panel.
    panel->setPosition(rest.x, rest.y + win.height);
    panel->runAction(engine::MoveBy::create(kSlideSeconds, engine::Vec2(0, -win.height)));
    const float cx = size.width / 2;
    const float cy = size.height / 2;

    home::addCloseButton(panel, engine::Vec2(size.width - 70, size.height - 50), [this](engine::Ref*) { onCloseBtn(); });
    engine::Sprite* plate = xal_CreateSprite("setting/sz_pic_1.png");
    plate->setPosition(cx, cy + 300);
    panel->addChild(plate);
    // Two copies of the title, the white one 5 higher than the black, which shows as a shadow
    // beneath it.
    home::addTwinTitle(panel, gd->onLabelDi(kTitle, 45, engine::Color3B(0, 0, 0), engine::Vec2(cx, cy + 325), kFont),
                       gd->onLabelDi(kTitle, 45, engine::Color3B(255, 255, 255), engine::Vec2(cx, cy + 330), kFont));
    for (float side : {-230.0f, 230.0f}) {
        engine::Sprite* ornament = xal_CreateSprite("mod/gst2_pic_1.png");
        ornament->setPosition(cx + side, cy + 260);
        panel->addChild(ornament);
    }

    engine::Sprite* board = xal_CreateSprite("vip/DC_bg_1.png");
    board->setPosition(cx, cy + 70);
    panel->addChild(board);
    // The text is a child of the board, so its position is the middle of the board and not of the
    // panel.
    engine::Label* body = gd->onLabelDi(kBody, 38, engine::Color3B(211, 222, 244),
                                        engine::Vec2(board->getContentSize().width / 2, board->getContentSize().height / 2), kFont);
    body->setName("mLabel3");
    body->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    body->setMaxLineWidth(kBodyWidth);
    board->addChild(body);

    engine::Sprite* lower = xal_CreateSprite("vip/DC_pic_2.png");
    lower->setPosition(cx, cy - 190);
    panel->addChild(lower);
    engine::Sprite* badge = xal_CreateSprite("vip/DC_pic_1.png");
    badge->setPosition(cx + 125, size.height);
    panel->addChild(badge);

    MySprite* join = xal_CreateMySprite("RemoveAds/qgg_bt_1.png", [this](engine::Ref*) { onJoinBtn(); }, kClickEffectScale);
    join->setName("mBuyMoneyBtn");
    join->setPosition(cx, cy - 370);
    panel->addChild(join, home::kPopUpButtonZOrder);
    // One pulse takes 0.8 s, 0.4 s each way between full size and 0.9.
    join->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseSeconds, 1.0f), engine::ScaleTo::create(kPulseSeconds, 0.9f))));
    engine::Label* text = gd->onLabelDi(kJoin, 38, engine::Color3B(255, 255, 255),
                                        engine::Vec2(join->getContentSize().width / 2 + 5, join->getContentSize().height / 2 + 5), kFont);
    text->enableOutline(engine::Color4B(7, 7, 42, 255), 4);
    join->addChild(text);
}

void DCJoinDialog::onJoinBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect("Sound/click.mp3", false);
    openWebAddress(AppSettings::getInstance()->communityInviteUrl);
    // Recorded on the tap, whether or not the page could be opened.
    gd->setIsChooseOpenDiscordWnd();
}

void DCJoinDialog::onCloseBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect("Sound/close.mp3", false);
    onExitBtn();
}

void DCJoinDialog::onExitBtn() {
    if (m_closed) return;
    // Set before the removal, which may release the last reference to the dialog. No member may be
    // touched after removeFromParent.
    m_closed = true;
    removeFromParent();
}

void DCJoinDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Layer::onExit();
}
