// GameData: the scene-switch curtain every screen changes scenes behind, and the full-window
// flash. The curtain's presence is the tap guard (onIsSwitchScene, GameDataUi.cpp).
#include "state/GameData.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"

namespace {

const char* const kTag = "curtain";
const char* const kCurtainName = "mSwitchMc";
const char* const kCurtainMask = "mask9.png";
const char* const kCurtainPicture = "mask_b.png";
const int kCurtainZOrder = 100;
const float kCurtainSeconds = 0.25f;
// The picture overlaps the window edges a little so no seam shows while it slides.
const float kCurtainCover = 1.05f;
const int kFlashZOrder = 1000;

engine::FiniteTimeAction* removeAfter(float seconds) {
    return engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create());
}

}  // namespace

void GameData::onSwitchScene(bool reverse, bool animated, int, float delay) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log::warn(kTag, "no running scene for the curtain");
        return;
    }
    scene->removeChildByName(kCurtainName);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The invisible button swallows every tap on the window while the switch runs.
    MySprite* curtain = xal_CreateMySprite(kCurtainMask, [](engine::Ref*) {}, kClickEffectNone);
    curtain->setName(kCurtainName);
    curtain->setOpacity(0);
    curtain->setTouchAreaSize(win);
    curtain->setPosition(win.width / 2, win.height / 2);
    scene->addChild(curtain, kCurtainZOrder);

    if (!animated) {
        curtain->runAction(removeAfter(delay));
        return;
    }
    curtain->runAction(removeAfter(kCurtainSeconds));

    engine::Sprite* picture = xal_CreateSprite(getRealPath(kCurtainPicture));
    const engine::Size size = picture->getContentSize();
    if (size.width > 0 && size.height > 0) {
        picture->setScale(win.width * kCurtainCover / size.width, win.height * kCurtainCover / size.height);
    }
    const engine::Size box = curtain->getContentSize();
    if (reverse) {
        // Opening: starts covering the screen and slides away downwards.
        picture->setFlippedY(true);
        picture->setPosition(box.width / 2, box.height / 2);
    } else {
        // Closing: slides down from one window height above until it covers the screen.
        picture->setPosition(box.width / 2, box.height / 2 + win.height);
    }
    curtain->addChild(picture);
    picture->runAction(engine::MoveBy::create(kCurtainSeconds, engine::Vec2(0, -win.height)));
}

void GameData::onSplashScreen(engine::Node* node, float delay, float fadeIn, float fadeOut,
                              std::string picture) {
    if (!node) return;
    engine::Scale9Sprite* flash = engine::Scale9Sprite::create(picture, engine::Rect(2, 2, 2, 2));
    if (!flash) {
        engine::log::warn(kTag, "flash picture missing: " + picture);
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    flash->setPreferredSize(win);
    flash->setPosition(win.width / 2, win.height / 2);
    flash->setOpacity(0);
    node->addChild(flash, kFlashZOrder);
    flash->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(fadeIn),
                                              engine::FadeOut::create(fadeOut), engine::RemoveSelf::create()));
}
