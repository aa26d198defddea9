#include "challenges/BossRuleDialog.h"

#include <string>

#include "challenges/BossPageKit.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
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
const float kMiddleCaptionShift = -15;

// The page's pictures top to bottom; a caption goes on the plates.
struct Piece {
    const char* name;
    const char* picture;
    float x, y;  // fractions of the window
    const char* caption;
};
const Piece kPieces[] = {
    {"mPassBattleRuleBg", "vip/bg.png", 0.5f, 0.5f, nullptr},
    {"mPassBattleRuleAppear1", "boss/Nightmare Challenge.png", 0.5f, 0.88f, nullptr},
    {"mPassBattleRuleAppear2", "boss/part1.png", 0.27f, 0.72f, nullptr},
    {"mPassBattleRuleAppear3", "vip/di.png", 0.7f, 0.72f, "Play nightmare songs\nto get scores"},
    {"mPassBattleRuleAppear4", "vip/arrow1.png", 0.5f, 0.62f, nullptr},
    {"mPassBattleRuleAppear5", "boss/part2.png", 0.73f, 0.52f, nullptr},
    {"mPassBattleRuleAppear6", "vip/di.png", 0.3f, 0.52f, "Compete with other\nplayers"},
    {"mPassBattleRuleAppear7", "vip/arrow2.png", 0.5f, 0.42f, nullptr},
    {"mPassBattleRuleAppear8", "boss/part3.png", 0.27f, 0.32f, nullptr},
    {"mPassBattleRuleAppear9", "vip/di.png", 0.7f, 0.32f, "Claim Rewards"},
};

engine::FiniteTimeAction* popIn(float delay) {
    return engine::Sequence::create(engine::DelayTime::create(delay),
                                    engine::ScaleTo::create(BossRuleDialog::kGrowDuration, BossRuleDialog::kGrowScale),
                                    engine::ScaleTo::create(BossRuleDialog::kSettleDuration, 1.0f));
}

}  // namespace

BossRuleDialog::~BossRuleDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

void BossRuleDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void BossRuleDialog::initView() {
    mClosing = false;
    GameData::getInstance()->setBannerVisible(true, "rulepage");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The mask covers the window, so its children are placed in window coordinates.
    engine::Node* mask = bosspage::addMask(this, kMaskName, kMaskOpacity, kMaskZ);

    const engine::Color3B white(255, 255, 255);
    const engine::Color3B black(0, 0, 0);
    for (const Piece& piece : kPieces) {
        engine::Sprite* sprite = xal_CreateSprite(GameData::getInstance()->getRealPath(piece.picture));
        sprite->setName(piece.name);
        sprite->setPosition(engine::Vec2(win.width * piece.x, win.height * piece.y));
        mask->addChild(sprite, 1);
        if (!piece.caption) continue;
        const engine::Size plate = sprite->getContentSize();
        const float shift = std::string(piece.name) == "mPassBattleRuleAppear6" ? kMiddleCaptionShift : 0;
        bosspage::addShadowText(sprite, piece.caption, bosspage::kTitleFont, kCaptionSize,
                                engine::Vec2(plate.width / 2 + shift, plate.height / 2), white, black,
                                engine::Vec2(3, -5));
    }

    MySprite* ok = bosspage::createCaptionButton("vip/dy_bt_1.png", [this](engine::Ref*) { onOkBtn(); },
                                                 kClickEffectScale, "OK", kOkCaptionSize, engine::Color4B(7, 7, 42, 255), 4);
    ok->setName("mBuyMoneyBtn");
    ok->setPosition(win.width / 2, kOkBottomOffset);
    mask->addChild(ok, kOkZ);

    for (int k = 1; k <= kAppearCount; ++k) {
        engine::Node* piece = mask->getChildByName(kAppearPrefix + std::to_string(k));
        if (!piece) break;
        piece->setScale(0);
        piece->runAction(popIn(kAppearStagger * (k - 1)));
    }
    ok->setScale(0);
    ok->runAction(popIn(kOkButtonDelay));
}

void BossRuleDialog::onOkBtn() {
    GameData* data = GameData::getInstance();
    if (data->onIsSwitchScene()) return;
    data->playEffect("Sound/close.mp3", false);
    onExitBtn();
}

void BossRuleDialog::onExitBtn() {
    if (mClosing) return;
    mClosing = true;
    removeFromParent();
}
