/*
 * Builds the rename dialog when it enters the scene and stores the typed name, paid for with coins
 * or with a video. A touch on the input box opens the keyboard, and each insertion passes
 * acceptsInsertion. Both buttons first ask hasStorableName; onPayBtn then stores at once, while
 * onVideoBtn starts a poll that leads to onInput when the video was earned. Both paths meet in
 * storeName, which saves name and price in one transaction, and end in close unless that save
 * fails.
 */
#include "profile/InputDialog.h"

#include <cmath>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "home/MoneyDialog.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "profile/ProfileKit.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/StringUtils.h"
#include "stats/InformationManager.h"

namespace {

using namespace profilekit;

const char* const kPanelPicture = "user/grtc_bg_1.png";
const char* const kPanelCloseButtonPicture = "mod/gst2_bt_1.png";
const char* const kTitlePicture = "user/grtc_pic_1.png";
const char* const kInputBoxPicture = "user/grtc_bg_1_2.png";
const char* const kPayPicture = "user/grtc_bt_2.png";
const char* const kCoinPicture = "user/grtc_bt_1_2.png";
const char* const kVideoPicture = "user/grtc_bt_1.png";
const char* const kVideoIconPicture = "user/grtc_bt_2_2.png";
const char* const kFieldFont = "Arial";
const char* const kPlacement = "InputDialog";
const char* const kVideoEvent = "ad_reward_click";
const char* const kVideoNames = "type;placement";
const char* const kVideoValues = "changename;user";
const int kVideoEarned = 3;
const int kVideoFailed = 4;

const uint8_t kBackdropOpacity = 204;
const int kBackdropZ = -1;
const int kButtonZ = 10;
const float kCloseInsetX = 70;
const float kCloseInsetY = 30;
const float kTitlePictureRise = 130;
const float kTitleSize = 60;
const float kTitleShadowRise = 155;
const float kTitleFaceRise = 160;
const engine::Vec2 kOrnamentOffset(265, 10);
const float kFieldSize = 40;
const float kFieldRise = 10;
const engine::Vec2 kPayOffset(-135, -140);
const engine::Vec2 kVideoOffset(135, -140);
const engine::Vec2 kVideoIconOffset(4, 2);
const float kPriceTextSize = 42;
const engine::Color4B kPriceOutline(7, 7, 42, 255);
const int kPriceOutlineWidth = 4;
const float kPriceGap = 5;

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

engine::Sprite* addResolved(engine::Node* parent, const char* picture, engine::Vec2 at) {
    engine::Sprite* sprite = makePicture(picture);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

bool InputDialog::init() { return engine::Node::init(); }

void InputDialog::onEnter() {
    engine::Node::onEnter();
    // Building starts here, so the dialog needs no separate call after it is added. m_built makes
    // a second entry into the scene keep the first set of children.
    initView();
}

void InputDialog::onExit() {
    // Stops a running video poll.
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void InputDialog::initView() {
    if (m_built) return;
    m_built = true;
    setContentSize(winSize());
    GameData::getInstance()->addMoneyBtn(this, kPlacement, false);
    addTouchMask(this, kBackdropName, kBackdropOpacity, kBackdropZ, [] { return true; });
    buildPanel();
}

void InputDialog::buildPanel() {
    const engine::Size win = winSize();
    engine::Sprite* panel = makePicture(kPanelPicture);
    panel->setPosition(win.width / 2, win.height / 2);
    panel->setName(kPanelName);
    addChild(panel);
    const engine::Size size = panel->getContentSize();
    const engine::Vec2 centre = centreOf(panel);

    MySprite* close = xal_CreateMySprite(kPanelCloseButtonPicture, [this](engine::Ref* sender) { onExitBtn(sender); },
                                         kClickEffectScale);
    close->setPosition(size.width - kCloseInsetX, size.height - kCloseInsetY);
    close->setName("mCloseBtn");
    panel->addChild(close, kButtonZ);
    addResolved(panel, kTitlePicture, centre + engine::Vec2(0, kTitlePictureRise));
    GameData* gd = GameData::getInstance();
    panel->addChild(gd->onLabelStr("Change Your Name", kMarkerFont, kTitleSize, engine::Color3B::BLACK,
                                   centre + engine::Vec2(0, kTitleShadowRise)));
    panel->addChild(gd->onLabelStr("Change Your Name", kMarkerFont, kTitleSize, engine::Color3B::WHITE,
                                   centre + engine::Vec2(0, kTitleFaceRise)));

    engine::Sprite* box = addResolved(panel, kInputBoxPicture, centre);
    box->setName(kInputBoxName);
    addResolved(panel, kOrnamentPicture, centre + kOrnamentOffset);
    addResolved(panel, kOrnamentPicture, centre + engine::Vec2(-kOrnamentOffset.x, kOrnamentOffset.y));

    m_textField = engine::TextField::create("", kFieldFont, kFieldSize);
    // The dialog is built even when the field could not be created, and the later methods test
    // m_textField before they use it. Both buttons then do nothing, as isNameNull reports an empty
    // name.
    if (m_textField) {
        m_textField->setPosition(centreOf(box) + engine::Vec2(0, kFieldRise));
        m_textField->setCursorEnabled(true);
        m_textField->setInsertFilter([](engine::TextField* field, const std::string& text) {
            return acceptsInsertion(field->getString(), text);
        });
        // The stored name is shown whole, even when longer than a typed one may be.
        m_textField->setString(InformationManager::getInstance()->getGameName());
        m_textField->setName("mTextField");
        box->addChild(m_textField);
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onInputBoxTouch(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, box);

    addPayButton(panel);
    addVideoButton(panel);
}

void InputDialog::addPayButton(engine::Node* panel) {
    MySprite* pay = xal_CreateMySprite(kPayPicture, [this](engine::Ref*) { onPayBtn(); }, kClickEffectNone);
    pay->setPosition(centreOf(panel) + kPayOffset);
    pay->setName("mPayBtn");
    panel->addChild(pay, kButtonZ);
    const engine::Size size = pay->getContentSize();
    engine::Sprite* coin = makePicture(kCoinPicture);
    coin->setAnchorPoint(engine::Vec2(1, 0.5f));
    pay->addChild(coin);
    engine::Label* price = makeOutlinedText(std::to_string(kRenamePrice), kComicFont, kPriceTextSize, kPriceOutline,
                                            kPriceOutlineWidth);
    price->setAnchorPoint(engine::Vec2(0, 0.5f));
    price->setName("mPrice");
    pay->addChild(price);
    // Icon and price, kPriceGap apart, centred together in the button.
    const float iconWidth = coin->getContentSize().width;
    // Half of what the pair leaves free. A button 200 wide with an icon of 40 and a price of 65
    // gives (200 - 110) / 2 = 45: the icon, anchored at its right edge, ends at 85, and the price,
    // anchored at its left, runs from 90 to 155.
    const float start = (size.width - (iconWidth + kPriceGap + price->getContentSize().width)) / 2;
    coin->setPosition(start + iconWidth, size.height / 2);
    price->setPosition(start + iconWidth + kPriceGap, size.height / 2);
}

void InputDialog::addVideoButton(engine::Node* panel) {
    MySprite* video = xal_CreateMySprite(kVideoPicture, [this](engine::Ref*) { onVideoBtn(); }, kClickEffectNone);
    video->setPosition(centreOf(panel) + kVideoOffset);
    video->setName("mVideoBtn");
    panel->addChild(video, kButtonZ);
    addResolved(video, kVideoIconPicture, centreOf(video) + kVideoIconOffset);
}

// ---- Keyboard ----------------------------------------------------------------------------

bool InputDialog::acceptsInsertion(const std::string& current, const std::string& inserted) {
    if (!isValidUtf8(inserted)) {
        engine::log::warn(kTag, "typed text is not valid UTF-8; not taken");
        return false;
    }
    // What the store would drop is not typed either, so the field shows what will be stored.
    if (textSafeToShow(inserted, inserted.size()) != inserted) {
        engine::log::warn(kTag, "typed text holds control, direction or invisible characters; not taken");
        return false;
    }
    // Counts characters rather than bytes, so "é" as one code point takes one place. An insertion
    // is taken or refused whole: with one place left, a pasted pair is refused, not cut. When the
    // stored name is already over the limit, nothing can be added until it is shortened.
    return codePointCount(current) + codePointCount(inserted) <= static_cast<std::size_t>(kMaxNameLength);
}

// Places the cursor and opens the keyboard for a touch in the box, and closes the keyboard for a
// touch outside it. The hit test is made here, in the box's own coordinates, with the edges
// counted as inside.
bool InputDialog::onInputBoxTouch(engine::Touch* touch, engine::Event*) {
    engine::Node* panel = getChildByName(kPanelName);
    engine::Node* box = panel ? panel->getChildByName(kInputBoxName) : nullptr;
    if (!box || !touch) return false;
    const engine::Vec2 inBox = box->convertToNodeSpace(touch->getLocation());
    const engine::Size size = box->getContentSize();
    const bool inside = inBox.x >= 0 && inBox.y >= 0 && inBox.x <= size.width && inBox.y <= size.height;
    if (inside) {
        if (!m_textField) return false;
        const float x = m_textField->convertToNodeSpace(touch->getLocation()).x;
        const float width = m_textField->getContentSize().width;
        // Characters, not bytes: a cursor between the bytes of one character would split it.
        const std::size_t n = m_textField->getCharCount();
        if (n >= 1) {
            std::size_t cursor = 0;
            // Treats all characters as equally wide. With width 200, n 5 and x 90 the cursor
            // becomes floor(0.45 * 5) = 2; left of the text it is 0, right of it n. A width of 0
            // never reaches the division, because an x above 0 is then already above the width.
            if (x > width) {
                cursor = n;
            } else if (x > 0) {
                cursor = static_cast<std::size_t>(std::floor(x / width * static_cast<float>(n)));
            }
            m_textField->setCursorPosition(cursor);
            m_textField->setString(m_textField->getString());
        }
        if (!m_attachWithIME) setAttachWithIME(true);
    } else if (m_textField && m_attachWithIME) {
        setAttachWithIME(false);
    }
    // Never claimed, so the buttons still get the touch.
    return false;
}

void InputDialog::setAttachWithIME(bool attach) {
    // Records what the dialog last asked for, not whether a keyboard is really up; close uses it
    // to decide whether to detach.
    m_attachWithIME = attach;
    if (!m_textField) return;
    if (attach) {
        m_textField->attachWithIME();
    } else {
        m_textField->detachWithIME();
    }
}

// ---- Paying ------------------------------------------------------------------------------

bool InputDialog::isNameNull() const { return !m_textField || m_textField->getString().empty(); }

// Run by both buttons before coins are taken or a video is started. The emptiness test comes first
// because it also covers a missing field, which makes the dereference after it valid.
bool InputDialog::hasStorableName() const {
    if (isNameNull()) return false;
    const std::string& text = m_textField->getString();
    if (!isValidUtf8(text)) {
        engine::log::warn(kTag, "the name in the field is not valid UTF-8; it cannot be taken");
        return false;
    }
    // A stored name shown whole, or spaces typed, may show as nothing once cleaned: nothing is
    // charged for it.
    if (showsAsBlank(InformationManager::nameToShow(text))) {
        engine::log::warn(kTag, "the name in the field shows as nothing; it cannot be taken");
        return false;
    }
    return true;
}

void InputDialog::onPayBtn() {
    if (m_closed || !hasStorableName()) return;
    GameData* gd = GameData::getInstance();
    gd->playEffect(kClickSound, false);
    const int coins = gd->getCurMoney();
    // A balance equal to the price is enough. With less, the coin dialog opens over the scene and
    // this one stays, keeping the typed name for another tap.
    if (coins < kRenamePrice) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        MoneyDialog* dialog = scene ? MoneyDialog::create() : nullptr;
        if (!dialog) return;
        dialog->setName("mMoneyDialog");
        scene->addChild(dialog, kDialogZOrder);
        dialog->initView(kPlacement);
        return;
    }
    if (!storeName(kRenamePrice)) return;
    close();
}

void InputDialog::onVideoBtn() {
    if (m_closed || !hasStorableName()) return;
    GameData* gd = GameData::getInstance();
    if (!gd->addVideoMc()) return;
    gd->playEffect(kClickSound, false);
    // The poll is set up before the video is shown, so a result that comes at once is still picked
    // up at the next tick.
    schedule([this](float dt) { updateVideoCallback(dt); }, kVideoPollSeconds, kVideoPollKey);
    gd->showVideo(kVideoEvent, kVideoNames, kVideoValues);
}

void InputDialog::updateVideoCallback(float) {
    GameData* gd = GameData::getInstance();
    const int result = gd->getVideoCallbackNum();
    if (result == kVideoFailed) {
        gd->removeVideoMc();
        unschedule(kVideoPollKey);
    } else if (result == kVideoEarned) {
        // The clean-up and the end of the poll come before onInput, which may close the dialog and
        // destroy it.
        gd->removeVideoMc();
        unschedule(kVideoPollKey);
        // The text in the field now is the one taken.
        onInput(this);
    }
}

void InputDialog::onInput(engine::Ref*) {
    if (m_closed) return;
    if (!storeName(0)) return;
    close();
}

// False means only that the commit failed, and the callers then keep the dialog open. An empty,
// malformed or rejected name returns true without a charge, so the dialog closes.
bool InputDialog::storeName(int price) {
    const std::string name = m_textField ? m_textField->getString() : std::string();
    // Can be reached although the button checked the name, since the text may be emptied while a
    // video is pending.
    if (name.empty()) return true;
    if (!isValidUtf8(name)) {
        engine::log::warn(kTag, "the name in the field is not valid UTF-8; nothing stored");
        return true;
    }
    GameData* gd = GameData::getInstance();
    InformationManager* info = InformationManager::getInstance();
    // The new name and its price reach the store together, and the price only with a name the
    // store keeps; a save the store refused changes neither, and the dialog stays for another try.
    engine::StoreTransaction rename;
    if (!info->setGameName(name)) return true;
    // The video path comes with price 0 and leaves the balance alone; with 500 coins and a price
    // of 200, 300 would be stored.
    if (price > 0) gd->setCurMoney(saturating::sub(gd->getCurMoney(), price));
    if (!rename.commit()) return false;
    if (price > 0) {
        // Redrawn only after the commit, on the parent and on this dialog, for which initView
        // called addMoneyBtn.
        if (engine::Node* parent = getParent()) gd->updateMoney(parent, false, 0);
        gd->updateMoney(this, false, 0);
    }
    // Sent after the commit, so that a listener reading the name gets the saved one.
    engine::NotificationCenter::getInstance()->postNotification("onInputName");
    return true;
}

void InputDialog::onExitBtn(engine::Ref*) { close(); }

void InputDialog::close() {
    if (m_closed) return;
    m_closed = true;
    // The keyboard is let go while the field still exists; the removal comes last because it may
    // destroy this object. m_closed, set before both, makes later taps on the buttons return at
    // once.
    if (m_attachWithIME) setAttachWithIME(false);
    removeFromParent();
}
