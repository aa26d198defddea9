/*
 * Builds the reward pop-up as one node tree under the page: a window-sized layer, a transparent
 * tap catcher, then the panel with picture, name and button. Content and both callbacks come from
 * the caller, and nothing here removes the pop-up on a tap, so the callbacks have to. The panel is
 * scaled as a whole, so its children are placed by its unscaled size.
 */
#include "events/EventRewardPopUp.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace eventpopup {

namespace {

const char* const kMaskPicture = "mask9.png";
const char* const kPanelPicture = "Pumpkin/wsj_hd_bg_3.png";
const char* const kGlowPicture = "Pumpkin/wsj_hd_bg_6.png";
const char* const kLabelPicture = "shop/label.png";
const char* const kButtonPicture = "shop/btn_use.png";
const char* const kClosePicture = "Pumpkin/gst2_bt_1.png";
const char* const kTitleFont = "over/fonts/CarterOne-Regular.ttf";
const uint8_t kMaskOpacity = 190;
const float kPanelHeightShare = 0.55f;
const float kPanelScale = 1.25f;
const float kGlowTurn = 50;
const float kGlowTime = 2;
const float kLabelScale = 1.3f;
const float kLabelBelowTop = 20;
const float kButtonBelowPanel = 250;
const float kButtonTextSize = 45;
const float kTitleSize = 60;
const float kCloseRight = 250;
const float kCloseUp = 450;
const int kButtonZ = 100;
const int kCloseZ = 10;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kTitleColour(255, 234, 90);

}  // namespace

engine::Node* show(engine::Node* page, const Content& content, const MySpriteCallback& onButton,
                   const MySpriteCallback& onBackdrop) {
    GameData* data = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Removing by name first keeps the page to one pop-up, with the newest callbacks.
    page->removeChildByName(kName);
    engine::Node* layer = xal_CreateScale9Sprite(kMaskPicture, win);
    // Without the picture a plain node takes its place: the scene is not dimmed, but the rest is
    // built the same.
    if (!layer) layer = engine::Node::create();
    layer->setName(kName);
    layer->setContentSize(win);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setPosition(win.width / 2, win.height / 2);
    layer->setOpacity(kMaskOpacity);
    page->addChild(layer, kZOrder);

    // Added before the panel and so below it: the button gets its taps first, and the others land
    // here.
    MySprite* catcher = MySprite::createEmpty(win, onBackdrop, kClickEffectNone);
    catcher->setName("mRewardMask");
    catcher->setOpacity(0);
    catcher->setTouchAreaSize(win);
    catcher->setPosition(win.width / 2, win.height / 2);
    layer->addChild(catcher);

    engine::Sprite* panel = xal_CreateSprite(kPanelPicture);
    panel->setName("mRewardPanel");
    panel->setScale(kPanelScale);
    panel->setPosition(win.width / 2, win.height * kPanelHeightShare);
    layer->addChild(panel);
    const engine::Size p = panel->getContentSize();
    engine::Sprite* glow = xal_CreateSprite(kGlowPicture);
    glow->setPosition(p.width / 2, p.height / 2);
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(kGlowTime, kGlowTurn)));
    // z -1 draws the glow behind the panel although it is the panel's child, so it moves and
    // scales along.
    panel->addChild(glow, -1);

    if (!content.title.empty()) {
        engine::Label* title = data->onLabelDi(content.title, kTitleSize, kTitleColour,
                                               engine::Vec2(p.width / 2, p.height + kTitleSize), kTitleFont);
        title->enableOutline(engine::Color4B(0, 0, 0, 255), 6);
        title->setName("mRewardTitle");
        panel->addChild(title);
    }
    engine::Sprite* picture = xal_CreateSprite(content.picture);
    picture->setName("mRewardPicture");
    picture->setPosition(p.width / 2, p.height / 2);
    panel->addChild(picture);
    if (!content.name.empty()) {
        engine::Sprite* tag = xal_CreateSprite(kLabelPicture);
        // The top left anchor hangs the plate from the panel's left edge, 20 below its top,
        // whatever the picture's size.
        tag->setAnchorPoint(engine::Vec2(0, 1));
        tag->setScale(kLabelScale);
        tag->setPosition(0, p.height - kLabelBelowTop);
        panel->addChild(tag);
        const engine::Size t = tag->getContentSize();
        engine::Label* name = data->onLabelDi(content.name, content.nameSize, kWhite, engine::Vec2(t.width / 2, t.height / 2), "");
        name->setName("mRewardName");
        tag->addChild(name);
    }

    MySprite* button = xal_CreateMySprite(kButtonPicture, onButton, kClickEffectNone);
    button->setName(content.buttonName);
    // Below the panel's bottom edge: 250 in panel units is 312.5 on the layer at scale 1.25.
    button->setPosition(p.width / 2, -kButtonBelowPanel);
    panel->addChild(button, kButtonZ);
    const engine::Size b = button->getContentSize();
    // Black text 2 below the middle, then white text 2 above it, gives the words a shadow; adding
    // white last keeps it on top.
    button->addChild(data->onLabelDi(content.buttonText, kButtonTextSize, kBlack, engine::Vec2(b.width / 2, b.height / 2 - 2), ""));
    engine::Label* text = data->onLabelDi(content.buttonText, kButtonTextSize, kWhite,
                                          engine::Vec2(b.width / 2, b.height / 2 + 2), "");
    text->setName("mRewardButtonText");
    button->addChild(text);

    engine::Sprite* close = xal_CreateSprite(kClosePicture);
    // Works out to 190 below the window's top: 640 + 450 + 0 = 1090 at height 1280, 800 + 450 +
    // 160 = 1410 at height 1600. The sprite has no callback of its own, so a tap on it is left to
    // the catcher.
    close->setPosition(win.width / 2 + kCloseRight, win.height / 2 + kCloseUp + (win.height - 1280) / 2);
    layer->addChild(close, kCloseZ);
    return layer;
}

}  // namespace eventpopup
