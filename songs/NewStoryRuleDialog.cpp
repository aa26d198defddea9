/*
 * Shows the story rules over a window mask and takes itself off its parent when either button is
 * tapped. initView builds the window once and turns the banner on; the destructor turns it off, so
 * the banner lasts as long as the object and not just as long as it is on screen. Both buttons run
 * onCloseTap, which handles the sound and the stored first close and then hands over to onExitBtn
 * for the removal. Calling onExitBtn directly skips the sound, the stored flag and the
 * notification.
 */
#include "songs/NewStoryRuleDialog.h"

#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "songs/StoryPageKit.h"
#include "state/GameData.h"

namespace {

const char* const kLayerName = "mNewStoryRuleLayer";
const char* const kPanelName = "mNewStoryRuleBottom";
const char* const kGotItName = "mBuyMoneyBtn";
const char* const kHeadlinePicture = "setting/sz_pic_1.png";
const char* const kStarPicture = "mod/gst2_pic_1.png";
const int kLayerZ = 1000;
const int kButtonZ = 10;
const int kMaskOpacity = 180;
const float kPanelHeightScale = 1.3f;
const float kGotItScale = 1.2f;
const float kGotItAddedScale = 1.5f;
const float kHeadlineSize = 33;
const float kShadowDrop = 5;
const engine::Color4B kOutline(7, 7, 42, 255);

using storypage::addPicture;
using storypage::centreOf;

// A white headline over its black shadow 5 points lower.
void addHeadline(engine::Node* panel, const char* text, engine::Vec2 white) {
    // The black copy is added first so that the white one is drawn over it.
    storypage::addText(panel, text, storypage::kCarterOne, kHeadlineSize, white - engine::Vec2(0, kShadowDrop),
                       engine::Color3B::BLACK);
    storypage::addText(panel, text, storypage::kCarterOne, kHeadlineSize, white, engine::Color3B::WHITE);
}

}  // namespace

NewStoryRuleDialog::~NewStoryRuleDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

void NewStoryRuleDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void NewStoryRuleDialog::initView() {
    isClosing = false;
    GameData::getInstance()->setBannerVisible(true, "rulepage");
    engine::Scale9Sprite* layer = storypage::addWindowMask(
        this, kLayerName, kMaskOpacity, kLayerZ, [this]() { return isVisible(); });

    engine::Sprite* panel = addPicture(layer, "mod/gst2_bg_1.png", kPanelName, centreOf(layer), 1);
    const engine::Size picture = panel->getContentSize();
    panel->setContentSize(engine::Size(picture.width, picture.height * kPanelHeightScale));
    // The size is read again after the stretch because everything below is placed from it: a
    // picture 800 high becomes 1040, so the middle is at 520 and not at 400.
    const float pw = panel->getContentSize().width;
    const float ph = panel->getContentSize().height;

    MySprite* close = xal_CreateMySprite("mod/gst2_bt_1.png", [this](engine::Ref*) { onCloseTap(); }, kClickEffectScale);
    close->setPosition(pw - 90, ph - 70);
    panel->addChild(close, kButtonZ);

    addPicture(panel, kHeadlinePicture, "", engine::Vec2(pw / 2 - 40, ph / 2 + 370));
    addHeadline(panel, "Want diamonds?!", engine::Vec2(pw / 2 - 40, ph / 2 + 385));
    addPicture(panel, kHeadlinePicture, "", engine::Vec2(pw / 2 + 90, ph / 2 + 340));
    addHeadline(panel, "Just play the Story Mode!", engine::Vec2(pw / 2 + 40, ph / 2 + 345));
    addPicture(panel, kStarPicture, "", engine::Vec2(pw / 2 - 260, ph / 2 + 280));
    addPicture(panel, kStarPicture, "", engine::Vec2(pw / 2 + 260, ph / 2 + 280));
    engine::Sprite* frame = addPicture(panel, "story/gssm_bg_1.png", "", engine::Vec2(pw / 2, ph / 2));
    addPicture(frame, "story/rule.png", "", centreOf(frame));

    MySprite* gotIt = xal_CreateMySprite("vip/sy_txz_bt_1.png", [this](engine::Ref*) { onCloseTap(); }, kClickEffectScale);
    gotIt->setName(kGotItName);
    gotIt->setPosition(pw / 2, ph / 2 - 390);
    const engine::Size button = gotIt->getContentSize();
    gotIt->setContentSize(engine::Size(button.width * kGotItScale, button.height * kGotItScale));
    gotIt->setIsSwallowTouch(false);
    panel->addChild(gotIt, kButtonZ);
    // Both factors apply to the size saved before the first resize: a button 200 wide ends at 200
    // * 1.2 * 1.5 = 360. The touch area and the centred text are set after this, as both take the
    // final size.
    gotIt->setContentSize(engine::Size(button.width * kGotItScale * kGotItAddedScale,
                                       button.height * kGotItScale * kGotItAddedScale));
    gotIt->setTouchAreaSize(gotIt->getContentSize());
    storypage::addText(gotIt, "GOT IT", storypage::kBadComic, 37, centreOf(gotIt), engine::Color3B::WHITE, kOutline, 4);
}

void NewStoryRuleDialog::onCloseTap() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(storypage::kCloseSound, false);
    // The flag is false until the first close, despite its name. It is set before the notification
    // goes out, so an observer already reads the close as done.
    if (!gd->getIsFirstOpenStory()) {
        gd->setIsFirstOpenStory(true);
        engine::NotificationCenter::getInstance()->postNotification("doSpScroll");
    }
    onExitBtn();
}

void NewStoryRuleDialog::onExitBtn() {
    if (isClosing) return;
    // Set before the removal so that a second call, even one made during it, returns at once. The
    // removal comes last because it may release the dialog, after which no member may be touched.
    isClosing = true;
    removeFromParent();
}
