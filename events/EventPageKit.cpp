/*
 * Builds the mask and bar sprites for event pages and finds a node's centre, leaving it to the
 * caller to add the results to a page.
 */
#include "events/EventPageKit.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "kit/XalUtils.h"

namespace eventpage {

namespace {
const float kMaskScale = 1.05f;
}  // namespace

MySprite* windowMask(const std::string& name, uint8_t opacity, const MySpriteCallback& onTap) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    MySprite* mask = xal_CreateMySprite("mask9.png", onTap ? onTap : [](engine::Ref*) {}, kClickEffectNone);
    mask->setName(name);
    const engine::Size s = mask->getContentSize();
    // Width and height scale separately, so the mask fits whatever shape the window has; a picture
    // of size 0 skips the division.
    if (s.width > 0 && s.height > 0) mask->setScale(win.width * kMaskScale / s.width, win.height * kMaskScale / s.height);
    mask->setPosition(win.width / 2, win.height / 2);
    mask->setOpacity(opacity);
    return mask;
}

engine::Scale9Sprite* nineSlice(const char* picture, const engine::Size& preferred, const engine::Size& size) {
    engine::Scale9Sprite* sprite = xal_CreateScale9Sprite(picture, preferred);
    if (!sprite) sprite = engine::Scale9Sprite::create();
    sprite->setContentSize(size);
    return sprite;
}

engine::Vec2 worldCentre(const engine::Node* node) {
    // The centre is worked out in the node's own coordinates, so its anchor point does not shift
    // it.
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

}  // namespace eventpage
