/*
 * Builds two stretched pieces of the window: a touch picture that reacts over the whole window
 * whatever its own size, and a nine-slice panel of a given size.
 */
#include "play/WindowCover.h"

#include <algorithm>

#include "engine/Director.h"
#include "kit/XalUtils.h"

MySprite* createWindowCover(const std::string& picture, const MySpriteCallback& callback, float share) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    MySprite* cover = xal_CreateMySprite(picture, callback, kClickEffectNone);
    const engine::Size size = cover->getContentSize();
    if (share > 0 && size.width > 0 && size.height > 0) {
        // Each axis is scaled by itself, so the picture may be distorted. A picture 360 wide in a
        // window 720 wide with share 1 gets scale 2, and the touch width below becomes 720 / 2 =
        // 360.
        cover->setScale(win.width / size.width * share, win.height / size.height * share);
    }
    // The touch area is in the cover's own space, so it is divided by the scale.
    cover->setTouchAreaSize(engine::Size(win.width / std::max(cover->getScaleX(), 0.001f),
                                         win.height / std::max(cover->getScaleY(), 0.001f)));
    cover->setPosition(win.width / 2, win.height / 2);
    return cover;
}

engine::Scale9Sprite* createMaskPanel(const engine::Size& size) {
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("mask9.png", engine::Rect(2, 2, 2, 2));
    if (!panel) panel = engine::Scale9Sprite::create();
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPreferredSize(size);
    return panel;
}
