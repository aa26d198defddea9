/*
 * Lays out a rules page on a mask and then starts its pop-in. The caller's function places each
 * piece, while the OK button has a fixed height above the bottom. Once all of them hang from the
 * mask, the pieces are looked up again by name, shrunk to nothing and grown one after the other,
 * so the names in the caller's table decide which of them take part.
 */
#include "challenges/RulePage.h"

#include <string>

#include "challenges/BossPageKit.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace rulepage {
namespace {

const char* const kMaskName = "mPassBattleRuleLayer";
const uint8_t kMaskOpacity = 180;
const int kMaskZ = 1000;
const char* const kAppearPrefix = "mPassBattleRuleAppear";
const float kCaptionSize = 24;
const float kOkCaptionSize = 58;
const float kOkBottomOffset = 200;
const int kOkZ = 10;

engine::FiniteTimeAction* popIn(float delay) {
    return engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(kGrowDuration, kGrowScale),
                                    engine::ScaleTo::create(kSettleDuration, 1.0f));
}

}  // namespace

MySprite* build(engine::Node* page, const std::vector<Piece>& pieces,
                const std::function<engine::Vec2(const Piece&, const engine::Size&)>& position,
                const MySpriteCallback& onOk) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The mask covers the window, so its children are placed in window coordinates.
    engine::Node* mask = bosspage::addMask(page, kMaskName, kMaskOpacity, kMaskZ);

    const engine::Color3B white(255, 255, 255);
    const engine::Color3B black(0, 0, 0);
    for (const Piece& piece : pieces) {
        engine::Sprite* sprite = xal_CreateSprite(GameData::getInstance()->getRealPath(piece.picture));
        sprite->setName(piece.name);
        sprite->setPosition(position(piece, win));
        mask->addChild(sprite, 1);
        if (!piece.caption) continue;
        const engine::Size plate = sprite->getContentSize();
        // As a child of the plate, the caption is placed in the plate's coordinates and scales
        // with it during the pop-in.
        bosspage::addShadowText(sprite, piece.caption, bosspage::kTitleFont, kCaptionSize,
                                engine::Vec2(plate.width / 2 + piece.captionShift, plate.height / 2), white, black,
                                engine::Vec2(3, -5));
    }

    MySprite* ok = bosspage::createCaptionButton("vip/dy_bt_1.png", onOk, kClickEffectScale, "OK", kOkCaptionSize,
                                                 engine::Color4B(7, 7, 42, 255), 4);
    ok->setName("mBuyMoneyBtn");
    ok->setPosition(win.width / 2, kOkBottomOffset);
    mask->addChild(ok, kOkZ);

    for (int k = 1; k <= kAppearCount; ++k) {
        // Numbers must run from 1 without a gap: the first one missing ends the loop, and later
        // pieces stand at full size from the start, as do pieces named otherwise.
        engine::Node* piece = mask->getChildByName(kAppearPrefix + std::to_string(k));
        if (!piece) break;
        piece->setScale(0);
        piece->runAction(popIn(kAppearStagger * (k - 1)));
    }
    ok->setScale(0);
    // The ninth piece starts at 0.8 s, so the button follows one stagger later.
    ok->runAction(popIn(kOkButtonDelay));
    return ok;
}

}  // namespace rulepage
