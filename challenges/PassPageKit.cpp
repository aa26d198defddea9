/*
 * Gives the pass pages small helpers for nodes, and the steps that move battle pass experience
 * through GameData. Experience waits in pendingPassExp until flyPendingExp credits it, and
 * levelUpOnce turns stored mics into levels, one level a call. The helpers keep no state of their
 * own.
 */
#include "challenges/PassPageKit.h"

#include "challenges/BossPageKit.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"

namespace passpage {

namespace {
const float kPulseStep = 0.4f;
// The battle-pass experience kind of the currency fly-in.
const int kFlyPassExp = 9;
}  // namespace

void pulse(engine::Node* node, float peak, float rest) {
    if (!node) return;
    // Calling this twice on one node adds a second endless action beside the first, and both then
    // set its scale.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseQuinticIn::create(engine::ScaleTo::create(kPulseStep, peak)),
                                 engine::EaseQuinticOut::create(engine::ScaleTo::create(kPulseStep, rest)))));
}

float barScale(int mics, int need) {
    if (need <= 0) return 1.0f;
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0. 150
    // of 120 gives 1.25, so a caller that wants the bar inside its frame has to cap it.
    return static_cast<float>(mics) / static_cast<float>(need);
}

bool levelUpOnce() {
    GameData* gd = GameData::getInstance();
    const int level = gd->getBattlePassLevel();
    const int mics = gd->getBattlePassExp();
    const int need = gd->getBattlePassNeed(level);
    // True here means there was nothing to do, so a caller that repeats the step can't use the
    // result alone to know when to stop.
    if (mics < need) return true;
    // Spent and raised together, or a kill between loses the experience.
    engine::StoreTransaction step;
    // The surplus is kept: 250 mics against a need of 100 leave 150, which the next call measures
    // against the need of the new level.
    gd->setBattlePassExp(saturating::sub(mics, need));
    gd->setBattlePassLevel(saturating::add(level, 1));
    return step.commit();
}

void flyPendingExp(engine::Node* node) {
    GameData* gd = GameData::getInstance();
    const int mics = gd->pendingPassExp;
    if (mics <= 0) return;
    int old = 0;
    int oldLevel = 0;
    {
        engine::StoreTransaction credit;
        gd->pendingPassExp = 0;
        gd->creditFlyIn(kFlyPassExp, mics, old, oldLevel);
        if (!credit.commit()) return;
    }
    // Takes old and oldLevel as creditFlyIn left them, so the credit has to come first.
    gd->flyIn(kFlyPassExp, mics, old, oldLevel, node);
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& path, const std::string& name,
                           engine::Vec2 position, int z) {
    engine::Sprite* sprite = xal_CreateSprite(path);
    sprite->setName(name);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& name, const char* font,
                        float size, engine::Vec2 position, const engine::Color3B& colour,
                        const engine::Color4B& outline, int outlineWidth) {
    engine::Label* label = bosspage::addText(parent, text, font, size, position, colour, outline, outlineWidth);
    label->setName(name);
    return label;
}

void stretchToWindowWidth(engine::Node* picture) {
    const float window = engine::Director::getInstance()->getWinSize().width;
    const float width = picture->getContentSize().width;
    // A width of 0, as an empty sprite may have, would divide by zero. A picture 720 wide in a
    // window of 1080 gets an x scale of 1.5, and its height stays.
    if (width > 0 && width < window) picture->setScaleX(window / width);
}

void setText(engine::Node* node, const std::string& text) {
    // The cast gives null for a null node as well as for one that is no label, so both are
    // ignored.
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

}  // namespace passpage
