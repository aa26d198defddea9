#include "shop/ShopPopUpFrame.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "state/GameData.h"

namespace shoppopup {

engine::Node* addModalMask(engine::Node* dialog, const std::string& name, int opacity, int zOrder) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* mask = engine::Scale9Sprite::create(kMaskPicture, engine::Rect(2, 2, 2, 2));
    if (!mask) mask = engine::Node::create();
    mask->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    mask->setContentSize(win);
    mask->setPosition(win.width / 2, win.height / 2);
    mask->setOpacity(static_cast<uint8_t>(opacity));
    mask->setName(name);
    dialog->addChild(mask, zOrder);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [dialog](engine::Touch*, engine::Event*) { return dialog->isVisible(); };
    mask->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, mask);
    return mask;
}

engine::Label* label(const std::string& text, float size, const engine::Color3B& color,
                     const engine::Vec2& position) {
    return GameData::getInstance()->onLabelDi(text, size, color, position, kFont);
}

engine::Label* outlinedLabel(const std::string& text, float size, const engine::Color3B& color,
                             const engine::Vec2& position, const engine::Color4B& outline, int width) {
    engine::Label* made = label(text, size, color, position);
    if (made) made->enableOutline(outline, width);
    return made;
}

void addDoubledTitle(engine::Node* parent, const std::string& text, float size,
                     const engine::Vec2& shadow, const engine::Vec2& white) {
    engine::Label* black = label(text, size, engine::Color3B::BLACK, shadow);
    engine::Label* front = label(text, size, engine::Color3B::WHITE, white);
    if (!black || !front) return;
    const float width = black->getContentSize().width;
    const float scale = width > kTitleMaxWidth ? kTitleMaxWidth / width : 1.0f;
    black->setScale(scale);
    front->setScale(scale);
    parent->addChild(black);
    parent->addChild(front);
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

void removeFromRunningScene(const std::string& name) {
    if (engine::Scene* scene = runningScene()) scene->removeChildByName(name);
}

}  // namespace shoppopup
