/*
 * Assembles a pop-up from the mask inward: the panel goes on the mask, then the close button and
 * the title copies go on that panel in its own coordinates.
 */
#include "home/PopUpFrame.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"

namespace home {

namespace {
const char* const kClosePicture = "mod/gst2_bt_1.png";
}  // namespace

engine::Sprite* addPopUpPanel(engine::Node* mask, const std::string& picture, const std::string& name) {
    engine::Sprite* panel = xal_CreateSprite(picture);
    panel->setName(name);
    const engine::Size size = mask->getContentSize();
    panel->setPosition(size.width / 2, size.height / 2);
    mask->addChild(panel, 1);
    return panel;
}

MySprite* addCloseButton(engine::Node* panel, engine::Vec2 position, const MySpriteCallback& onTap) {
    MySprite* close = xal_CreateMySprite(kClosePicture, onTap, kClickEffectScale);
    close->setPosition(position);
    panel->addChild(close, kPopUpButtonZOrder);
    return close;
}

engine::Label* addTwinTitle(engine::Node* panel, engine::Label* black, engine::Label* white) {
    black->setColor(engine::Color3B(0, 0, 0));
    white->setColor(engine::Color3B(255, 255, 255));
    const float width = black->getContentSize().width;
    // The black copy's width sets one scale for both, so they stay aligned: a width of 1180 gives
    // 590 / 1180 = 0.5. Widths up to 590 skip the division, zero included.
    if (width > kTitleMaxWidth) {
        black->setScale(kTitleMaxWidth / width);
        white->setScale(kTitleMaxWidth / width);
    }
    panel->addChild(black);
    panel->addChild(white);
    return white;
}

}  // namespace home
