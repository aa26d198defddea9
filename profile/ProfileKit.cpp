/*
 * Builds the nodes the profile pages share from the state of InformationManager, which holds the
 * picture and banner ids and the name, and of GameData, which resolves paths. The icon functions
 * return the model's path as it is and replaceFrame resolves through makePicture, so callers pass
 * paths unresolved. Nothing is kept between calls. addCloseButton attaches its nodes to the parent
 * itself, while the make functions return nodes that the caller still has to add.
 */
#include "profile/ProfileKit.h"

#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "kit/MySelfLabelTTF.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace profilekit {

namespace {

const float kCloseButtonY = 170;
const float kCloseTextSize = 54;
const engine::Color4B kCloseOutline(7, 7, 42, 255);
const int kCloseOutlineWidth = 4;
const float kCloseKerning = 4;
// Distance of each ornament from the window centre: a 1080 wide window puts them at x 255 and 825.
const float kOrnamentOffsetX = 285;
const float kOrnamentY = 200;
const float kNameFontSize = 38;

}  // namespace

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// A null parent gives null back, so check the result wherever the parent may be missing.
engine::Node* addTouchMask(engine::Node* parent, const std::string& name, uint8_t opacity, int z,
                           std::function<bool()> accepts) {
    if (!parent) return nullptr;
    return xal_AddWindowMask(parent, name, opacity, z, std::move(accepts));
}

std::string currentPictureIcon() {
    InformationManager* info = InformationManager::getInstance();
    const int id = info->getCurPictureNum();
    // A stored id may have no model; the fallback path then still gives the caller something to
    // pass to makePicture.
    if (PictureModel* model = info->getPictureModelById(id)) return model->getIcon();
    engine::log::warn(kTag, "picture " + std::to_string(id) + " is in no picture table; the default picture shows");
    return kFallbackPicture;
}

std::string currentBannerIcon() {
    InformationManager* info = InformationManager::getInstance();
    const int id = info->getCurBannerNum();
    if (BannerModel* model = info->getBannerModelById(id)) return model->getIcon();
    engine::log::warn(kTag, "banner " + std::to_string(id) + " is in no banner table; the default picture shows");
    return kFallbackPicture;
}

engine::Sprite* makePicture(const std::string& path) {
    return xal_CreateSprite(GameData::getInstance()->getRealPath(path));
}

// The sprite made here only lends its frame and is never added to a parent. A null node, or one
// that is not a sprite, is ignored.
void replaceFrame(engine::Node* node, const std::string& path) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    engine::SpriteFrame* frame = makePicture(path)->getSpriteFrame();
    if (frame) sprite->setSpriteFrame(frame);
}

void limitWidth(engine::Node* node, float maxWidth) {
    if (!node) return;
    const float width = node->getContentSize().width;
    // A node 440 wide with a limit of 220 gets scale 0.5; a width equal to the limit counts as
    // fitting.
    if (width > maxWidth) node->setScale(maxWidth / width);
}

engine::Label* makeOutlinedText(const std::string& text, const char* font, float size,
                                const engine::Color4B& outline, int outlineWidth, float kerning) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    if (!label) label = engine::Label::createWithSystemFont(text, font, size);
    label->enableOutline(outline, outlineWidth);
    if (kerning != 0) label->setAdditionalKerning(kerning);
    label->setColor(engine::Color3B::WHITE);
    return label;
}

MySprite* addCloseButton(engine::Node* parent, int z, const MySpriteCallback& onTap) {
    const engine::Size win = winSize();
    MySprite* close = xal_CreateMySprite(kCloseButtonPicture, onTap, kClickEffectScale);
    // ProfileSubPage repeats this name and the label's as kCloseButtonName and kCloseLabelName, so
    // change them together.
    close->setName("mCloseBtn");
    close->setPosition(win.width / 2, kCloseButtonY);
    parent->addChild(close, z);
    GameData* gd = GameData::getInstance();
    const engine::Size size = close->getContentSize();
    engine::Label* text = gd->onLabelStr("Close", kComicFont, kCloseTextSize, engine::Color3B::WHITE,
                                         engine::Vec2(size.width / 2, size.height / 2));
    text->enableOutline(kCloseOutline, kCloseOutlineWidth);
    text->setAdditionalKerning(kCloseKerning);
    text->setName("mTitle1");
    close->addChild(text);
    // The ornaments are children of the parent, not of the button, so they take window positions,
    // and z is not applied to them.
    for (float side : {-1.0f, 1.0f}) {
        engine::Sprite* ornament = xal_CreateSprite(kOrnamentPicture);
        ornament->setPosition(win.width / 2 + side * kOrnamentOffsetX, kOrnamentY);
        parent->addChild(ornament);
    }
    return close;
}

engine::Label* makeNameLabel() {
    MySelfLabelTTF* name = MySelfLabelTTF::create(InformationManager::getInstance()->getGameNameToShow(), kNameFontSize,
                                                  engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                                  engine::TextVAlignment::TOP);
    name->setColor(engine::Color3B::WHITE);
    name->setName("name");
    return name;
}

}  // namespace profilekit
