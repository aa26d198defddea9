/*
 * Builds the settings pop-up, runs its rows and hosts the timing calibration. initView has to
 * follow creation: it adds the mask, slides the panel in and lets buildRows fill a scroll view
 * whose controls read and write GameData directly. Nodes needed again later are found by name, not
 * through stored pointers. Calibration hides the panel and puts a layer under the same mask, where
 * a scheduled update drops a block onto a target whose height follows the stored offset;
 * onCheckDone brings the panel back. onExit ends that update.
 */
#include "home/SettingDialog.h"

#include <cstdio>
#include <utility>

#include "bridge/FunctionLibrary.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"
#include "home/DCJoinDialog.h"
#include "home/DeleteAccountDialog.h"
#include "home/DialogMask.h"
#include "home/WebAddress.h"
#include "kit/AppSettings.h"
#include "kit/LanguageSetScene.h"
#include "kit/MultiLanguageManager.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace {

const char* const kTag = "settings";

const char* const kClickSound = "Sound/click.mp3";
const char* const kCloseSound = "Sound/close.mp3";
const char* const kBannerPlacement = "banner_setting";
// The page word that makes onClose leave the banner alone; it has to match the word the opener
// passes to initView.
const char* const kResultsPage = "settlement";

const char* const kPanelPicture = "setting/szjz_bg_1.png";
const char* const kCloseButtonPicture = "mod/gst2_bt_1.png";
const char* const kTitlePlatePicture = "setting/sz_pic_1.png";
const char* const kOrnamentPicture = "mod/gst2_pic_1.png";
const char* const kRowPicture = "mod/gst2_bg_2.png";
const char* const kArrowPicture = "setting/szjz_bt_1.png";
const char* const kToggleOnPicture = "setting/sz_pic_3_2.png";
const char* const kToggleBoxPicture = "setting/sz_pic_3.png";
const char* const kRivalShownPicture = "setting/wfds_bt_1.png";
const char* const kRivalHiddenPicture = "setting/wfds_bt_1_2.png";
const char* const kVolumeBarPicture = "setting/sz_pic_2.png";
const char* const kVolumeKnobPicture = "setting/sz_pic_2_2.png";
const char* const kLinkPicture = "setting/wfds_bt_1_2.png";
const char* const kTitleFont = "over/fonts/CarterOne-Regular.ttf";

const int kDialogZOrder = 9999;
const int kButtonZOrder = 10;
const float kSlideDuration = 0.25f;
// Resting height of the panel's position as a share of the window: 0.55 of a 1000-unit window is
// 550.
const float kPanelHeightShare = 0.55f;

// Rows: slots 142 units tall from the container's top, 71 units of space below the last.
const int kSlotCount = 9;
// The container is 9 * 142 + 71 = 1349 units tall. kSlotHalf has to stay half of this value, or
// rows no longer sit in the middle of their slots.
const float kSlotHeight = 142.0f;
const float kSlotHalf = 71.0f;
const float kScrollTopInset = 330.0f;
const float kScrollBottom = 130.0f;
// Tied to the two values above: a view that is 330 shorter than the panel and starts 130 up ends
// 330 - 130 = 200 below the panel's top. Change one and the mask no longer meets the view's edge.
const float kScrollMaskTop = 200.0f;
const float kRowTitleSize = 51.0f;
const float kRowTitleX = -250.0f;   // from the strip's centre
const float kRowControlX = 200.0f;  // toggles and the switch
const float kRowArrowX = 220.0f;    // arrow and version text
const float kRivalLabelSize = 40.0f;
const float kVolumeBarRightInset = 35.0f;
// Widens the knob's touch area to the left and right only; its height gets no slack.
const float kKnobTouchSlack = 20.0f;

const float kLinkY = 90.0f;
const float kPrivacyLinkX = 195.0f;  // from the panel's centre
const float kTermsLinkX = -160.0f;
const float kLinkLabelSize = 36.0f;
const float kLinkLabelMaxWidth = 235.0f;
const float kUnderlineSize = 20.0f;
const float kUnderlineDrop = 10.0f;
const float kLinkTouchWidthShare = 1.15f;

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kRowTitleColour(211, 222, 244);
const engine::Color3B kOffGrey(166, 166, 166);

// Calibration
const float kTravelTime = 1.28f;
// Longer than the 1.28 s fall, which leaves 0.72 s. Stored offset and lead time together have to
// stay below that for the block to reach the target before the next cycle starts.
const float kCycleLength = 2.0f;
const char* const kCheckSound = "setting/adjust.mp3";
const float kCheckSoundVolume = 1.0f;
const int kCheckStepMs = 10;
const char* const kCheckUpdateKey = "updateCheckTime";
// These names are the only link between the nodes onCheckLayer creates and the lookups in
// updateCheckTime and onCheckStep.
const char* const kCheckTargetName = "mEndBlock";
const char* const kCheckBlockName = "mMoveBlock";
const char* const kCheckLabelName = "mCurCheckTimeLabel";
const char* const kHitArmatureFile = "home/Block/confirm/wfkr_2/wfkr_2.ExportJson";
const char* const kHitArmatureName = "wfkr_2";
const char* const kHitArmatureNode = "onKeysHitArmature";
const char* const kHitMovement = "Animation1";
const float kHitArmatureSpeed = 3.0f;
const char* const kHitFramePattern = "home/Block/confirm/down/%d.png";
// Pictures are numbered from 1 to 14. At 0.048 s each the flash lasts 0.672 s, so it is gone
// before the next 2 s cycle brings another.
const int kHitFrameCount = 14;
const float kHitFrameDelay = 0.048f;
const float kHitSpriteScale = 1.3f;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }
engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }
GameData* gd() { return GameData::getInstance(); }

// The result is in the node's own space, so it suits the node's children and not its siblings: a
// 200 x 80 button gives (100, 40).
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// A black copy under a coloured one, both added to parent at z.
void addShadowedKey(engine::Node* parent, const std::string& key, const std::string& font, float size,
                    const engine::Color3B& colour, engine::Vec2 under, engine::Vec2 over, int z,
                    const engine::Vec2& anchor = engine::Vec2::ANCHOR_MIDDLE) {
    // Both copies share one z-order, so the order of adding decides which is on top: black first,
    // colour second.
    for (int copy = 0; copy < 2; ++copy) {
        engine::Label* label =
            gd()->onLabelStr(key, size, copy == 0 ? kBlack : colour, copy == 0 ? under : over, font);
        label->setAnchorPoint(anchor);
        parent->addChild(label, z);
    }
}

// Gives sprite the picture of name, as a freshly made sprite of that name would show it.
void setPicture(engine::Sprite* sprite, const std::string& name) {
    // The new sprite only carries the picture and is never added to a parent. A sprite frame is
    // preferred to a bare texture; with neither, the sprite keeps the picture it had.
    engine::Sprite* source = xal_CreateSprite(name);
    if (source->getSpriteFrame()) {
        sprite->setSpriteFrame(source->getSpriteFrame());
    } else if (source->getTexture()) {
        sprite->setTexture(source->getTexture());
    }
}

// Kept as functions so that addLink can store them and read the address at each tap, not once when
// the panel is built.
std::string privacyAddress() { return AppSettings::getInstance()->privacyPolicyUrl; }
std::string termsAddress() { return AppSettings::getInstance()->termsUrl; }

}  // namespace

// ---- Opening and closing ----------------------------------------------------------------

void SettingDialog::initView(std::string page) {
    m_closing = false;
    // Kept for onClose, which decides by it whether the banner is hidden again.
    m_page = std::move(page);
    gd()->setBannerVisible(true, kBannerPlacement);
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    // A count of zero skips the test, so an empty language list gives no warning. The warning
    // changes nothing; building goes on either way.
    if (languages->getSupportLanguageCount() > 0 && !languages->isLanguageSupport(languages->getCurLanguageType())) {
        engine::log::warn(kTag, "the chosen language has no texts; the English ones are shown");
    }

    const engine::Size win = winSize();
    engine::Node* mask = addDialogMask(this, kMaskName);

    engine::Sprite* panel = xal_CreateSprite(kPanelPicture);
    panel->setName(kPanelName);
    // Starts one full window height above its resting place, and the move below takes exactly that
    // height off again. In a 1000-unit window the panel goes from 1550 to 550.
    panel->setPosition(win.width / 2, win.height * kPanelHeightShare + win.height);
    mask->addChild(panel, 1);
    panel->runAction(engine::MoveBy::create(kSlideDuration, engine::Vec2(0, -win.height)));
    const engine::Size ps = panel->getContentSize();

    MySprite* close = xal_CreateMySprite(kCloseButtonPicture, [this](engine::Ref*) { onClose(); }, kClickEffectScale);
    close->setPosition(ps.width - 70, ps.height - 30);
    panel->addChild(close, kButtonZOrder);

    engine::Sprite* plate = xal_CreateSprite(kTitlePlatePicture);
    plate->setPosition(ps.width / 2, ps.height / 2 + 335);
    panel->addChild(plate);
    addShadowedKey(panel, "settings", kTitleFont, 54, kWhite, engine::Vec2(ps.width / 2, ps.height / 2 + 360),
                   engine::Vec2(ps.width / 2, ps.height / 2 + 365), 0);
    for (float side : {-260.0f, 260.0f}) {
        engine::Sprite* ornament = xal_CreateSprite(kOrnamentPicture);
        ornament->setPosition(ps.width / 2 + side, ps.height / 2 + 345);
        panel->addChild(ornament);
    }

    // The panel's size is final by now; buildRows derives the container's width and the view's
    // height from it.
    buildRows(panel);

    addLink(panel, "privacy_policy", ps.width / 2 + kPrivacyLinkX, &privacyAddress);
    addLink(panel, "terms_of_service", ps.width / 2 + kTermsLinkX, &termsAddress);
}

// Starts the closing slide and removes the dialog when it ends. The dialog stays in the scene for
// those 0.25 s, so its callbacks can still run in the meantime.
void SettingDialog::onClose() {
    // A second tap during the slide would otherwise play the sound again, push the panel further
    // and queue a second removal.
    if (m_closing) return;
    m_closing = true;
    if (engine::Node* mask = getChildByName(kMaskName)) {
        // The results page keeps its banner; for other openers the banner shown by initView goes
        // away here.
        if (m_page != kResultsPage) gd()->setBannerVisible(false, "");
        gd()->playEffect(kCloseSound, false);
        if (engine::Node* panel = mask->getChildByName(kPanelName)) {
            // The opening slide may still be running. Left alone, its downward move would work
            // against the upward one and the panel would hardly leave.
            panel->stopAllActions();
            panel->runAction(engine::MoveBy::create(kSlideDuration, engine::Vec2(0, winSize().height)));
        }
    }
    // The wait equals the slide's duration, so the panel is out of view when the dialog goes. It
    // runs on the dialog itself and therefore also works when the mask is not found.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSlideDuration), engine::RemoveSelf::create()));
}

// Drops the scheduled calibration update, which captures this dialog, also when the dialog leaves
// the scene with the calibration layer still open.
void SettingDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

// ---- Rows -------------------------------------------------------------------------------

void SettingDialog::buildRows(engine::Node* panel) {
    const engine::Size ps = panel->getContentSize();
    engine::Node* container = engine::Node::create();
    container->setName(kRowContainerName);
    container->setContentSize(engine::Size(ps.width, kSlotCount * kSlotHeight + kSlotHalf));

    // 1: music volume
    engine::Node* music = addRow(container, 1, "music", nullptr);
    addVolumeSlider(music);

    // 2: sound effects
    engine::Node* sound = addRow(container, 2, "sound", nullptr);
    addToggle(sound, gd()->getIsVoiceEnable(), &SettingDialog::flipSound);

    // 3: language
    MySprite* language = xal_CreateMySprite(kRowPicture, [this](engine::Ref*) { onLanguage(); }, kClickEffectNone);
    // The touch is not swallowed, so a drag that begins on this row can still reach the scroll
    // view behind it.
    language->setIsSwallowTouch(false);
    addRow(container, 3, "language", language);

    // 4: vibration
    engine::Node* vibration = addRow(container, 4, "vibration", nullptr);
    addToggle(vibration, gd()->getIsVibrationEnable(), &SettingDialog::flipVibration);

    // 5: the rival's notes
    addRivalSwitch(addRow(container, 5, "enemy_notes", nullptr));

    // 6: timing offset
    MySprite* offset = xal_CreateMySprite(kRowPicture, [this](engine::Ref*) { onCheckLayer(); }, kClickEffectNone);
    offset->setIsSwallowTouch(false);
    addRow(container, 6, "offset_adjustment", offset);

    // 7: version
    engine::Node* version = addRow(container, 7, "version", nullptr);
    const engine::Size vs = version->getContentSize();
    const std::string name = gd()->getStrVersion();
    // The version is drawn like a row title, a black copy 5 units below the coloured one, but as
    // literal text through onLabelDi and not as a text key.
    version->addChild(gd()->onLabelDi(name, kRowTitleSize, kBlack,
                                      engine::Vec2(vs.width / 2 + kRowArrowX, vs.height / 2 - 5), ""));
    version->addChild(gd()->onLabelDi(name, kRowTitleSize, kRowTitleColour,
                                      engine::Vec2(vs.width / 2 + kRowArrowX, vs.height / 2), ""));

    // 8: the community invitation, not offered in review mode, where account deletion moves up.
    int deleteSlot = 9;
    // Moving deletion to slot 8 avoids a gap in the list. The container keeps its nine-slot height
    // in both cases, so slot 9 is then empty space at the end.
    if (gd()->getIsGoogleSH()) {
        deleteSlot = 8;
    } else {
        addRow(container, 8, "Join Our Discord!",
               xal_CreateMySprite(kRowPicture, [this](engine::Ref*) { onCommunity(); }, kClickEffectNone));
    }
    addRow(container, deleteSlot, "account_delete",
           xal_CreateMySprite(kRowPicture, [this](engine::Ref*) { onAccountDelete(); }, kClickEffectNone));

    const engine::Size viewSize(ps.width, ps.height - kScrollTopInset);
    engine::ScrollView* scroll = engine::ScrollView::create(viewSize, container);
    scroll->setName(kScrollViewName);
    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setPosition(0, kScrollBottom);
    scroll->setContentSize(container->getContentSize());
    // Offsets count from the container's bottom, so the list needs a negative one to open at its
    // first row. With a 1000-unit panel the view is 670 tall and the offset is 670 - 1349 = -679.
    scroll->setContentOffset(engine::Vec2(0, viewSize.height - container->getContentSize().height));
    panel->addChild(scroll);
    gd()->addScrollMask(panel, kScrollMaskTop, kScrollBottom, true);
}

// Places one strip and its title and returns the strip, so the caller can add a control in the
// strip's own coordinates. A given button becomes the strip itself and gets an arrow; null makes a
// plain picture. Slots count from 1, and two rows given the same slot would cover each other.
engine::Node* SettingDialog::addRow(engine::Node* container, int slot, const char* title, MySprite* button) {
    const engine::Size cs = container->getContentSize();
    engine::Sprite* row = button ? button : xal_CreateSprite(kRowPicture);
    // Slot 1 is centred at 1349 - 71 = 1278, and each further slot is 142 lower, so slot 9 lies at
    // 1278 - 8 * 142 = 142.
    row->setPosition(cs.width / 2, cs.height - kSlotHalf - kSlotHeight * (slot - 1));
    container->addChild(row);
    const engine::Size rs = row->getContentSize();
    // Anchored at the left middle, so titles of different lengths begin at the same x and grow to
    // the right.
    addShadowedKey(row, title, "", kRowTitleSize, kRowTitleColour,
                   engine::Vec2(rs.width / 2 + kRowTitleX, rs.height / 2 - 10),
                   engine::Vec2(rs.width / 2 + kRowTitleX, rs.height / 2 - 5), 0, engine::Vec2::ANCHOR_MIDDLE_LEFT);
    if (button) {
        engine::Sprite* arrow = xal_CreateSprite(kArrowPicture);
        arrow->setPosition(rs.width / 2 + kRowArrowX, rs.height / 2);
        row->addChild(arrow, kButtonZOrder);
    }
    return row;
}

// The on argument sets only the first look. Later taps go to flip, which reads the stored value
// again, changes it and sets the opacity to match. The cast needs the sender to be the toggle
// itself.
void SettingDialog::addToggle(engine::Node* row, bool on, void (SettingDialog::*flip)(MySprite*)) {
    const engine::Size rs = row->getContentSize();
    MySprite* toggle = xal_CreateMySprite(
        kToggleOnPicture, [this, flip](engine::Ref* sender) { (this->*flip)(static_cast<MySprite*>(sender)); },
        kClickEffectNone);
    toggle->setIsSwallowTouch(false);
    toggle->setPosition(rs.width / 2 + kRowControlX, rs.height / 2);
    // On and off differ only in opacity. The node stays visible in both states, so it can be
    // tapped while off.
    toggle->setOpacity(on ? 255 : 0);
    engine::Sprite* box = xal_CreateSprite(kToggleBoxPicture);
    box->setPosition(centreOf(toggle));
    // A negative z-order draws the box behind the toggle's own picture, so the mark appears on top
    // of it.
    toggle->addChild(box, -1);
    row->addChild(toggle, kButtonZOrder);
}

void SettingDialog::flipSound(MySprite* toggle) {
    gd()->setIsVoiceEnable(!gd()->getIsVoiceEnable());
    // After the flip: heard only when sound has just been switched on.
    gd()->playEffect(kClickSound, false);
    toggle->setOpacity(gd()->getIsVoiceEnable() ? 255 : 0);
}

void SettingDialog::flipVibration(MySprite* toggle) {
    // The stored value is changed first and the opacity read back from it, so the mark shows what
    // GameData holds and not what the tap asked for.
    gd()->setIsVibrationEnable(!gd()->getIsVibrationEnable());
    gd()->playEffect(kClickSound, false);
    toggle->setOpacity(gd()->getIsVibrationEnable() ? 255 : 0);
}

// Makes the switch with all four label copies at once and shows just the pair that fits the state.
// The label names are the contract with onRivalSwitch, which finds the copies by them and changes
// visibility instead of building new ones.
void SettingDialog::addRivalSwitch(engine::Node* row) {
    const engine::Size rs = row->getContentSize();
    // The stored number counts hiding: 0 means the notes are shown.
    const bool shown = gd()->getRivalBlock() == 0;
    MySprite* sw = xal_CreateMySprite(
        kRivalShownPicture, [this](engine::Ref* sender) { onRivalSwitch(static_cast<MySprite*>(sender)); },
        kClickEffectNone);
    if (!shown) setPicture(sw, kRivalHiddenPicture);
    sw->setIsSwallowTouch(false);
    sw->setPosition(rs.width / 2 + kRowControlX, rs.height / 2);
    row->addChild(sw, kButtonZOrder);

    // Measured after the picture was set for the current state, since the label places are offsets
    // from this size's centre.
    const engine::Size bs = sw->getContentSize();
    struct Title {
        const char* name;
        bool on;
        const char* key;
        engine::Color3B colour;
        float x;
        float y;
    };
    // Black copies come before their coloured ones and sit 5 units lower, which makes the shadow.
    // The "on" pair lies 40 left of the centre, the "off" pair 31 right.
    const Title titles[] = {
        {"mTitle1", true, "on", kBlack, -40, -5},
        {"mTitle2", true, "on", kWhite, -40, 0},
        {"mTitle3", false, "off", kBlack, 31, -5},
        {"mTitle4", false, "off", kOffGrey, 31, 0},
    };
    for (const Title& t : titles) {
        engine::Label* label = gd()->onLabelStr(t.key, kRivalLabelSize, t.colour,
                                                engine::Vec2(bs.width / 2 + t.x, bs.height / 2 + t.y), "");
        label->setName(t.name);
        label->setVisible(t.on == shown);
        sw->addChild(label);
    }
}

void SettingDialog::onRivalSwitch(MySprite* sw) {
    gd()->playEffect(kClickSound, false);
    // Any stored value other than 0 counts as hidden, so the next tap shows the notes again.
    const int value = gd()->getRivalBlock() == 0 ? 1 : 0;
    // Stored before the look is changed; labels and picture both follow from the same value, so
    // they cannot disagree.
    gd()->setRivalBlock(value);
    const bool shown = value == 0;
    for (const char* name : {"mTitle1", "mTitle2"}) {
        if (engine::Node* label = sw->getChildByName(name)) label->setVisible(shown);
    }
    for (const char* name : {"mTitle3", "mTitle4"}) {
        if (engine::Node* label = sw->getChildByName(name)) label->setVisible(!shown);
    }
    setPicture(sw, shown ? kRivalShownPicture : kRivalHiddenPicture);
}

// The knob's x on the bar is the volume: 0 at the left end and the bar's width at 1. Dragging
// moves just the knob; the volume is stored and applied when the finger lifts.
void SettingDialog::addVolumeSlider(engine::Node* row) {
    const engine::Size rs = row->getContentSize();
    engine::Sprite* bar = xal_CreateSprite(kVolumeBarPicture);
    bar->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    bar->setPosition(rs.width - kVolumeBarRightInset, rs.height / 2);
    row->addChild(bar);
    const engine::Size bs = bar->getContentSize();

    engine::Sprite* knob = xal_CreateSprite(kVolumeKnobPicture);
    // A stored volume of 0.5 on a bar 400 wide puts the knob at 200.
    knob->setPosition(gd()->getBgmVolume() * bs.width, bs.height / 2);
    bar->addChild(knob);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Once the knob accepts a touch, the touch goes no further, so dragging the knob does not
    // scroll the list as well.
    listener->setSwallowTouches(true);
    // The handlers hold the knob as a raw pointer, so the listener must not outlive it; it is
    // registered for that very node below. Returning false leaves the touch to other listeners.
    listener->onTouchBegan = [knob](engine::Touch* touch, engine::Event*) {
        if (!knob->isVisible() || !MySprite::getAllParent(knob)) return false;
        // In the knob's own space its left edge is 0, so with the slack a knob 60 wide accepts x
        // from -20 to 80.
        const engine::Vec2 p = knob->convertToNodeSpace(touch->getLocation());
        const engine::Size ks = knob->getContentSize();
        return p.x >= -kKnobTouchSlack && p.x <= ks.width + kKnobTouchSlack && p.y >= 0 && p.y <= ks.height;
    };
    listener->onTouchMoved = [knob](engine::Touch* touch, engine::Event*) {
        engine::Node* bar = knob->getParent();
        if (!bar) return;
        const float width = bar->getContentSize().width;
        float x = knob->getPositionX() + touch->getDelta().x;
        // Clamped to the bar, which keeps the stored volume between 0 and 1. On a bar 400 wide, a
        // knob at 390 moved by 25 stops at 400 and not at 415.
        x = x < 0 ? 0 : x > width ? width : x;
        knob->setPosition(x, bar->getContentSize().height / 2);
    };
    listener->onTouchEnded = [knob](engine::Touch*, engine::Event*) {
        engine::Node* bar = knob->getParent();
        // A bar without width would make the division below meaningless, so the stored volume is
        // then left as it is.
        if (!bar || bar->getContentSize().width <= 0) return;
        gd()->setBgmVolume(knob->getPositionX() / bar->getContentSize().width);
        // Storing alone is not relied on: the new volume is also applied to the current music, so
        // it is heard at once.
        gd()->setVolume(gd()->getBgmNum(), gd()->getBgmVolume());
    };
    listener->onTouchCancelled = [knob](engine::Touch*, engine::Event*) {
        // Nothing is stored: the knob goes back to the stored volume.
        engine::Node* bar = knob->getParent();
        if (!bar) return;
        knob->setPosition(gd()->getBgmVolume() * bar->getContentSize().width, bar->getContentSize().height / 2);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, knob);
}

// Replaces this dialog with the language picker. The picker is added before the dialog leaves, and
// the removal has to stay the last statement, because it may release the last reference to this
// object.
void SettingDialog::onLanguage() {
    gd()->playEffect(kClickSound, false);
    engine::Scene* scene = runningScene();
    // One picker at a time: if a node of that name is already in the scene, the tap only plays the
    // sound and this dialog stays.
    if (!scene || scene->getChildByName(LanguageSetScene::kNodeName)) return;
    LanguageSetScene* picker = LanguageSetScene::create();
    if (!picker) return;
    picker->setName(LanguageSetScene::kNodeName);
    scene->addChild(picker, LanguageSetScene::kZOrder);
    picker->initView();
    // Leaves at once: no slide and no banner change.
    removeFromParent();
}

// Opens the invitation above the settings, which stay open beneath it. An invitation already in
// the scene is kept, so a quick second tap does not stack another.
void SettingDialog::onCommunity() {
    engine::Scene* scene = runningScene();
    if (!scene || scene->getChildByName(DCJoinDialog::kNodeName)) return;
    DCJoinDialog* invitation = DCJoinDialog::create();
    if (!invitation) return;
    invitation->setName(DCJoinDialog::kNodeName);
    scene->addChild(invitation, kDialogZOrder);
    invitation->initView();
}

void SettingDialog::onAccountDelete() {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    // Unlike the invitation, an existing dialog is dropped and a new one made, so each tap begins
    // from a fresh state.
    scene->removeChildByName(DeleteAccountDialog::kNodeName);
    DeleteAccountDialog* dialog = DeleteAccountDialog::create();
    if (!dialog) return;
    scene->addChild(dialog, kDialogZOrder);
    dialog->initView();
    dialog->setName(DeleteAccountDialog::kNodeName);
}

// Makes a text link from a button whose picture is fully transparent; what the player sees is the
// label and the underline added to it. The address is a function, called anew on each tap.
void SettingDialog::addLink(engine::Node* panel, const char* key, float x, std::string (*address)()) {
    MySprite* link = xal_CreateMySprite(
        kLinkPicture,
        [address](engine::Ref*) {
            gd()->playEffect(kClickSound, false);
            openWebAddress(address());
        },
        kClickEffectScale);
    link->setOpacity(0);
    link->setPosition(x, kLinkY);
    panel->addChild(link, kButtonZOrder);

    const engine::Size ls = link->getContentSize();
    engine::Label* label = gd()->onLabelStr(key, kLinkLabelSize, kWhite, centreOf(link), "");
    const float width = label->getContentSize().width;
    // Scales long translations down to fit: a label 470 wide gets 235 / 470 = 0.5. Shorter ones
    // keep their size.
    if (width > kLinkLabelMaxWidth) label->setScale(kLinkLabelMaxWidth / width);
    link->addChild(label);
    engine::Label* underline =
        gd()->onLabelDi("_", kUnderlineSize, kWhite, engine::Vec2(ls.width / 2, ls.height / 2 - kUnderlineDrop), "");
    const float underlineWidth = underline->getContentSize().width;
    // One underscore is stretched to the label's shown width. The unscaled width times the label's
    // scale gives it: for 470 at 0.5, an underscore 10 wide is scaled by 47 / 10 * 0.5 * 10 =
    // 23.5, which is 235 units.
    if (underlineWidth > 0) underline->setScaleX(width / underlineWidth * label->getScale());
    link->addChild(underline);
    link->setTouchAreaSize(engine::Size(width * kLinkTouchWidthShare, ls.height));
}

// ---- Timing offset calibration ----------------------------------------------------------

engine::Node* SettingDialog::checkLayer() const {
    engine::Node* mask = getChildByName(kMaskName);
    return mask ? mask->getChildByName(kCheckLayerName) : nullptr;
}

// Opens calibration in place of the panel. The state is reset first, then the nodes are built, and
// only then are fall speed and target shift worked out, since both come from the finished
// positions. Sound and update start last, so the first update finds a block and target in place.
void SettingDialog::onCheckLayer() {
    m_leadTime = gd()->getTitleTime();
    m_blockStartHeight = 0;
    m_targetHeight = 0;
    m_travelDistance = 0;
    m_fallSpeed = 0;
    m_elapsed = 0;
    m_travelTime = kTravelTime;
    m_playHandle = -1;
    // Silences the music for the check sound without touching the stored volume, from which
    // onCheckDone restores it.
    gd()->setVolume(gd()->getBgmNum(), 0);

    engine::Node* mask = getChildByName(kMaskName);
    if (!mask) return;
    if (engine::Node* panel = mask->getChildByName(kPanelName)) {
        // The panel is only hidden, so its rows and scroll position survive; onCheckDone has to
        // undo both the visibility and the scale.
        panel->setVisible(false);
        panel->setScale(0);
    }
    // A layer closed a moment ago may still wait for its removal.
    mask->removeChildByName(kCheckLayerName);

    const engine::Size win = winSize();
    const float cx = win.width / 2;
    const float h = win.height;
    engine::Node* layer = engine::Node::create();
    layer->setName(kCheckLayerName);
    // Children are placed in window coordinates. This shift centres that window-sized area on the
    // mask and comes to (0, 0) when both have the same size.
    layer->setPosition(mask->getContentSize().width / 2 - cx, mask->getContentSize().height / 2 - h / 2);
    mask->addChild(layer, 1);

    auto addPicture = [layer](const char* picture, float x, float y, int z) {
        engine::Sprite* sprite = xal_CreateSprite(picture);
        sprite->setPosition(x, y);
        layer->addChild(sprite, z);
        return sprite;
    };
    addPicture("setting/szjz_bg_2.jpg", cx, h / 2, -1);
    addPicture("setting/szjz_pic_1.png", cx, 0.89f * h, 0);
    addShadowedKey(layer, "offset_adjustment", kTitleFont, 34, kWhite, engine::Vec2(cx, 0.89f * h + 15),
                   engine::Vec2(cx + 2, 0.89f * h + 18), 0);
    addPicture(kOrnamentPicture, cx - 285, 0.78f * h, 0);
    addPicture(kOrnamentPicture, cx + 285, 0.78f * h, 0);
    for (int copy = 0; copy < 2; ++copy) {
        engine::Label* text = gd()->onLabelStr("offset_adjustment_text", 51, copy == 0 ? kBlack : engine::Color3B(155, 226, 255),
                                               engine::Vec2(cx, 0.78f * h + (copy == 0 ? 0 : 3)), "");
        // A fixed width of 500 with height 0 wraps the text and lets it grow as tall as it needs.
        text->setDimensions(500, 0);
        text->setAlignment(engine::TextHAlignment::CENTER);
        layer->addChild(text);
    }

    MySprite* minus = xal_CreateMySprite("setting/szjz_bt_4.png", [this](engine::Ref*) { onCheckStep(-kCheckStepMs); },
                                         kClickEffectScale);
    minus->setName("mLeftBtn");
    minus->setPosition(cx - 250, 0.25f * h);
    layer->addChild(minus);
    addPicture("setting/szjz_pic_2.png", cx, 0.25f * h, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%d ms", gd()->getCheckTime());
    engine::Label* value = gd()->onLabelDi(text, 44, kWhite, engine::Vec2(cx, 0.25f * h), kTitleFont);
    value->enableOutline(engine::Color4B(0, 0, 0, 255), 4);
    value->setName(kCheckLabelName);
    layer->addChild(value);
    MySprite* plus = xal_CreateMySprite("setting/szjz_bt_3.png", [this](engine::Ref*) { onCheckStep(kCheckStepMs); },
                                        kClickEffectScale);
    plus->setName("mRightBtn");
    plus->setPosition(cx + 250, 0.25f * h);
    layer->addChild(plus);

    MySprite* done = xal_CreateMySprite("setting/szjz_bt_2.png", [this](engine::Ref*) { onCheckDone(); }, kClickEffectNone);
    done->setPosition(cx, 0.15f * h);
    layer->addChild(done, kButtonZOrder);
    engine::Label* doneText = gd()->onLabelStr("done", 47, kWhite, centreOf(done), kTitleFont);
    doneText->enableOutline(engine::Color4B(0, 0, 0, 255), 4);
    done->addChild(doneText);

    engine::Sprite* target = addPicture("home/Block/btn/down.png", cx, 0.43f * h + 70, 0);
    target->setName(kCheckTargetName);
    engine::Sprite* block = addPicture("home/Block/block/down0_0.png", cx, 0.7f * h, 0);
    block->setName(kCheckBlockName);

    m_blockStartHeight = block->getPositionY();
    m_targetHeight = target->getPositionY();
    m_travelDistance = m_blockStartHeight - m_targetHeight;
    // The speed is chosen so that the fall to the unshifted target takes 1.28 s at any window
    // height. At 1000 units the block starts at 700, the target lies at 430 + 70 = 500, and 200 /
    // 1.28 gives 156.25 units per second.
    m_fallSpeed = m_travelDistance / kTravelTime;
    // Has to come after the heights and the speed are set, because the shift is computed from
    // them; m_targetHeight keeps the unshifted height for later steps.
    applyTargetShift(target);

    addPicture("setting/szjz_pic_3.png", cx, 0.43f * h - 150, 0);

    if (!engine::FileUtils::getInstance()->isFileExist(kHitArmatureFile)) {
        engine::log::warn(kTag, "calibration hit effect missing; the target shows no effect");
    }
    m_playHandle = gd()->play2d(kCheckSound, false, kCheckSoundVolume) ? 1 : -1;
    schedule([this](float dt) { updateCheckTime(dt); }, kCheckUpdateKey);
}

// Turns time into distance: the target is lowered by as far as the block falls in the offset plus
// the lead time. With 156.25 units per second, 100 ms and no lead time, a target at 500 moves to
// 484.375, and the block arrives 0.1 s later. A negative sum raises the target.
float SettingDialog::getCheckTargetHeight() const {
    // The float divisor matters: the offset is whole milliseconds, and 10 / 1000 in integers would
    // be 0.
    return m_targetHeight - m_fallSpeed * (gd()->getCheckTime() / 1000.0f + m_leadTime);
}

// Sets the height from the unshifted base each time and does not add to the current one, so
// repeated steps do not pile up.
void SettingDialog::applyTargetShift(engine::Node* target) {
    target->setPositionY(getCheckTargetHeight());
}

// Runs one frame of the cycle: move the block, show the hit when it passes the target, and restart
// block and sound after 2 s. Target and block are looked up afresh each time, so nothing dangles
// once the layer is gone.
void SettingDialog::updateCheckTime(float dt) {
    m_elapsed += dt;
    engine::Node* layer = checkLayer();
    // The callback stays scheduled after onCheckDone; without a layer it stops here until the
    // dialog exits or calibration opens again.
    if (!layer) return;
    engine::Node* block = layer->getChildByName(kCheckBlockName);
    engine::Node* target = layer->getChildByName(kCheckTargetName);
    if (!block || !target) return;

    // Scaled by the frame time, so the arrival does not depend on the frame rate: 156.25 * 0.016
    // is 2.5 units in a 16 ms frame.
    block->setPositionY(block->getPositionY() - m_fallSpeed * dt);
    // Visibility doubles as the "not hit yet" mark. The hidden block goes on falling, and without
    // this test every later frame of the cycle would start another hit.
    if (block->isVisible() && block->getPositionY() < target->getPositionY()) {
        block->setVisible(false);
        playCheckHit(target);
    }
    if (m_elapsed >= kCycleLength) {
        // Sound, block and clock restart in the same frame; the time beyond 2 s is dropped for all
        // of them, so block and sound do not drift apart over many cycles.
        m_elapsed = 0;
        gd()->stopAudioEngine(m_playHandle, false);
        m_playHandle = gd()->play2d(kCheckSound, false, kCheckSoundVolume) ? 1 : -1;
        block->setPositionY(m_blockStartHeight);
        block->setVisible(true);
    }
}

// Takes the signed step of the two buttons, -10 or 10 ms. The target moves at once, in the middle
// of a fall too, and the running cycle is judged against its new height.
void SettingDialog::onCheckStep(int deltaMs) {
    engine::Node* layer = checkLayer();
    if (!layer) return;
    gd()->setCheckTime(gd()->getCheckTime() + deltaMs);
    // Read back after storing, so label and target show the value GameData really holds.
    const int offset = gd()->getCheckTime();
    if (engine::Node* target = layer->getChildByName(kCheckTargetName)) applyTargetShift(target);
    if (auto* label = layer->getChildByName<engine::Label*>(kCheckLabelName)) {
        char text[32];
        std::snprintf(text, sizeof text, "%dms", offset);
        label->setString(text);
    }
}

// Ends calibration: stops the check sound, returns the music to the stored volume and swaps the
// layer for the panel. The offset needs no saving here, as onCheckStep stored it with each tap.
void SettingDialog::onCheckDone() {
    gd()->stopAudioEngine(m_playHandle, false);
    gd()->setVolume(gd()->getBgmNum(), gd()->getBgmVolume());
    engine::Node* mask = getChildByName(kMaskName);
    if (!mask) return;
    if (engine::Node* layer = mask->getChildByName(kCheckLayerName)) {
        layer->setVisible(false);
        layer->setScale(0);
        // The removal is left to an action instead of being done here, because this runs inside
        // the callback of a button that belongs to the layer.
        layer->runAction(engine::RemoveSelf::create());
    }
    if (engine::Node* panel = mask->getChildByName(kPanelName)) {
        panel->setScale(1);
        panel->setVisible(true);
    }
}

// Shows up to two effects on the target: an armature that is made once and replayed, and a flash
// sprite that is made for each hit and removes itself. Both are children of the target, so they
// move with it when the offset changes. Either is left out if its files are absent.
void SettingDialog::playCheckHit(engine::Node* target) {
    // Its absence was logged when the layer opened; a hit every 2 s need not say it again.
    const bool hasArmature = engine::FileUtils::getInstance()->isFileExist(kHitArmatureFile);
    if (hasArmature) engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kHitArmatureFile);
    // Found by name from an earlier hit; a new layer has a new target and so gets its own
    // armature.
    auto* armature = target->getChildByName<engine::Armature*>(kHitArmatureNode);
    if (!armature && hasArmature) {
        armature = engine::Armature::create(kHitArmatureName);
        if (armature) {
            armature->setName(kHitArmatureNode);
            armature->setPosition(centreOf(target));
            target->addChild(armature, kButtonZOrder);
        }
    }
    if (armature) {
        // Stopped first, so a replay starts from the beginning even if the last one has not
        // finished.
        armature->getAnimation()->stop();
        if (armature->getAnimation()->hasMovement(kHitMovement)) {
            armature->getAnimation()->setSpeedScale(kHitArmatureSpeed);
            armature->getAnimation()->play(kHitMovement, -1, -1);
        }
    }

    char path[64];
    std::snprintf(path, sizeof path, kHitFramePattern, 1);
    // The first picture stands for the whole set: if it is found, the loop below adds all 14
    // without testing each one.
    const std::string first = gd()->getRealPath(path);
    // Without the effect's pictures there is nothing to show (and nothing to log each cycle).
    if (first.empty() || !engine::FileUtils::getInstance()->isFileExist(first)) return;
    engine::Sprite* flash = xal_CreateSprite(first);
    flash->setScale(kHitSpriteScale);
    flash->setPosition(centreOf(target));
    target->addChild(flash, kButtonZOrder);
    engine::Animation* animation = engine::Animation::create();
    for (int frame = 1; frame <= kHitFrameCount; ++frame) {
        std::snprintf(path, sizeof path, kHitFramePattern, frame);
        animation->addSpriteFrameWithFile(gd()->getRealPath(path));
    }
    animation->setDelayPerUnit(kHitFrameDelay);
    // The sprite goes as soon as its last frame has been shown, so flashes do not collect on the
    // target.
    flash->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
}
