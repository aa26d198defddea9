/*
 * Builds the common frame of the leaderboard pop-ups and supplies the free helpers for centring,
 * picture lookup, the click sound and touch swallowing. Entering a scene runs the subclass's
 * initView, which calls buildFrame first, because the panel it returns is the parent that the
 * decorations and the button are placed on. Positions are written as offsets from a parent's
 * centre, and rankCentre turns them into that parent's own coordinates. The closing flag is shared
 * with subclasses and makes the removal happen once.
 */
#include "stats/RankPopup.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

const char* const RankPopup::kOkButtonPicture = "mod/gst2_bt_2.png";

namespace {

const char* const kClickSound = "Sound/click.mp3";
const char* const kPanelPicture = "mod/gst2_bg_1.png";
const char* const kTopDecoration = "setting/sz_pic_1.png";
const char* const kMessageBoxPicture = "user/jlff_bg_1.png";
const char* const kSideDecoration = "mod/gst2_pic_1.png";

const char* const kTitleFont = "over/fonts/PermanentMarker-Regular.ttf";
const float kTitleSize = 60.0f;
const float kTitleShadowDrop = 5.0f;
const char* const kButtonFont = "over/fonts/BadComic-Italic.ttf";
const float kButtonTextSize = 56.0f;
const engine::Color4B kButtonOutline(7, 7, 42, 255);
const int kButtonOutlineWidth = 4;
const float kButtonKerning = 4.0f;
const float kMessageSize = 40.0f;
const float kMessageWidth = 500.0f;

// Offsets from the panel's centre.
const engine::Vec2 kTopDecorationAt(0, 280);
const engine::Vec2 kTitleAt(0, 310);
const engine::Vec2 kMessageBoxAt(0, 110);
const float kSideDecorationX = 260.0f;
const float kSideDecorationY = -105.0f;
const engine::Vec2 kButtonAt(0, -260);
const int kPanelZOrder = 1;
const int kButtonZOrder = 10;

// The parent must already have its final content size here: the position is computed once and does
// not follow a later resize.
void addAt(engine::Node* parent, engine::Node* child, engine::Vec2 offset) {
    child->setPosition(rankCentre(parent, offset));
    parent->addChild(child);
}

}  // namespace

engine::Scene* rankScene() { return engine::Director::getInstance()->getRunningScene(); }

void playRankClick() { GameData::getInstance()->playEffect(kClickSound, false); }

// A node of 600 by 800 with the offset (0, -260) gives (300, 140), measured from the node's own
// lower left corner, so the result suits a child of that node and not a sibling.
engine::Vec2 rankCentre(const engine::Node* node, engine::Vec2 offset) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2) + offset;
}

engine::Sprite* rankPicture(const std::string& name) {
    return xal_CreateSprite(GameData::getInstance()->getRealPath(name));
}

MySprite* rankButton(const std::string& name, const MySpriteCallback& callback, EClickEffect effect) {
    return xal_CreateMySprite(GameData::getInstance()->getRealPath(name), callback, effect);
}

void RankPopup::onEnter() {
    engine::Node::onEnter();
    initView();
}

void RankPopup::onExit() {
    // Timers are dropped before the base class handles the exit, so no scheduled callback fires on
    // a pop-up that has left the scene.
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void RankPopup::onExitBtn(engine::Ref*) {
    if (mIsClosing) return;
    // The flag is set before the removal, because removeFromParent may release the last reference
    // to this object; no member may be touched after that call.
    mIsClosing = true;
    removeFromParent();
}

engine::Sprite* RankPopup::buildFrame(const std::string& titleKey, float titleKerning, const std::string& message) {
    GameData* data = GameData::getInstance();
    engine::Node* mask = create_9scale_mask(this);
    if (!mask) {
        // Without the mask picture the pop-up still blocks the screen behind it.
        mask = engine::Node::create();
        // A bare node has no size of its own, and the panel below is centred from the mask's
        // content size, so without this line the panel would sit at the origin.
        mask->setContentSize(engine::Director::getInstance()->getWinSize());
        addChild(mask, -1);
    }
    mask->setName("mBgLayer");
    swallowRankTouches(mask, [] { return true; });

    engine::Sprite* panel = rankPicture(kPanelPicture);
    panel->setPosition(rankCentre(mask));
    panel->setName("mPanel");
    mask->addChild(panel, kPanelZOrder);

    addAt(panel, rankPicture(kTopDecoration), kTopDecorationAt);
    // On a panel 800 high the title sits at 400 + 310 = 710 and its shadow 5 lower, at 705.
    const engine::Vec2 titleAt = rankCentre(panel) + kTitleAt;
    engine::Label* shadow = data->onLabelStr(titleKey, kTitleFont, kTitleSize, engine::Color3B::BLACK,
                                             titleAt - engine::Vec2(0, kTitleShadowDrop));
    engine::Label* title = data->onLabelStr(titleKey, kTitleFont, kTitleSize, engine::Color3B::WHITE, titleAt);
    // The shadow comes first in the list so that it is added first and the white title is drawn
    // over it.
    for (engine::Label* label : {shadow, title}) {
        // A kerning of 0 leaves the label's own spacing untouched.
        if (titleKerning != 0.0f) label->setAdditionalKerning(titleKerning);
        panel->addChild(label);
    }

    engine::Sprite* box = rankPicture(kMessageBoxPicture);
    box->setName("mMessageBox");
    addAt(panel, box, kMessageBoxAt);
    engine::Label* text = data->onLabelDi(message, kMessageSize, engine::Color3B::WHITE, rankCentre(box), "");
    // The fixed width makes a long message wrap, while the height of 0 sets no limit on the number
    // of lines.
    text->setDimensions(kMessageWidth, 0);
    text->setAlignment(engine::TextHAlignment::CENTER);
    text->setName("mMessage");
    box->addChild(text);
    return panel;
}

void RankPopup::addSideDecorations(engine::Sprite* panel) {
    addAt(panel, rankPicture(kSideDecoration), engine::Vec2(-kSideDecorationX, kSideDecorationY));
    addAt(panel, rankPicture(kSideDecoration), engine::Vec2(kSideDecorationX, kSideDecorationY));
}

MySprite* RankPopup::addOkButton(engine::Sprite* panel, const char* name, const MySpriteCallback& callback) {
    return addRankOkButton(panel, name, callback, kButtonAt);
}

MySprite* addRankOkButton(engine::Node* parent, const char* name, const MySpriteCallback& callback, engine::Vec2 offset) {
    MySprite* button = rankButton(RankPopup::kOkButtonPicture, callback, kClickEffectScale);
    button->setPosition(rankCentre(parent) + offset);
    button->setName(name);
    parent->addChild(button, kButtonZOrder);
    engine::Label* caption =
        GameData::getInstance()->onLabelStr("OK", kButtonFont, kButtonTextSize, engine::Color3B::WHITE, rankCentre(button));
    caption->setName("mTitle1");
    caption->enableOutline(kButtonOutline, kButtonOutlineWidth);
    caption->setAdditionalKerning(kButtonKerning);
    button->addChild(caption);
    return button;
}

void swallowRankTouches(engine::Node* node, std::function<bool()> claim) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The listener keeps its own copy of `claim` and asks it at the start of each touch, so the
    // answer may change over time; whatever `claim` refers to must live as long as the listener.
    listener->onTouchBegan = [claim](engine::Touch*, engine::Event*) { return claim(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}
