/*
 * Builds the nodes that the shop's dialogs share and hangs them in the caller's tree.
 * addPopUpPanel uses most of the other helpers: the mask goes on the dialog, the panel on the
 * mask, and the plate, title and ornaments on the panel. The label helpers instead return an
 * unattached label, which the caller must test for null and add itself.
 */
#include "shop/ShopPopUpFrame.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace shoppopup {

engine::Node* addModalMask(engine::Node* dialog, const std::string& name, int opacity, int zOrder) {
    // Visibility is asked through the lambda, not stored, so hiding the dialog also stops the mask
    // from claiming touches. The lambda keeps a bare pointer, so the dialog must live as long as
    // the mask's listener. The opacity must be from 0 to 255, since the cast would turn 256 into
    // 0.
    return xal_AddWindowMask(dialog, name, static_cast<uint8_t>(opacity), zOrder,
                             [dialog] { return dialog->isVisible(); });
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
    // Both copies or neither: a title is not shown with only its shadow or only its front.
    if (!black || !front) return;
    const float width = black->getContentSize().width;
    // A title 1180 wide gets 590 / 1180 = 0.5. The front copy takes the same factor, which keeps
    // the two aligned.
    const float scale = width > kTitleMaxWidth ? kTitleMaxWidth / width : 1.0f;
    black->setScale(scale);
    front->setScale(scale);
    parent->addChild(black);
    parent->addChild(front);
}

engine::Node* addPopUpPanel(engine::Node* dialog, const std::string& title) {
    engine::Node* mask = addModalMask(dialog, "mAchievementRewardGetLayer");
    engine::Sprite* panel = xal_CreateSprite("setting/gst2_bg_1.png");
    panel->setName("mAchievementBottom");
    panel->setPosition(mask->getContentSize().width / 2, mask->getContentSize().height / 2);
    mask->addChild(panel, 1);
    // Positions of the panel's children are given as offsets from this centre.
    const engine::Vec2 c(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    engine::Sprite* plate = xal_CreateSprite("setting/sz_pic_1.png");
    plate->setPosition(c + engine::Vec2(0, 150));
    panel->addChild(plate);
    addDoubledTitle(panel, title, 58, c + engine::Vec2(0, 175), c + engine::Vec2(0, 180));
    for (float side : {-260.0f, 260.0f}) {
        engine::Sprite* ornament = xal_CreateSprite("mod/gst2_pic_1.png");
        ornament->setPosition(c + engine::Vec2(side, 0));
        panel->addChild(ornament);
    }
    return panel;
}

engine::Node* addShopBackground(engine::Node* parent, const std::string& name) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = xal_CreateSprite("shop/di.png");
    background->setName(name);
    background->setPosition(win.width / 2, win.height / 2);
    const engine::Size picture = background->getContentSize();
    // The uniform scale must come first, because setScaleX then replaces only its horizontal part.
    // A 1280 x 720 picture in a 1600 x 720 window gets 1, then 1.25 across. The size tests prevent
    // a division by zero.
    if (picture.height > 0) background->setScale(win.height / picture.height);
    if (picture.width > 0 && picture.width < win.width) background->setScaleX(win.width / picture.width);
    parent->addChild(background);
    return background;
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

void removeFromRunningScene(const std::string& name) {
    if (engine::Scene* scene = runningScene()) scene->removeChildByName(name);
}

}  // namespace shoppopup
