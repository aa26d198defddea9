/*
 * Builds the ticket pop-up and carries out its claim. initView lays out the panel under a mask and
 * schedules refreshCountDown, which finds its nodes by the names given there. The GET button runs
 * onClaimBtn, which moves the waiting tickets inside one store transaction, refreshes the ticket
 * displays and then closes through onExitBtn. m_closed is shared by both buttons, so a tap that
 * arrives after closing has no effect.
 */
#include "home/TicketDialog.h"

#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/UserDefault.h"
#include "home/DialogMask.h"
#include "home/PopUpFrame.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"

namespace {
const char* const kFont = "over/fonts/BadComic-Italic.ttf";
const char* const kCountDownKey = "refreshCountDown";
const float kTextSize = 53;
const engine::Color4B kOutline(0, 0, 0, 255);
const int kOutlineWidth = 4;

engine::Label* whiteText(const std::string& text, engine::Vec2 position, const std::string& name) {
    engine::Label* label = GameData::getInstance()->onLabelDi(text, kTextSize, engine::Color3B(255, 255, 255), position, kFont);
    label->enableOutline(kOutline, kOutlineWidth);
    label->setName(name);
    return label;
}
}  // namespace

// Undoes the banner call made in initView. It sits in the destructor, so it runs when the dialog
// is destroyed, not when it merely leaves the stage.
TicketDialog::~TicketDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

void TicketDialog::initView(std::string) {
    m_closed = false;
    GameData::getInstance()->setBannerVisible(true, "");
    engine::Node* mask = addDialogMask(this, "mTicketLayer");
    engine::Sprite* panel = home::addPopUpPanel(mask, "setting/gst2_bg_1.png", "mTicketLayerNode");
    const engine::Size size = panel->getContentSize();
    const float cx = size.width / 2;
    const float cy = size.height / 2;
    home::addCloseButton(panel, engine::Vec2(size.width - 70, size.height - 30), [this](engine::Ref*) { onExitBtn(); });

    panel->addChild(whiteText("00:00:00", engine::Vec2(cx, cy + 200), "mCountDown"));
    engine::Sprite* icon = xal_CreateSprite("story/gkjr_ic_2.png");
    icon->setName("mIcon");
    icon->setScale(1.5f);
    icon->setPosition(cx - 100, cy);
    panel->addChild(icon, 1);
    panel->addChild(whiteText(" * 1", engine::Vec2(cx + 30, cy), "mNum"));

    MySprite* claim = xal_CreateMySprite("RemoveAds/qgg_bt_1.png", [this](engine::Ref*) { onClaimBtn(); }, kClickEffectScale);
    claim->setName("mBuyTicketBtn");
    claim->setPosition(cx, cy - 180);
    panel->addChild(claim, home::kPopUpButtonZOrder);
    claim->addChild(whiteText("GET", engine::Vec2(claim->getContentSize().width / 2, claim->getContentSize().height / 2), "mGet"));

    schedule([this](float dt) { refreshCountDown(dt); }, kCountDownKey);
}

void TicketDialog::refreshCountDown(float) {
    engine::Node* mask = getChildByName("mTicketLayer");
    engine::Node* panel = mask ? mask->getChildByName("mTicketLayerNode") : nullptr;
    // The callback can run without a complete layout, so a missing node ends it before the refill
    // clock is touched.
    if (!panel || !panel->getChildByName("mCountDown") || !panel->getChildByName("mIcon") || !panel->getChildByName("mNum")) {
        return;
    }
    GameData::getInstance()->startTicketWaitIfNone(engine::clock::nowSeconds());
}

// With 3 tickets held and 2 waiting, the store drops to 0 and the balance becomes 5. A failed
// commit returns before the displays are refreshed and leaves m_closed false, so GET can be
// pressed again.
void TicketDialog::onClaimBtn() {
    if (m_closed) return;
    GameData* gd = GameData::getInstance();
    {
        // The waiting tickets leave their store and reach the balance in one transaction.
        engine::StoreTransaction claim;
        gd->setLastGetTicketTime(static_cast<int>(engine::clock::nowSeconds()));
        // The count has to be read before the store is zeroed, or nothing would be credited. A
        // negative count adds 0, and the saturating add stops a huge balance from wrapping round.
        const int waiting = gd->getTicketStoreNum();
        gd->setTicketStoreNum(0);
        gd->setCurrentTicket(saturating::add(gd->getCurrentTicket(), waiting > 0 ? waiting : 0));
        // The dialog stays open with the tickets still waiting.
        if (!claim.commit()) return;
    }
    // Both refreshes come before onExitBtn, because closing detaches the dialog from the parent
    // that is used here.
    if (engine::Node* parent = getParent()) gd->updateTicket(parent, false, "");
    gd->updateTicket(this, false, "");
    onExitBtn();
}

void TicketDialog::onExitBtn() {
    if (m_closed) return;
    // The flag is set before the removal, since dropping the parent's reference may destroy this
    // object; no member is touched afterwards.
    m_closed = true;
    removeFromParent();
}

void TicketDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Layer::onExit();
}
