#include "home/DialogMask.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"

namespace {

const char* const kTag = "home";
const char* const kMaskPicture = "mask9.png";
const int kMaskZOrder = 1000;
const uint8_t kMaskOpacity = 180;

}  // namespace

engine::Node* addDialogMask(engine::Node* dialog, const std::string& name) {
    if (!dialog) return nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* mask = engine::Scale9Sprite::create(kMaskPicture, engine::Rect(2, 2, 2, 2));
    if (!mask) {
        engine::log::warn(kTag, "dialog backdrop picture missing; a plain backdrop stands in");
        mask = engine::Node::create();
    }
    mask->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    mask->setContentSize(win);
    mask->setPosition(win.width / 2, win.height / 2);
    mask->setOpacity(kMaskOpacity);
    mask->setName(name);
    dialog->addChild(mask, kMaskZOrder);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [dialog](engine::Touch*, engine::Event*) { return dialog->isVisible(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, mask);
    return mask;
}
