/*
 * Builds a panel of three currency blocks and a set of switches, and applies their taps to
 * GameData. Each block is driven by one Currency record that holds its captions and the functions
 * to read, store and redraw its balance, so addTitle, dealAmounts and applyAmount serve all three.
 * The switches share addSwitch, whose callback picks the effect by button name and then runs an
 * optional method that rewrites the caption. Titles and captions are found again by node name, so
 * they must be added before they are filled.
 */
#include "profile/GmDialog.h"

#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/UserDefault.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "profile/ProfileKit.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"

namespace {

using namespace profilekit;

const char* const kCloseSound = "Sound/close.mp3";
const char* const kBackPicture = "song/back.png";
const char* const kButtonPicture = "story/gs_bt_4.png";
const engine::Color4B kOutline(4, 13, 45, 255);
const int kOutlineWidth = 4;
const float kTitleSize = 28;
const float kAmountCaptionSize = 21;
const float kSwitchCaptionSize = 28;
const float kAmountScale = 0.7f;
const int kButtonZ = 999;
const uint8_t kBackdropOpacity = 204;
const int kBackdropZ = -1;
const int kSlots = 4;
const float kShakeLength = 50;

// Arrangement: the back button in the top left, the blocks from the top down, the switches
// below them in two columns.
const engine::Vec2 kBackInset(60, 60);
// A block's title sits 150 + 180 * block below the top edge and its buttons 80 lower: block 2 in a
// window 1280 high has its title at 770 and its buttons at 690.
const float kFirstTitleDrop = 150;
const float kBlockPitch = 180;
const float kAmountDrop = 80;
const float kSlotX[kSlots] = {120, 280, 440, 600};
// Measured from the bottom edge, unlike the blocks, so the space between the ticket buttons and
// the first switch changes with the window height; at 1280 it is 690 - 620 = 70.
const float kSwitchTop = 620;
const float kSwitchPitch = 95;
const float kLeftColumn = 180;
const float kRightColumn = 540;

engine::Label* makeCaption(const std::string& text, float size) {
    return makeOutlinedText(text, kComicFont, size, kOutline, kOutlineWidth);
}

std::string flagText(bool on) { return on ? "true" : "false"; }

}  // namespace

// One currency block: its title, its four slots ("" leaves a slot empty) and its balance.
struct GmDialog::Currency {
    int block;
    const char* titleText;
    const char* titleName;
    const char* slots[kSlots];
    int (*balance)();
    void (*store)(int);
    void (*refresh)(engine::Node*);
    void (GmDialog::*change)();
};

namespace {

GameData* gd() { return GameData::getInstance(); }

// Built on first use and alive until the program ends. The amount buttons keep a reference to the
// record in their callbacks, so it must outlive initView; the same holds for the two records
// below.
const GmDialog::Currency& money() {
    static const GmDialog::Currency c{0,
                                      "[GM]Increase Money,current:",
                                      "gmTitle1",
                                      {"+1", "+100", "+500", "=0"},
                                      [] { return gd()->getCurMoney(); },
                                      [](int n) { gd()->setCurMoney(n); },
                                      [](engine::Node* node) { gd()->updateMoney(node, false, 0); },
                                      &GmDialog::changeMoney};
    return c;
}

const GmDialog::Currency& diamonds() {
    static const GmDialog::Currency c{1,
                                      "[GM]Increase Diamond,current:",
                                      "gmTitle2",
                                      {"+1", "+20", "+100", "=0"},
                                      [] { return gd()->getCurDiamond(); },
                                      [](int n) { gd()->setCurDiamond(n); },
                                      [](engine::Node* node) { gd()->updateDiamond(node, false, 0); },
                                      &GmDialog::changeDiamond};
    return c;
}

const GmDialog::Currency& tickets() {
    static const GmDialog::Currency c{2,
                                      "[GM]Increase Ticket,current:",
                                      "gmTitle3",
                                      {"+1", "+100", "", "=0"},
                                      [] { return gd()->getCurrentTicket(); },
                                      [](int n) { gd()->setCurrentTicket(n); },
                                      [](engine::Node* node) { gd()->updateTicket(node, false, ""); },
                                      &GmDialog::changeTicket};
    return c;
}

}  // namespace

bool GmDialog::init() { return engine::Node::init(); }

void GmDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void GmDialog::initView() {
    const engine::Size win = winSize();
    setContentSize(win);
    addTouchMask(this, "mBgLayer", kBackdropOpacity, kBackdropZ, [] { return true; });

    MySprite* back = xal_CreateMySprite(
        kBackPicture,
        [this](engine::Ref* sender) {
            // A tap during a scene change is dropped before the sound and the removal.
            if (gd()->onIsSwitchScene()) return;
            gd()->playEffect(kCloseSound, false);
            onExitBtn(sender);
        },
        kClickEffectNone);
    back->setName("backItem");
    back->setIsSwallowTouch(false);
    back->setPosition(kBackInset.x, win.height - kBackInset.y);
    addChild(back, kButtonZ);

    addTitle(money());
    dealMoney();
    addTitle(diamonds());
    dealDiamond();
    addTitle(tickets());
    dealTicket();

    addSwitch("signBtn", "new day", "signLabel", kLeftColumn, kSwitchTop, nullptr);
    // An empty caption still creates a label, which the status methods fill later, while a null
    // one creates none. The six buttons run down in steps of 95: 620, 525, 430, 335, 240, 145.
    const struct {
        const char* name;
        const char* caption;
        const char* captionName;
        void (GmDialog::*onTap)();
    } switches[] = {
        {"autoBtn", "", "autoLabel", &GmDialog::changeAutoPlayStatus},
        {"autoPassBtn", "", "autoPassLabel", &GmDialog::changeAutoPassStatus},
        {"openBossBtn", "boss open", "openBossLabel", nullptr},
        {"openDailyBtn", "daily open", "openDailyLabel", nullptr},
        {"testEndBtn", nullptr, nullptr, nullptr},
        {"testDoBtn", nullptr, nullptr, nullptr},
    };
    float y = kSwitchTop;
    for (const auto& s : switches) {
        addSwitch(s.name, s.caption, s.captionName, kRightColumn, y, s.onTap);
        y -= kSwitchPitch;
    }
    // These look the buttons and labels up by name, so they can only run after the loop has added
    // them.
    changeAutoPlayStatus();
    changeAutoPassStatus();
}

void GmDialog::addTitle(const Currency& currency) {
    const engine::Size win = winSize();
    engine::Label* title = makeCaption("", kTitleSize);
    title->setName(currency.titleName);
    title->setPosition(win.width / 2, win.height - kFirstTitleDrop - currency.block * kBlockPitch);
    addChild(title);
    // Finds the label among the children, so it has to follow addChild; until then the title is
    // empty.
    changeTitle(currency);
}

void GmDialog::dealMoney() { dealAmounts(money()); }
void GmDialog::dealDiamond() { dealAmounts(diamonds()); }
void GmDialog::dealTicket() { dealAmounts(tickets()); }

void GmDialog::dealAmounts(const Currency& currency) {
    const engine::Size win = winSize();
    const float y = win.height - kFirstTitleDrop - currency.block * kBlockPitch - kAmountDrop;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string caption = currency.slots[slot];
        // An empty slot is skipped but keeps its number and its gap: the ticket buttons are
        // gmBtn3_1, gmBtn3_2 and gmBtn3_4, with "=0" in the same column as in the other blocks.
        if (caption.empty()) continue;
        MySprite* button = xal_CreateMySprite(
            kButtonPicture, [this, &currency, caption](engine::Ref*) { applyAmount(currency, caption); },
            kClickEffectScale);
        // Shown smaller; the touch area, in the button's own coordinates, shrinks with it.
        button->setScale(kAmountScale);
        const engine::Size size = button->getContentSize();
        button->setIsSwallowTouch(false);
        button->setName("gmBtn" + std::to_string(currency.block + 1) + "_" + std::to_string(slot + 1));
        button->setPosition(kSlotX[slot], y);
        addChild(button, kButtonZ);
        engine::Label* label = makeCaption(caption, kAmountCaptionSize);
        label->setName("gmBtnLabel" + std::to_string(slot + 1));
        label->setPosition(size.width / 2, size.height / 2);
        button->addChild(label);
    }
}

// Turns a button's caption into the new balance, stores it and then redraws the bars and the
// title. A caption other than "=0" needs one leading sign and then digits, because std::stoi
// throws on text without a number. With a balance of 250, "+100" is cut to "100" and 350 is
// stored.
void GmDialog::applyAmount(const Currency& currency, const std::string& caption) {
    // "+n" adds n, "=0" empties.
    const int value = caption == "=0" ? 0 : saturating::add(currency.balance(), std::stoi(caption.substr(1)));
    {
        engine::StoreTransaction change;
        currency.store(value);
        // Unsaved, the store's rollback has put the bars back and said so.
        if (!change.commit()) return;
    }
    // The parent is redrawn as well as the panel. Both wait for a successful commit, so no unsaved
    // balance is shown.
    if (engine::Node* parent = getParent()) currency.refresh(parent);
    currency.refresh(this);
    (this->*currency.change)();
}

void GmDialog::addSwitch(const char* name, const char* caption, const char* captionName, float x, float y,
                         void (GmDialog::*onTap)()) {
    // A copy as std::string makes the comparisons in the callback compare text; on the bare const
    // char* they would compare addresses.
    const std::string which = name;
    MySprite* button = xal_CreateMySprite(
        kButtonPicture,
        [this, which, onTap](engine::Ref*) {
            if (which == "signBtn") {
                engine::StoreTransaction reopen;
                gd()->setNewSignInState(true);
                if (!reopen.commit()) return;
            } else if (which == "autoBtn") {
                gd()->devAutoPlay = !gd()->devAutoPlay;
            } else if (which == "autoPassBtn") {
                gd()->devAutoPass = !gd()->devAutoPass;
            } else if (which == "openBossBtn") {
                gd()->setBossChallengeLastTime(0);
            } else if (which == "openDailyBtn") {
                gd()->setDailyChallengeStartTime(0);
            } else if (which == "testEndBtn") {
                gd()->doShake(kShakeLength);
            }
            // Runs after the flag has been flipped, so the status method writes the new value: a
            // tap on "autoBtn" with the flag off ends in the caption "auto open:true".
            if (onTap) (this->*onTap)();
        },
        kClickEffectScale);
    button->setName(name);
    button->setIsSwallowTouch(false);
    button->setPosition(x, y);
    addChild(button, kButtonZ);
    if (!caption) return;
    const engine::Size size = button->getContentSize();
    engine::Label* label = makeCaption(caption, kSwitchCaptionSize);
    label->setName(captionName);
    label->setPosition(size.width / 2, size.height / 2);
    button->addChild(label);
}

// Does nothing when the button or its label is missing, or when the node of that name is not a
// Label.
void GmDialog::setCaption(const char* button, const char* captionName, const std::string& text) {
    engine::Node* node = getChildByName(button);
    auto* label = node ? dynamic_cast<engine::Label*>(node->getChildByName(captionName)) : nullptr;
    if (label) label->setString(text);
}

// The number is read from the balance each time rather than passed in; 350 coins give
// "[GM]Increase Money,current:350".
void GmDialog::changeTitle(const Currency& currency) {
    if (auto* title = dynamic_cast<engine::Label*>(getChildByName(currency.titleName))) {
        title->setString(currency.titleText + std::to_string(currency.balance()));
    }
}

void GmDialog::changeMoney() { changeTitle(money()); }
void GmDialog::changeDiamond() { changeTitle(diamonds()); }
void GmDialog::changeTicket() { changeTitle(tickets()); }

void GmDialog::changeAutoPlayStatus() { setCaption("autoBtn", "autoLabel", "auto open:" + flagText(gd()->devAutoPlay)); }

void GmDialog::changeAutoPassStatus() {
    setCaption("autoPassBtn", "autoPassLabel", "S+ open:" + flagText(gd()->devAutoPass));
}

void GmDialog::onExitBtn(engine::Ref*) {
    if (mClosing) return;
    // Set first, because the removal may destroy the panel; a second call then returns before it
    // reaches removeFromParent.
    mClosing = true;
    removeFromParent();
}
