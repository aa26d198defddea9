// What the player sees around a judgement: key press highlights and lane beams, hit flashes
// (an armature burst in fever), splashes and lights, the judgement stamp with the combo number
// and the timing offset, the tutorial tips, and the beat pulses of the health bar and keys.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Armature.h"
#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "kit/XalUtils.h"
#include "play/GameScene.h"
#include "state/GameData.h"

namespace {

// Used as an index without a range check by the picture helpers, so a lane outside 0 to kLaneCount
// - 1 has to be turned away before they are called.
const char* const kLaneWords[GameScene::kLaneCount] = {"left", "down", "up", "right"};
const int kPressFrames = 2;
const float kPressFrameTime = 0.096f;
const int kFlashFrames = 3;
const float kFlashFrameTime = 0.1f;
// One count per lane, because the set for "up" is a picture shorter. The count also sets how long
// the splash lasts: 14 frames of 0.048 s take 0.672 s, 13 take 0.624 s.
const int kSplashFrames[GameScene::kLaneCount] = {14, 14, 13, 14};
const float kSplashFrameTime = 0.048f;
const float kSplashScale = 1.3f;
const float kBeamFade = 0.3f;
// Added to the window height before the beam is scaled, so a centred beam reaches 25 past the top
// and the bottom edge.
const float kBeamExtraHeight = 50.0f;
const float kLightFadeIn = 0.1f;
const float kLightHold = 0.1f;
const float kLightFadeOut = 0.5f;
const float kFeverBurstSpeed = 3.0f;
const char* const kFeverMovement = "Animation1";
const int kJudgementZ = 99;
const int kTipZ = 100;
const float kStampScale = 0.7f;
const float kStampJumpTime = 0.5f;
// Delay and fade together equal the jump time, 0.35 + 0.15 = 0.5. The node is removed when the
// jump ends, so a longer sum would cut the fade off. The tip's times below follow the same rule:
// 0.7 + 0.3 = 1.0.
const float kStampFadeDelay = 0.35f;
const float kStampFadeTime = 0.15f;
const engine::Vec2 kJump(0, 30);
const float kJumpHeight = 50.0f;
const char* const kComboPicture = "home/comboNumber.png";
const float kComboKerning = -30.0f;
const float kComboScale = 0.5f;
const float kOffsetLabelSize = 50.0f;
const float kOffsetLabelHold = 0.5f;
const float kOffsetLabelFade = 0.2f;
const engine::Color3B kPerfectOffsetColour(25, 205, 253);
const engine::Color3B kGoodOffsetColour(0, 176, 54);
const float kTipSize = 80.0f;
const float kTipJumpTime = 1.0f;
const float kTipFadeDelay = 0.7f;
const float kTipFadeTime = 0.3f;
const float kFrameTopInset = 150.0f;
// The beams and lights lie with the keys.
const int kLaneZ = 2;

// The format must take the lane word first and the frame number second:
// "home/Block/press/%s_press%d.png" with lane 0 and frame 1 gives
// home/Block/press/left_press1.png. A path longer than the buffer is cut off, not written past its
// end.
std::string lanePicture(const char* format, int lane, int frame) {
    char path[96];
    std::snprintf(path, sizeof path, format, kLaneWords[lane], frame);
    return path;
}

// Frames first..last of a lane family (missing pictures are left out).
std::vector<engine::SpriteFrame*> laneFrames(const char* format, int lane, int first, int last) {
    GameData* gd = GameData::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = first; i <= last; ++i) {
        // A gap shortens the animation and keeps the order: if picture 2 of 3 is missing, 1 and 3
        // play in 0.2 s instead of 0.3 s.
        if (engine::SpriteFrame* frame = xal_CreateSpriteFrame(gd->getRealPath(lanePicture(format, lane, i)))) {
            frames.push_back(frame);
        }
    }
    return frames;
}

// The frames played once; without pictures the same time passes all the same.
engine::FiniteTimeAction* playFrames(const std::vector<engine::SpriteFrame*>& frames, int count, float frameTime) {
    // Keeps the sequences that contain this action on time, so a Hide or RemoveSelf after it does
    // not fire at once. The count comes from the caller because the list is empty here.
    if (frames.empty()) return engine::DelayTime::create(frameTime * static_cast<float>(count));
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, frameTime));
}

engine::Sprite* sprite(const std::string& path) { return xal_CreateSprite(path); }

std::string beamPicture(int lane) { return std::string("home/orbital/") + kLaneWords[lane] + ".png"; }

// A judgement's jump and fade, then gone.
void jumpAndFade(engine::Node* node, float jumpTime, float fadeDelay, float fadeTime) {
    // Two sequences run side by side on the node: one moves it and removes it at the end, the
    // other waits and fades. The caller must not keep the pointer past jumpTime.
    node->runAction(engine::Sequence::create(engine::JumpBy::create(jumpTime, kJump, kJumpHeight, 1),
                                             engine::RemoveSelf::create()));
    node->runAction(engine::Sequence::create(engine::DelayTime::create(fadeDelay), engine::FadeOut::create(fadeTime)));
}

}  // namespace

void GameScene::onKeysTouchAction(int lane, bool released) {
    // The press picture is a child of the key, while the beam belongs to the scene and is found by
    // a name with the lane in it.
    engine::Node* key = laneKey(lane);
    if (!key) return;
    const std::string beamName = "mKeysOrbital_" + std::to_string(lane);
    if (released) {
        // Releasing creates nothing; a key that was never pressed has neither picture, and both
        // lookups then come back null.
        if (engine::Node* press = key->getChildByName("onKeysTouchAction")) press->setVisible(false);
        if (engine::Node* beam = getChildByName(beamName)) {
            // Ends a fade begun by a hit, so that two fades do not work on the beam's opacity
            // together.
            beam->stopAllActions();
            beam->runAction(engine::FadeOut::create(kBeamFade));
        }
        return;
    }
    GameData* gd = GameData::getInstance();
    engine::Node* press = key->getChildByName("onKeysTouchAction");
    if (!press) {
        press = sprite(gd->getRealPath(lanePicture("home/Block/press/%s_press%d.png", lane, 1)));
        press->setName("onKeysTouchAction");
        press->setPosition(key->getContentSize().width / 2, key->getContentSize().height / 2);
        key->addChild(press);
    }
    press->setVisible(true);
    press->stopAllActions();
    // No Hide follows the frames, so the picture stays until the release hides it.
    press->runAction(playFrames(laneFrames("home/Block/press/%s_press%d.png", lane, 1, kPressFrames), kPressFrames,
                                kPressFrameTime));

    engine::Node* beam = laneBeam(lane, gd->getRealPath(beamPicture(lane)));
    // Cancels the fade of an earlier release or hit, which would otherwise go on dimming the beam
    // while the key is held down.
    beam->stopAllActions();
    beam->setOpacity(255);
}

// One beam per lane, made on first use and then kept. The picture argument matters just on the
// call that creates it; later calls return the existing beam whatever they pass.
engine::Node* GameScene::laneBeam(int lane, const std::string& picture) {
    const std::string name = "mKeysOrbital_" + std::to_string(lane);
    engine::Node* beam = getChildByName(name);
    if (beam) return beam;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    beam = sprite(picture);
    beam->setName(name);
    beam->setPosition(laneX(lane), win.height / 2);
    const float height = beam->getContentSize().height;
    // Stretches the height alone: in a window 720 high a picture 385 high gets (720 + 50) / 385 =
    // 2. A sprite of height 0 stays unscaled, which avoids the division by zero.
    if (height > 0) beam->setScaleY((win.height + kBeamExtraHeight) / height);
    // Starts unseen; the caller sets the opacity it needs.
    beam->setOpacity(0);
    addChild(beam, kLaneZ);
    return beam;
}

void GameScene::onKeysHitAction(int lane, int index) {
    engine::Node* key = laneKey(lane);
    if (!key) return;
    GameData* gd = GameData::getInstance();
    const engine::Vec2 keyCentre(key->getContentSize().width / 2, key->getContentSize().height / 2);
    // Fever plays an armature and normal play a short flash. They have different child names, so
    // each is kept and used again on the next hit of its kind.
    if (feverOn) {
        char file[96];
        // The armature files count from 1, so lane 0 uses wfkr_1. The file has to be registered
        // before Armature::create can find the name.
        std::snprintf(file, sizeof file, "home/Block/confirm/wfkr_%d/wfkr_%d.ExportJson", lane + 1, lane + 1);
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
        auto* burst = dynamic_cast<engine::Armature*>(key->getChildByName("onKeysHitArmature"));
        if (!burst) {
            burst = engine::Armature::create("wfkr_" + std::to_string(lane + 1));
            if (burst) {
                burst->setName("onKeysHitArmature");
                burst->setPosition(keyCentre);
                key->addChild(burst, 10);
            }
        }
        if (burst && burst->getAnimation()) {
            // Stopped first, so that quick hits each start the burst from the beginning. An
            // armature without the movement stays stopped.
            burst->getAnimation()->stop();
            if (burst->getAnimation()->hasMovement(kFeverMovement)) {
                burst->getAnimation()->setSpeedScale(kFeverBurstSpeed);
                burst->getAnimation()->play(kFeverMovement);
            }
        }
    } else {
        engine::Node* flash = key->getChildByName("onKeysHitAction");
        if (!flash) {
            flash = sprite(gd->getRealPath(lanePicture("home/Block/confirm/%s_confirm%d.png", lane, 1)));
            flash->setName("onKeysHitAction");
            flash->setPosition(keyCentre);
            key->addChild(flash, 10);
        }
        // The sequence below ends with Hide and the node is kept, so it must be shown again at
        // each hit.
        flash->setVisible(true);
        flash->stopAllActions();
        flash->runAction(engine::Sequence::create(
            playFrames(laneFrames("home/Block/confirm/%s_confirm%d.png", lane, 1, kFlashFrames), kFlashFrames,
                       kFlashFrameTime),
            engine::Hide::create()));
    }
    // Another character's note flashes the key only.
    if (index != 0) return;

    // From here on the effects belong to character 0 alone: the splash, the beam and the light.
    const int splashFrames = kSplashFrames[lane];
    // A new sprite for each hit that removes itself at the end, so the splashes of fast notes can
    // overlap instead of cutting each other short.
    engine::Sprite* splash = sprite(gd->getRealPath(lanePicture("home/Block/confirm/%s/%d.png", lane, 1)));
    splash->setPosition(key->getPosition());
    splash->setScale(kSplashScale);
    // A child of the scene and not of the key, so the key's own scaling does not reach it.
    addChild(splash, key->getLocalZOrder());
    splash->runAction(engine::Sequence::create(
        playFrames(laneFrames("home/Block/confirm/%s/%d.png", lane, 1, splashFrames), splashFrames, kSplashFrameTime),
        engine::Hide::create(), engine::RemoveSelf::create()));

    // The hit takes the beam picture as it stands, not through the downloaded copies.
    engine::Node* beam = laneBeam(lane, beamPicture(lane));
    beam->stopAllActions();
    // Lit fully and faded at once, even if the key is still held; the hit thereby replaces the
    // steady beam set by onKeysTouchAction.
    beam->setOpacity(255);
    beam->runAction(engine::FadeOut::create(kBeamFade));

    const std::string lightName = "mKeysLightAction_" + std::to_string(lane);
    engine::Node* light = getChildByName(lightName);
    if (!light) {
        light = sprite(gd->getRealPath(std::string("home/light/") + kLaneWords[lane] + ".png"));
        light->setName(lightName);
        // Anchored at the middle of its bottom edge and placed at height 0, so the light stands on
        // the lower edge of the window below its key.
        light->setAnchorPoint(engine::Vec2(0.5f, 0));
        light->setPosition(key->getPositionX(), 0);
        light->setOpacity(0);
        addChild(light, kLaneZ);
    }
    light->stopAllActions();
    // A hit during an earlier light starts again from dark. The whole run takes 0.1 + 0.1 + 0.5 =
    // 0.7 s, after which the node stays, unseen, for the next hit.
    light->setOpacity(0);
    light->runAction(engine::Sequence::create(engine::FadeIn::create(kLightFadeIn), engine::DelayTime::create(kLightHold),
                                              engine::FadeOut::create(kLightFadeOut)));
}

// Reads combo, lastHitLane and lastHitOffsetMs from the scene, so they must be up to date before
// the call.
void GameScene::addComboArmature(int kind) {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Any kind other than kPerfect and kGood gets the bad stamp.
    const char* stampPicture = kind == kPerfect ? "home/perfect.png" : kind == kGood ? "home/good.png" : "home/bad.png";
    engine::Sprite* stamp = sprite(gd->getRealPath(stampPicture));
    stamp->setPosition(0.5f * win.width, 0.75f * win.height - 20);
    stamp->setScale(kStampScale);
    addChild(stamp, kJudgementZ);
    jumpAndFade(stamp, kStampJumpTime, kStampFadeDelay, kStampFadeTime);
    // These two kinds end with the stamp: they show neither a combo number nor a timing offset.
    if (kind == kPassed || kind == kEmptyTap) return;

    engine::Label* number = nullptr;
    if (engine::Texture2D* digits = engine::TextureCache::getInstance()->addImage(kComboPicture)) {
        // The picture holds the ten digits side by side, so a strip 330 wide gives cells of 33. If
        // a cell comes out as 0 in either direction, the label is made with the system font below.
        const int width = static_cast<int>(digits->getContentSize().width / 10);
        const int height = static_cast<int>(digits->getContentSize().height);
        if (width > 0 && height > 0) number = engine::Label::createWithCharMap(digits, width, height, '0');
    }
    if (!number) number = engine::Label::createWithSystemFont("", "", kOffsetLabelSize);
    number->setPosition(0.5f * win.width - 280, 0.68f * win.height);
    // The number goes 100 above the key that was hit last; the position set before it holds when
    // that lane has no key.
    if (engine::Node* key = laneKey(lastHitLane)) number->setPosition(key->getPosition() + engine::Vec2(0, 100));
    number->setString(std::to_string(combo));
    number->setAdditionalKerning(kComboKerning);
    number->setScale(kComboScale);
    addChild(number, kJudgementZ);
    jumpAndFade(number, kStampJumpTime, kStampFadeDelay, kStampFadeTime);

    // The stamps and numbers of fast hits may overlap, but the offset label is replaced, so just
    // one reading stands at a time.
    removeChildByName("differenceTimeLabel");
    char text[32];
    // Rounded to whole milliseconds, with the sign kept for negative values: 12.4 shows as 12ms
    // and -7.8 as -8ms.
    std::snprintf(text, sizeof text, "%.0fms", lastHitOffsetMs);
    engine::Label* offset = engine::Label::createWithTTF(text, "fonts/vcr.ttf", kOffsetLabelSize);
    if (!offset) offset = engine::Label::createWithSystemFont(text, "", kOffsetLabelSize);
    offset->setPosition(0.5f * win.width + 120, 0.75f * win.height - 70);
    offset->setName("differenceTimeLabel");
    offset->setColor(kind == kPerfect ? kPerfectOffsetColour : kGoodOffsetColour);
    addChild(offset, kJudgementZ);
    // Holds for 0.5 s and fades for 0.2 s, then removes itself, unless the next judgement has
    // removed it by name before that.
    offset->runAction(engine::Sequence::create(engine::DelayTime::create(kOffsetLabelHold),
                                               engine::FadeOut::create(kOffsetLabelFade), engine::RemoveSelf::create()));
}

void GameScene::onShowTip(std::string key) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Label* tip = GameData::getInstance()->onLabelStr(key, kTipSize, engine::Color3B(255, 0, 0),
                                                             engine::Vec2(win.width / 2, win.height / 2 - 25), "");
    // Without a label there is no tip. Otherwise jumpAndFade removes it after 1 s, so nothing has
    // to clear it away.
    if (!tip) return;
    addChild(tip, kTipZ);
    jumpAndFade(tip, kTipJumpTime, kTipFadeDelay, kTipFadeTime);
}

void GameScene::onHpAction(float) {
    // One beat lasts 60 / bpm seconds, so p is two beats: 1 s at 120 bpm.
    const float p = 120.0f / bpm;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto pulse = [p](engine::Node* node, float scale, float lift) {
        // One round takes 0.05p + p + 2.95p = 4p, which is eight beats or 4 s at 120 bpm. The
        // scale and the lift run as two separate loops and stay together because their three times
        // are the same.
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.05f * p, scale), engine::ScaleTo::create(p, 1.0f),
            engine::DelayTime::create(2.95f * p))));
        // The two moves cancel out, so the node is back at its starting place before each pause.
        // Changing one of them alone would make it wander a little further every round.
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.05f * p, engine::Vec2(0, lift)), engine::MoveBy::create(p, engine::Vec2(0, -lift)),
            engine::DelayTime::create(2.95f * p))));
    };
    if (engine::Node* bar = getChildByName("mHpDi")) {
        // The lift is relative, so restarting in the middle of a pulse would keep the shift it had
        // reached. Stopping the actions and putting scale and position back first makes repeated
        // calls harmless; the keys below get the same treatment.
        bar->stopAllActions();
        bar->setScale(1);
        bar->setPosition(win.width / 2, win.height - kFrameTopInset);
        pulse(bar, 1.2f, 80);
    }
    for (int i = 0; i < laneCount; ++i) {
        engine::Node* key = laneKey(i);
        if (!key) continue;
        key->stopAllActions();
        key->setScale(1);
        key->setPosition(laneX(i), hitLineY);
        // A negative lift: the keys dip by 30 and come back, while the health bar rises by 80.
        pulse(key, 1.1f, -30);
    }
}

void GameScene::onHpIconAction(float) {
    // Two beats again, and here also the length of a whole round: four steps of 0.05p and a pause
    // of 0.8p. At 120 bpm that is 0.2 s of movement and 0.8 s of rest.
    const float p = 120.0f / bpm;
    engine::Node* bar = getChildByName("mHpDi");
    if (!bar) return;
    auto beat = [p](engine::Node* icon, float restScale) {
        // Clears the loop from an earlier call; two endless loops would otherwise pull at the
        // icon's scale together.
        icon->stopAllActions();
        icon->setScale(restScale);
        icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.05f * p, 0.8f), engine::ScaleTo::create(0.05f * p, 0.7f),
            engine::ScaleTo::create(0.05f * p, 0.6f), engine::ScaleTo::create(0.05f * p, 0.7f),
            engine::DelayTime::create(0.8f * p))));
    };
    if (engine::Node* icon = bar->getChildByName("mHpBf")) beat(icon, 0.7f);
    if (engine::Node* icon = bar->getChildByName("mHpGf")) beat(icon, 1.0f);
}
