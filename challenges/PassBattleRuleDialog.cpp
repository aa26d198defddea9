#include "challenges/PassBattleRuleDialog.h"

#include <string>

#include "challenges/BossPageKit.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace {

const char* const kMaskName = "mPassBattleRuleLayer";
const uint8_t kMaskOpacity = 180;
const int kMaskZ = 1000;
const char* const kAppearPrefix = "mPassBattleRuleAppear";
const float kCaptionSize = 24;
const float kOkCaptionSize = 58;
const float kOkBottomOffset = 200;
const int kOkZ = 10;
const float kGrowScale = 1.1f;
const float kStepSeconds = 0.4f;

// The pictures top to bottom, alternating sides; the strips carry a caption.
struct Piece {
    const char* name;
    const char* picture;
    float x, y;  // fractions of the window
    const char* caption;
};
const Piece kPieces[] = {
    {"mPassBattleRuleBg", "vip/bg.png", 0.5f, 0.5f, nullptr},
    {"mPassBattleRuleAppear1", "vip/battle pass.png", 0.5f, 0.98f, nullptr},
    {"mPassBattleRuleAppear2", "vip/part1.png", 0.27f, 0.74f, nullptr},
    {"mPassBattleRuleAppear3", "vip/di.png", 0.7f, 0.74f, "Play songs to get mics"},
    {"mPassBattleRuleAppear4", "vip/arrow1.png", 0.5f, 0.64f, nullptr},
    {"mPassBattleRuleAppear5", "vip/part2.png", 0.73f, 0.54f, nullptr},
    {"mPassBattleRuleAppear6", "vip/di.png", 0.3f, 0.54f, "Unlock Pass Levels"},
    {"mPassBattleRuleAppear7", "vip/arrow2.png", 0.5f, 0.44f, nullptr},
    {"mPassBattleRuleAppear8", "vip/part3.png", 0.27f, 0.34f, nullptr},
    {"mPassBattleRuleAppear9", "vip/di.png", 0.7f, 0.34f, "Claim Rewards"},
};
const float kTitleAboveCentre = 620;

engine::FiniteTimeAction* popIn(float delay) {
    return engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(kStepSeconds, kGrowScale),
                                    engine::ScaleTo::create(kStepSeconds, 1.0f));
}

}  // namespace

PassBattleRuleDialog::~PassBattleRuleDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

void PassBattleRuleDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void PassBattleRuleDialog::initView() {
    mClosing = false;
    GameData::getInstance()->setBannerVisible(true, "rulepage");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* mask = bosspage::addMask(this, kMaskName, kMaskOpacity, kMaskZ);

    const engine::Color3B white(255, 255, 255);
    const engine::Color3B black(0, 0, 0);
    for (const Piece& piece : kPieces) {
        engine::Sprite* sprite = xal_CreateSprite(GameData::getInstance()->getRealPath(piece.picture));
        sprite->setName(piece.name);
        const bool title = std::string(piece.name) == "mPassBattleRuleAppear1";
        const float y = title ? win.height / 2 + kTitleAboveCentre : win.height * piece.y;
        sprite->setPosition(engine::Vec2(win.width * piece.x, y));
        mask->addChild(sprite, 1);
        if (!piece.caption) continue;
        const engine::Size strip = sprite->getContentSize();
        bosspage::addShadowText(sprite, piece.caption, bosspage::kTitleFont, kCaptionSize,
                                engine::Vec2(strip.width / 2, strip.height / 2), white, black, engine::Vec2(3, -5));
    }

    MySprite* ok = xal_CreateMySprite("vip/dy_bt_1.png", [this](engine::Ref*) { onOkBtn(); }, kClickEffectScale);
    ok->setName("mBuyMoneyBtn");
    ok->setPosition(engine::Vec2(win.width / 2, kOkBottomOffset));
    mask->addChild(ok, kOkZ);
    const engine::Size button = ok->getContentSize();
    bosspage::addText(ok, "OK", bosspage::kTextFont, kOkCaptionSize, engine::Vec2(button.width / 2, button.height / 2),
                      white, engine::Color4B(7, 7, 42, 255), 4);

    for (int k = 1; k <= kAppearCount; ++k) {
        engine::Node* piece = mask->getChildByName(kAppearPrefix + std::to_string(k));
        if (!piece) return;
        piece->setScale(0);
        piece->runAction(popIn(kAppearStagger * (k - 1)));
    }
    ok->setScale(0);
    ok->runAction(popIn(kOkButtonDelay));
}

void PassBattleRuleDialog::onOkBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect("Sound/close.mp3", false);
    if (!gd->getIsFirstOpenPassPort()) {
        gd->setIsFirstOpenPassPort(true);
        retain();
        engine::NotificationCenter::getInstance()->postNotification("firstDailyChallengeAppear");
        engine::NotificationCenter::getInstance()->postNotification("refreshScroll");
        release();
    }
    onExitBtn();
}

void PassBattleRuleDialog::onExitBtn() {
    if (mClosing) return;
    mClosing = true;
    removeFromParent();
}
