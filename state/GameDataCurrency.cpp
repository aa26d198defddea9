// GameData: the top currency bar (settings, avatar, coin, diamond and ticket counters), its
// refreshes and the positions the fly-ins aim at. Screens find the bar by node names.
#include "state/GameData.h"

#include <new>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "home/HomeScene.h"
#include "home/MoneyDialog.h"
#include "home/SettingDialog.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#if RHYTHM_DEVELOPER
#include "profile/GmDialog.h"
#endif

namespace {

// Builds the currency bar under a host node and later finds it again by node names instead of kept
// pointers. addMoneyBtn creates the bar and hands it to addDiamondBtn and addTicketBtn. Balances
// are read when a counter is built, so a later change shows only after one of the update methods
// runs. Refreshes reach both the host's bar and that of an open rename dialog, while position
// queries aim at a single one.
const char* const kTag = "currency";

// These names link the building code with the refresh and aim code. The bar must be a direct child
// of its host and the buttons direct children of the bar, or the lookups return null.
const char* const kBarName = "mUserBg";
const char* const kMoneyBtnName = "mMoneyBtn";
const char* const kDiamondBtnName = "mDiamondBtn";
const char* const kTicketBtnName = "mTicketBtn";
const char* const kIconName = "mSp";
const char* const kLabelName = "mLabel";
const char* const kRenameDialogName = "mInputDialog";

const char* const kBarPicture = "song/syn_bg_2.png";
const char* const kSetPicture = "song/syn_ic_4.png";
const char* const kGmPicture = "user/grtc_bg_3_2.png";
const char* const kMoneyBtnPicture = "song/syn_bg_2_4.png";
const char* const kMoneyIconPicture = "song/syn_bg_2_5.png";
const char* const kDiamondBtnPicture = "song/syn_bg_2_3.png";
const char* const kDiamondIconPicture = "song/syn_bg_2_6.png";
const char* const kTicketBtnPicture = "song/syn_bg_2_3.png";
const char* const kTicketIconPicture = "song/syn_bg_2_7.png";
const char* const kAddPicture = "song/add.png";
// Not an updatable asset: used as it stands.
const char* const kDigitPicture = "song/sz_b.png";
const char* const kTicketFont = "over/fonts/CarterOne-Regular.ttf";
const float kTicketFontSize = 22.0f;
const int kTicketOutline = 3;
// The negative spacing draws the digits closer together than their cells in the picture.
const float kDigitKerning = -14.0f;
const float kTicketTextScale = 0.6f;

const int kBarZOrder = 201;
const int kBarChildZOrder = 100;
const int kDialogZOrder = 9999;
// The bar hangs this far above the host's top edge.
const float kBarDrop = 85.0f;

const float kPulseScale = 1.1f;
const float kPulseHalf = 0.1f;
const float kHomeDelay = 0.25f;

// Fallback aims when there is no bar (coins; diamonds and tickets) or no counter.
const float kFallbackMoneyX = 305.0f;
const float kFallbackOtherX = 455.0f;
const float kFallbackNoCounterX = 55.0f;
const float kFallbackTopOffset = 55.0f;

const char* const kClickSound = "Sound/click.mp3";

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// The result is in the node's own coordinates, so it serves as a base for placing children but not
// as a position on the screen.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// Every bar button first ignores taps while a scene switch runs, then clicks.
bool beginTap() {
    // The switch is tested before the sound, so an ignored tap stays silent. A caller must stop
    // when this returns false.
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return false;
    gd->playEffect(kClickSound, false);
    return true;
}

MySprite* makeButton(const std::string& picture, const MySpriteCallback& callback,
                     const char* name) {
    // The picture goes through getRealPath, so a downloaded one replaces the built-in one while
    // updates are on.
    MySprite* button =
        xal_CreateMySprite(GameData::getInstance()->getRealPath(picture), callback, kClickEffectNone);
    button->setName(name);
    return button;
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& picture, const char* name,
                           engine::Vec2 position) {
    engine::Sprite* sprite = xal_CreateSprite(GameData::getInstance()->getRealPath(picture));
    sprite->setName(name);
    sprite->setPosition(position);
    parent->addChild(sprite, kBarChildZOrder);
    return sprite;
}

// The character-map digits cut from kDigitPicture: ten glyphs from "0".
engine::Label* makeDigits(int value) {
    engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(kDigitPicture);
    // Callers accept null and leave the button without a number, so a missing picture does not
    // cost the player the button itself.
    if (!texture) {
        engine::log::warn(kTag, "digit picture missing; counter shows no number");
        return nullptr;
    }
    const engine::Size size = texture->getContentSize();
    // The picture is one row of ten equal cells: a width of 200 gives glyphs 20 wide, and a
    // fraction is cut off by the cast.
    engine::Label* label = engine::Label::createWithCharMap(texture, static_cast<int>(size.width / 10),
                                                            static_cast<int>(size.height), '0');
    if (!label) return nullptr;
    label->setAdditionalKerning(kDigitKerning);
    label->setString(std::to_string(value));
    // showCounter finds the label by this name; without it the number would stay at its first
    // value.
    label->setName(kLabelName);
    return label;
}

// Running actions are stopped and the scale reset first, so a pulse that arrives during another
// starts from normal size instead of a half-grown one. The whole effect takes 0.2 seconds.
void pulse(engine::Node* node) {
    node->stopAllActions();
    node->setScale(1.0f);
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseHalf, kPulseScale),
                                             engine::ScaleTo::create(kPulseHalf, 1.0f)));
}

// Goes from host to bar to button and returns null when any of them is missing, so callers need a
// single test.
engine::Node* findCounter(engine::Node* node, const char* counter) {
    if (!node) return nullptr;
    engine::Node* bar = node->getChildByName(kBarName);
    return bar ? bar->getChildByName(counter) : nullptr;
}

// The rename dialog carries its own bar; position queries aim at it when it is there.
engine::Node* aimHost(engine::Node* node) {
    if (!node) return nullptr;
    engine::Node* dialog = node->getChildByName(kRenameDialogName);
    return dialog ? dialog : node;
}

// Gives a world position for every state. Without a bar it is fallbackX, and with a bar that lacks
// this counter, such as tickets under isHotOpenHide, it is the fixed left position. In a window
// 720 high both lie at y = 665.
engine::Vec2 counterPos(engine::Node* node, const char* counter, float fallbackX) {
    const float top = winSize().height - kFallbackTopOffset;
    if (!node || !node->getChildByName(kBarName)) return engine::Vec2(fallbackX, top);
    engine::Node* button = findCounter(node, counter);
    if (!button) return engine::Vec2(kFallbackNoCounterX, top);
    engine::Node* target = button->getChildByName(kIconName);
    // A button without an icon is aimed at as a whole.
    if (!target) target = button;
    // The conversion gives the world position of the target's lower-left corner, and half its size
    // moves the aim to its centre.
    return target->convertToWorldSpace(engine::Vec2::ZERO) + centreOf(target);
}

void openSettings(const std::string& placement) {
    if (!beginTap()) return;
    engine::Scene* scene = runningScene();
    // The name works as a guard: while a settings layer is open, a second tap plays the sound but
    // adds no other.
    if (!scene || scene->getChildByName("mSetLayer")) return;
    SettingDialog* dialog = SettingDialog::create();
    if (!dialog) return;
    dialog->setName("mSetLayer");
    scene->addChild(dialog, kDialogZOrder);
    // initView runs after addChild, so the dialog is already part of the scene when it builds its
    // content.
    dialog->initView(placement);
}

#if RHYTHM_DEVELOPER
void openGmPanel() {
    if (!beginTap()) return;
    engine::Scene* scene = runningScene();
    if (!scene) return;
    // An open panel is replaced rather than kept, so there is never more than one under this name.
    scene->removeChildByName(GmDialog::kNodeName);
    GmDialog* panel = new (std::nothrow) GmDialog();
    if (!panel) return;
    if (!panel->init()) {
        // Until autorelease is called, this function owns the panel and has to delete it when init
        // fails.
        delete panel;
        return;
    }
    panel->autorelease();
    panel->setName(GmDialog::kNodeName);
    scene->addChild(panel, GmDialog::kZOrder);
    panel->initView();
}
#endif

void openMoneyDialog(const std::string& placement) {
    if (!beginTap()) return;
    engine::Scene* scene = runningScene();
    if (!scene) return;
    MoneyDialog* dialog = MoneyDialog::create();
    if (!dialog) return;
    dialog->setName("mMoneyDialog");
    scene->addChild(dialog, kDialogZOrder);
    dialog->initView(placement);
}

// Does the switch test itself instead of calling beginTap, because the click should sound only
// once there is a scene to act on.
void goToShop(const std::string& placement) {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    engine::Scene* scene = runningScene();
    if (!scene) return;
    scene->removeChildByName("NewStoryChallengeDialog");
    gd->playEffect(kClickSound, false);
    // The flag is set before either route starts, so whatever handles the notification or builds
    // the home scene can already read it.
    gd->setCurGotoShop(true);
    // Outside the settlement the shop is requested by notification and the scene stays. From the
    // settlement a new home scene is needed first, and it replaces the current one after 0.25
    // seconds.
    if (placement != "settlement") {
        engine::NotificationCenter::getInstance()->postNotification("addShopLayer");
        return;
    }
    gd->onSwitchScene(false, true, 999, 0.0f);
    scene->scheduleOnce(
        [](float) {
            HomeScene* home = HomeScene::create();
            // If creation fails, the current scene stays in place.
            if (home) engine::Director::getInstance()->replaceScene(home);
        },
        kHomeDelay, "mHome");
}

}  // namespace

// Coins and diamonds are shown whatever showButtons says; that parameter governs the settings
// button, the bar picture and the avatar. Tickets depend on isHotOpenHide alone.
void GameData::addMoneyBtn(engine::Node* host, std::string placement, bool showButtons) {
    if (!host) return;
    engine::Sprite* bar = xal_CreateSprite(getRealPath(kBarPicture));
    // Tested before anything is attached, so a failure leaves the host without a half-built bar.
    if (!bar->getTexture()) {
        engine::log::warn(kTag, "bar picture missing; no currency bar");
        return;
    }
    const engine::Size hostSize = host->getContentSize();
    bar->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // The anchor is the top centre, so this y is the bar's upper edge: a host 1280 high with no
    // drop gives 1365. getTopDropHeight turns its unset value of -1 into 0, so it cannot shift the
    // bar.
    bar->setPosition(hostSize.width / 2, hostSize.height + getTopDropHeight() + kBarDrop);
    bar->setOpacity(showButtons ? 255 : 0);
    bar->setName(kBarName);
    host->addChild(bar, kBarZOrder);
    const engine::Vec2 centre = centreOf(bar);

    // The placement is captured by value because the tap comes long after this method has
    // returned.
    MySprite* setBtn = makeButton(kSetPicture, [placement](engine::Ref*) { openSettings(placement); }, "mSetBtn");
    setBtn->setPosition(centre + engine::Vec2(320, -28));
    bar->addChild(setBtn, kBarChildZOrder);
    setBtn->setVisible(showButtons);

#if RHYTHM_DEVELOPER
    // Only developer builds have it: it shows no picture but takes taps.
    MySprite* gmBtn = makeButton(kGmPicture, [](engine::Ref*) { openGmPanel(); }, "mGmBtn");
    gmBtn->setPosition(centre + engine::Vec2(-20, -120));
    bar->addChild(gmBtn, kBarChildZOrder);
    gmBtn->setOpacity(0);
#endif

    // Has to be settled before the counters are placed, since each one has a position for a bar
    // with the avatar and one for a bar without it.
    bool withAvatar = false;
    if (showButtons) {
        if (isHotOpenHide()) {
            bar->setOpacity(0);
        } else {
            addPictureBtn(bar);
            withAvatar = true;
        }
    }

    MySprite* moneyBtn =
        makeButton(kMoneyBtnPicture, [placement](engine::Ref*) { openMoneyDialog(placement); }, kMoneyBtnName);
    const engine::Size moneySize = moneyBtn->getContentSize();
    addPicture(moneyBtn, kMoneyIconPicture, kIconName, engine::Vec2(-6, moneySize.height / 2 - 2));
    addPicture(moneyBtn, kAddPicture, "mMoneyAdd", engine::Vec2(95, moneySize.height / 2 - 2));
    // For a bar 750 wide the centre is at 375, so the coin button lies at x = 368 beside the
    // avatar and at 135 without it.
    moneyBtn->setPosition(centre + (withAvatar ? engine::Vec2(-7, -24) : engine::Vec2(-240, -40)));
    bar->addChild(moneyBtn, kBarChildZOrder);
    if (engine::Label* digits = makeDigits(getCurMoney())) {
        // Slightly right of the middle, to make room for the icon on the left edge: a button 200
        // wide puts the number at x = 94.
        digits->setPosition(moneySize.width * 0.52f - 10, moneySize.height / 2);
        moneyBtn->addChild(digits);
    }

    addDiamondBtn(bar, placement, withAvatar);
    if (!isHotOpenHide()) addTicketBtn(bar, placement, withAvatar);
}

// Needs only the bar, not its host. withAvatar must match the value used for the coin button, or
// the counters will not line up.
void GameData::addDiamondBtn(engine::Node* bar, std::string placement, bool withAvatar) {
    if (!bar) return;
    MySprite* button =
        makeButton(kDiamondBtnPicture, [placement](engine::Ref*) { goToShop(placement); }, kDiamondBtnName);
    const engine::Size size = button->getContentSize();
    addPicture(button, kDiamondIconPicture, kIconName, engine::Vec2(-6, size.height / 2 - 5));
    addPicture(button, kAddPicture, "mDiamondAdd", engine::Vec2(82, size.height / 2));
    button->setPosition(centreOf(bar) + (withAvatar ? engine::Vec2(127, -24) : engine::Vec2(-45, -40)));
    bar->addChild(button, kBarChildZOrder);
    if (engine::Label* digits = makeDigits(getCurDiamond())) {
        digits->setPosition(size.width * 0.52f - 10, size.height / 2);
        button->addChild(digits);
    }
}

// The callback is empty and the placement goes unused, as this counter only displays and opens
// nothing.
void GameData::addTicketBtn(engine::Node* bar, std::string, bool withAvatar) {
    if (!bar) return;
    MySprite* button = makeButton(kTicketBtnPicture, [](engine::Ref*) {}, kTicketBtnName);
    const engine::Size size = button->getContentSize();
    addPicture(button, kTicketIconPicture, kIconName, engine::Vec2(-6, size.height / 2));
    // The plus picture is created but hidden, so it can still be found by name under the button.
    addPicture(button, kAddPicture, "mTicketAdd", engine::Vec2(140, size.height / 2 - 2))->setVisible(false);
    button->setPosition(centreOf(bar) + (withAvatar ? engine::Vec2(257, -24) : engine::Vec2(124, -40)));
    bar->addChild(button, kBarChildZOrder);
    const std::string count = std::to_string(getCurrentTicket());
    engine::Label* label = engine::Label::createWithTTF(count, kTicketFont, kTicketFontSize);
    // If the font file gives no label, the system font takes over, so the count still appears.
    if (!label) label = engine::Label::createWithSystemFont(count, kTicketFont, kTicketFontSize);
    label->enableOutline(engine::Color4B::BLACK, kTicketOutline);
    label->setName(kLabelName);
    label->setPosition(size.width * 0.52f - 3, size.height / 2);
    button->addChild(label);
}

// An open rename dialog has a bar of its own, so both are refreshed and show the same number.
// Where a bar or counter is missing, that half does nothing.
void GameData::updateMoney(engine::Node* node, bool pulseIt, int value) {
    if (!node) return;
    if (engine::Node* dialog = node->getChildByName(kRenameDialogName)) updateMoneySp(dialog, pulseIt, value);
    updateMoneySp(node, pulseIt, value);
}

void GameData::updateDiamond(engine::Node* node, bool pulseIt, int value) {
    if (!node) return;
    if (engine::Node* dialog = node->getChildByName(kRenameDialogName)) updateDiamondSp(dialog, pulseIt, value);
    updateDiamondSp(node, pulseIt, value);
}

void GameData::updateTicket(engine::Node* node, bool pulseIt, std::string text) {
    if (!node) return;
    if (engine::Node* dialog = node->getChildByName(kRenameDialogName)) updateTicketSp(dialog, pulseIt, text);
    updateTicketSp(node, pulseIt, text);
}

namespace {

// A value below 1 asks for the real balance.
void showCounter(engine::Node* button, bool pulseIt, int value, int balance) {
    // The coin and diamond counters share this. With a balance of 300, a value of 250 shows 250,
    // while 0 or less shows 300.
    if (!button) return;
    // The label can be missing when the digits could not be built; the icon still pulses in that
    // case.
    if (auto* label = dynamic_cast<engine::Label*>(button->getChildByName(kLabelName))) {
        label->setString(std::to_string(value >= 1 ? value : balance));
        if (pulseIt) pulse(label);
    }
    if (!pulseIt) return;
    if (engine::Node* icon = button->getChildByName(kIconName)) pulse(icon);
}

}  // namespace

void GameData::updateMoneySp(engine::Node* node, bool pulseIt, int value) {
    showCounter(findCounter(node, kMoneyBtnName), pulseIt, value, getCurMoney());
}

void GameData::updateDiamondSp(engine::Node* node, bool pulseIt, int value) {
    showCounter(findCounter(node, kDiamondBtnName), pulseIt, value, getCurDiamond());
}

// Unlike the other counters it takes text, needs the label to do anything and pulses the label
// alone, not the icon.
void GameData::updateTicketSp(engine::Node* node, bool pulseIt, std::string text) {
    engine::Node* button = findCounter(node, kTicketBtnName);
    auto* label = button ? dynamic_cast<engine::Label*>(button->getChildByName(kLabelName)) : nullptr;
    if (!label) return;
    if (!text.empty()) {
        label->setScale(kTicketTextScale);
        label->setString(text);
    } else {
        // Undoes the smaller scale that an earlier call with text may have left on the label.
        label->setScale(1.0f);
        label->setString(std::to_string(getCurrentTicket()));
    }
    if (pulseIt) pulse(label);
}

// This group aims at the rename dialog's bar when that dialog is open. The Sp variants below use
// exactly the node they are given.
engine::Vec2 GameData::getMoneyBtnPos(engine::Node* node) { return getMoneyBtnSpPos(aimHost(node)); }

engine::Vec2 GameData::getDiamondBtnPos(engine::Node* node) { return getDiamondBtnSpPos(aimHost(node)); }

engine::Vec2 GameData::getTicketBtnPos(engine::Node* node) { return getTicketBtnSpPos(aimHost(node)); }

engine::Vec2 GameData::getMoneyBtnSpPos(engine::Node* node) {
    return counterPos(node, kMoneyBtnName, kFallbackMoneyX);
}

engine::Vec2 GameData::getDiamondBtnSpPos(engine::Node* node) {
    return counterPos(node, kDiamondBtnName, kFallbackOtherX);
}

engine::Vec2 GameData::getTicketBtnSpPos(engine::Node* node) {
    return counterPos(node, kTicketBtnName, kFallbackOtherX);
}

// Read from UserDefault at every call, with 0 for a player who has no stored count.
int GameData::getCurrentTicket() const {
    return engine::UserDefault::getInstance()->getIntegerForKey("curTicket", 0);
}
