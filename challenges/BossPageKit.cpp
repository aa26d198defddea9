/*
 * Builds the parts that the boss pages share: mask, background, texts, buttons, the player's
 * picture paths and the way to the rules page. The add functions attach the new node to the given
 * parent and return it, so that the caller can name or adjust it. addShadowText and
 * createCaptionButton are built on addText, which keeps the label set-up in one place. No state is
 * kept here; the functions work on their arguments and the shared managers.
 */
#include "challenges/BossPageKit.h"

#include "challenges/BossRuleDialog.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace bosspage {

namespace {

// A node's own flag is not enough, because a hidden ancestor hides it too. The walk ends above the
// root, so a null node counts as visible.
bool visibleUpToRoot(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace

engine::Node* addMask(engine::Node* page, const std::string& name, uint8_t opacity, int z) {
    // The check runs whenever the mask calls it, not once here. It holds page as a plain pointer,
    // so it must not be called after the page is gone.
    return xal_AddWindowMask(page, name, opacity, z, [page] { return visibleUpToRoot(page); });
}

// With an outline width of 0 the outline colour is ignored. Without a parent the label is returned
// unattached, and the caller has to add it.
engine::Label* addText(engine::Node* parent, const std::string& text, const std::string& font, float size,
                       engine::Vec2 position, const engine::Color3B& color, const engine::Color4B& outline,
                       int outlineWidth) {
    engine::Label* label = GameData::getInstance()->onLabelDi(text, size, color, position, font);
    if (outlineWidth > 0) label->enableOutline(outline, outlineWidth);
    if (parent) parent->addChild(label);
    return label;
}

engine::Label* addShadowText(engine::Node* parent, const std::string& text, const std::string& font,
                             float size, engine::Vec2 position, const engine::Color3B& color,
                             const engine::Color3B& shadow, engine::Vec2 shadowOffset) {
    // The shadow is a second label, added first so that it lies under the text. At (100, 50) with
    // offset (2, -3) it stands at (102, 47). Only the front label is returned, so a later text
    // change there leaves the shadow as it was.
    addText(parent, text, font, size, position + shadowOffset, shadow, engine::Color4B(), 0);
    return addText(parent, text, font, size, position, color, engine::Color4B(), 0);
}

engine::Sprite* addBackground(engine::Node* mask, const std::string& name, const std::string& picture) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = xal_CreateSprite(GameData::getInstance()->getRealPath(picture));
    background->setName(name);
    background->setPosition(win.width / 2, win.height / 2);
    const float width = background->getContentSize().width;
    // Widens a picture narrower than the window and never shrinks one: 720 in a window of 1080
    // gives a factor of 1.5. The content size stays unscaled, so children are placed in the
    // picture's own measures and are stretched with it.
    if (width > 0 && width < win.width) background->setScaleX(win.width / width);
    mask->addChild(background);
    return background;
}

MySprite* addBackButton(engine::Node* mask, const std::string& name, const MySpriteCallback& callback, int z) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    MySprite* back = xal_CreateMySprite("song/back.png", callback, kClickEffectNone);
    back->setName(name);
    back->setIsSwallowTouch(false);
    back->setPosition(60, win.height - 60);
    mask->addChild(back, z);
    return back;
}

MySprite* addRulesButton(engine::Node* mask) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Captures nothing, so the tap does not depend on the page that added the button.
    MySprite* rules = xal_CreateMySprite("story/gsms_ic_2.png", [](engine::Ref*) {
        GameData* data = GameData::getInstance();
        if (data->onIsSwitchScene()) return;
        data->playEffect("Sound/click.mp3", false);
        openRuleDialog();
    }, kClickEffectNone);
    rules->setName("mBattlePassRuleBtn");
    rules->setPosition(win.width - 60, win.height - 120);
    mask->addChild(rules);
    return rules;
}

MySprite* createCaptionButton(const std::string& picture, const MySpriteCallback& callback, EClickEffect effect,
                              const std::string& caption, float size, const engine::Color4B& outline,
                              int outlineWidth, const std::string& captionName) {
    MySprite* button = xal_CreateMySprite(picture, callback, effect);
    const engine::Size b = button->getContentSize();
    // The caption is a child at the button's centre, so it moves and scales with the button.
    engine::Label* label = addText(button, caption, kTextFont, size, engine::Vec2(b.width / 2, b.height / 2),
                                   engine::Color3B(255, 255, 255), outline, outlineWidth);
    if (!captionName.empty()) label->setName(captionName);
    return button;
}

// Without a model for the current picture number the path is empty; playerBannerPath does the same
// for banners.
std::string playerPicturePath() {
    InformationManager* info = InformationManager::getInstance();
    PictureModel* picture = info->getPictureModelById(info->getCurPictureNum());
    return picture ? picture->getIcon() : "";
}

std::string playerBannerPath() {
    InformationManager* info = InformationManager::getInstance();
    BannerModel* banner = info->getBannerModelById(info->getCurBannerNum());
    return banner ? banner->getIcon() : "";
}

// Loads the picture through a temporary sprite and takes over only its image, so target keeps its
// name, position and children. The frame is preferred because a picture may be one part of a
// larger texture. With neither frame nor texture, target stays as it is.
void takePicture(engine::Sprite* target, const std::string& path) {
    if (!target) return;
    engine::Sprite* picture = xal_CreateSprite(path);
    if (picture->getSpriteFrame()) {
        target->setSpriteFrame(picture->getSpriteFrame());
    } else if (picture->getTexture()) {
        target->setTexture(picture->getTexture());
    }
}

void openRuleDialog() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Removes a rules page that is still open, so a repeated call replaces it instead of stacking
    // a second one.
    scene->removeChildByName(kRuleDialogName);
    BossRuleDialog* rules = BossRuleDialog::create();
    if (!rules) return;
    // Attached to the scene rather than to the calling page, so it does not go away with that
    // page.
    scene->addChild(rules, kRuleDialogZ);
    rules->initView();
    rules->setName(kRuleDialogName);
}

}  // namespace bosspage
