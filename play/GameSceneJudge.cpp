// Judging a tap, misses, health with its bar, the fever meter and the score labels.
#include <algorithm>
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Animate.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "kit/XalUtils.h"
#include "kit/xalUIProgressBar.h"
#include "play/BlockSprite.h"
#include "play/GameScene.h"
#include "state/GameData.h"

namespace {

const char* const kFramePicture = "home/cup/healthbar.png";
const char* const kMeterPicture = "home/bar.png";
const char* const kStripePicture = "home/wfkr_pic_1_3.png";
const char* const kFeverPatternFormat = "home/CrazyPattern/%d.png";
const char* const kLabelFont = "fonts/vcr.ttf";
const int kFeverPatternFrames = 17;
// With all seventeen frames present, one loop of the pattern lasts 17 x 0.064 s, about 1.09 s.
const float kFeverPatternFrameTime = 0.064f;
const float kFrameTopInset = 150.0f;
const float kIconScale = 0.7f;
// Distance per call of the "HpEffect" callback, not per second, so the stripes' speed follows the
// frame rate.
const float kStripeStep = 7.5f;
const float kLabelSize = 24.0f;
const float kLabelOffsetX = 150.0f;
const float kLabelOffsetY = 60.0f;
const float kClipOffsetX = -12.0f;
const float kPatternRaise = 35.0f;
const int kFrameZ = 10;
const int kLabelZ = 12;
// The icons move over 90 % of the bar, between 5 % and 95 % of its width.
const float kIconTravel = 0.9f;

// 0 with the player's character, 1 the opponent's; a missing folder counts as empty.
std::string hpPath(const std::vector<std::string>& paths, size_t index, const char* file) {
    // With an index past the end the result is just the file part, such as "/bar.png".
    return (index < paths.size() ? paths[index] : std::string()) + file;
}

}  // namespace

// For a tap or a passed note the report goes out before score, combo and misses change; for an
// automatic hit it follows applyPerfectHit. The listener runs synchronously, inside the judging
// call. A positive offset means the note was hit late.
void GameScene::reportJudgement(int kind, int lane, float offsetMs, bool automatic, double clock) {
    if (!judgementListener) return;
    Judgement judgement;
    judgement.clock = clock;
    judgement.lane = lane;
    judgement.offsetMs = offsetMs;
    judgement.kind = kind;
    judgement.automatic = automatic;
    judgementListener(judgement);
}

// Shared by taps and automatic play; the latter passes false and so does not vibrate. Health may
// exceed its cap for a moment here, because onInitHp cuts it back. That call must stay ahead of
// the score line, since it also feeds the fever meter and sets feverOn.
void GameScene::applyPerfectHit(bool vibrate) {
    ++perfectCount;
    ++hp;
    onInitHp();
    ++combo;
    maxCombo = std::max(maxCombo, combo);
    addComboArmature(kPerfect);
    // feverOn as onInitHp has just left it: the hit that fills the meter already counts double.
    score += kPerfectPoints << feverOn;
    onInitScore(true);
    if (vibrate) doShakeTime(kVibrateDuration);
}

void GameScene::onStartGame(int lane) { onStartGame(lane, songClock); }

// Judges the tap at the time it was made, which may differ from songClock by the time this runs.
// One tap ends in one of four ways: ignored, used to resume a waiting game, a hit on a single
// note, or an empty tap that counts as a miss.
void GameScene::onStartGame(int lane, double clockAtTap) {
    if (getChildByName("mScenarioDialog") || isOver) return;
    // The lane is not checked here, and the return comes before any judging, so the tap that
    // resumes the game costs no health.
    if (isWaitingForTap) {
        onReadyGame(true);
        return;
    }
    GameData* gd = GameData::getInstance();
    const bool tutorial = songId == kTutorialSongId || gd->getStartGameNum() <= 1;
    bool tipShown = false;
    for (BlockSprite* note : noteSprites) {
        // A hold note whose head is gone stays in noteSprites until its tail is used up; without
        // this test a second tap could hit it again.
        if (!note || note->getIsRemoveSpPng()) continue;
        // Seconds, positive when late: a note due at 10.00 tapped at 10.03 gives 0.03, reported as
        // 30 ms.
        const double d = clockAtTap - static_cast<double>(note->getBlockTime());
        // Both ends are exclusive. This fits passNotes, which counts a note as passed from due +
        // kGoodWindow onwards.
        const bool inReach = -kGoodWindow < d && d < kGoodWindow && note->getBlockTrack() == lane;
        // Opponent notes and event rows carry a nonzero value and cannot be hit. In the tutorial
        // one in reach brings up a tip, but the search goes on, as a player's note may follow in
        // the same lane.
        if (note->getBlockMusthit() != 0) {
            if (tutorial && inReach) {
                onShowTip("wait_for_your_turn");
                tipShown = true;
            }
            continue;
        }
        if (!inReach) continue;
        // The earliest spawned note of the lane in reach wins, even over a closer later one.
        lastHitOffsetMs = static_cast<float>(d * 1000.0);
        lastHitLane = note->getBlockTrack();
        onHeroAnimation(0, lane, true, false);
        // This takes off the head and fires the note's effects but erases nothing from
        // noteSprites, so the loop's iterators stay valid. passNotes drops the note later.
        onRemoveSpPng(note);
        if (-kPerfectWindow < d && d < kPerfectWindow) {
            reportJudgement(kPerfect, lane, lastHitOffsetMs, false, clockAtTap);
            applyPerfectHit(true);
        } else {
            // A good hit raises combo and score but leaves health alone. It does not call
            // onInitHp, so the fever meter does not move either.
            reportJudgement(kGood, lane, lastHitOffsetMs, false, clockAtTap);
            ++goodCount;
            ++combo;
            maxCombo = std::max(maxCombo, combo);
            addComboArmature(kGood);
            // feverOn is 0 or 1, so the shift either keeps the points or doubles them.
            score += kGoodPoints << feverOn;
            onInitScore(true);
        }
        return;
    }
    // An opponent's note may already have shown a tip for this tap; this avoids a second one.
    // Either way the tap still counts as a miss below.
    if (tutorial && !tipShown) onShowTip("wait_for_notes");
    reportJudgement(kEmptyTap, lane, 0.0f, false, clockAtTap);
    onComboAnimation(kEmptyTap);
    onHeroAnimation(0, lane, false, false);
}

// The common path for empty taps and passed notes; kind goes no further than addComboArmature, so
// both cost the same.
void GameScene::onComboAnimation(int kind) {
    GameData* gd = GameData::getInstance();
    gd->playEffect("Sound/miss.mp3", false);
    combo = 0;
    ++missCount;
    // A loss stops at 1, so dying takes another miss from exactly 1. With a loss of 5, health 3
    // falls to 1, and the next miss takes it to 0.
    if (hp > 1) {
        hp = std::max(hp - kMissHealthLoss, 1);
    } else if (hp == 1) {
        // In the tutorial song or a first game health stays at 1, so misses alone cannot end the
        // game.
        const bool spared = songId == kTutorialSongId || gd->getStartGameNum() < 2;
        if (!spared) hp = 0;
    }
    // At 0 health the player is dead: a further miss must not bring them back to 1.
    onInitHp();
    addComboArmature(kind);
    onInitScore(false);
}

// To be called after each change of hp. It builds the frame, bar and icons on first use and finds
// them by name afterwards, caps hp, drives the fever meter, places the bar and icons, and ends the
// game when health is gone.
void GameScene::onInitHp() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    GameData* gd = GameData::getInstance();
    auto* frame = dynamic_cast<engine::Sprite*>(getChildByName("mHpDi"));
    if (!frame) {
        frame = xal_CreateSprite(kFramePicture);
        frame->setName("mHpDi");
        frame->setAnchorPoint(engine::Vec2(0.5f, 1));
        frame->setPosition(win.width / 2, win.height - kFrameTopInset);
        addChild(frame, kFrameZ);
    }
    const engine::Size size = frame->getContentSize();
    auto* bar = dynamic_cast<xalUIProgressBar*>(frame->getChildByName("mHpProgress"));
    if (!bar) {
        const std::string opponent = hpPath(heroHpPaths, 1, "/bar.png");
        const std::string player = hpPath(heroHpPaths, 0, "/bar.png");
        bar = xalUIProgressBar::create(opponent.c_str(), player.c_str());
        if (bar) {
            bar->setName("mHpProgress");
            bar->setPosition(size.width / 2, size.height / 2);
            bar->setPercentage(50);
            // Order inside the frame: bar at -2, fever meter at -1, icons at 1.
            frame->addChild(bar, -2);
        }
    }
    // The player's icon sits just right of the health point, the opponent's just left of it.
    auto icon = [&](const char* name, size_t folder, float anchorX) {
        engine::Node* node = frame->getChildByName(name);
        if (node) return node;
        node = xal_CreateSprite(gd->getRealPath(hpPath(heroHpPaths, folder, "/icon.png")));
        node->setName(name);
        node->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
        node->setScale(kIconScale);
        frame->addChild(node, 1);
        return node;
    };
    engine::Node* playerIcon = icon("mHpBf", 0, 0.05f);
    engine::Node* opponentIcon = icon("mHpGf", 1, 0.95f);

    // The meter gains on calls that find health at its cap of twice startHp. Below the cap the 0
    // empties it, so one miss that lowers health from full also ends fever.
    if (hp >= 2 * startHp) {
        hp = 2 * startHp;
        onHpEffect(kFeverFeed);
    } else {
        onHpEffect(0);
    }
    // h runs from 50 at no health to -50 at the cap, so the bar's percentage is the opponent's
    // share. With startHp 50 and hp 75, h is -25: the bar shows 25 and the icons stand at 0.275 of
    // the width. startHp is a divisor and has to be above zero.
    const float h = 50.0f - (50.0f / static_cast<float>(startHp)) * static_cast<float>(hp);
    if (bar) bar->setPercentage(std::min(std::max(h + 50.0f, 0.0f), 100.0f));
    const float x = std::min(std::max(h * kIconTravel / 100.0f, -0.5f), 0.5f) + 0.5f;
    playerIcon->setPosition(x * size.width, size.height / 2);
    opponentIcon->setPosition(x * size.width, size.height / 2);

    // Last on purpose: bar and icons already show the final state when the game ends.
    if (hp <= 0) {
        gd->playEffect("Sound/fail.mp3", false);
        onOverGame();
    }
}

// A positive amount adds to the meter, while 0 empties it at once instead of draining it. The
// first call also builds the meter and its moving stripes. The frame has to exist, which onInitHp
// ensures before calling.
void GameScene::onHpEffect(int amount) {
    engine::Node* frame = getChildByName("mHpDi");
    if (!frame) return;
    auto* meter = dynamic_cast<engine::ProgressTimer*>(frame->getChildByName("mHpEffect"));
    if (!meter) {
        const engine::Size size = frame->getContentSize();
        meter = engine::ProgressTimer::create(xal_CreateSprite(kMeterPicture));
        meter->setType(engine::ProgressTimer::Type::BAR);
        meter->setBarChangeRate(engine::Vec2(1, 0));
        // Together with the change rate this makes the meter grow in width alone, from its right
        // edge towards the left.
        meter->setMidpoint(engine::Vec2(1, 0.5f));
        meter->setPosition(size.width / 2, size.height / 2);
        meter->setName("mHpEffect");
        meter->setPercentage(50);
        frame->addChild(meter, -1);

        engine::Sprite* holder = xal_CreateSprite(kMeterPicture);
        holder->setOpacity(0);
        // Puts the holder's left edge on the meter's right edge. With a frame 600 wide and a
        // picture 500 wide, the holder's centre is at 800 and its left edge at 550, where the
        // meter ends. The clip then starts 12 units left of that.
        holder->setPosition(size.width * 0.5f + holder->getContentSize().width, size.height * 0.5f);
        frame->addChild(holder, -1);
        engine::Scale9Sprite* stencil = xal_CreateScale9Sprite(kMeterPicture, engine::Size());
        if (!stencil) stencil = engine::Scale9Sprite::create();
        // Anchored on the right so that the stencil widens leftwards, in step with the meter.
        stencil->setAnchorPoint(engine::Vec2(1, 0.5f));
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setName("clip");
        clip->setInverted(false);
        clip->setAlphaThreshold(0);
        clip->setPosition(kClipOffsetX, holder->getContentSize().height * 0.5f);
        holder->addChild(clip);
        engine::Node* stripes = engine::Node::create();
        clip->addChild(stripes);
        const float winWidth = engine::Director::getInstance()->getWinSize().width;
        engine::Sprite* first = xal_CreateSprite(kStripePicture);
        first->setPosition(winWidth, 0);
        stripes->addChild(first);
        engine::Sprite* second = xal_CreateSprite(kStripePicture);
        second->setPosition(winWidth + first->getContentSize().width, 0);
        stripes->addChild(second);

        // The lambda holds plain pointers to nodes below the frame, so the frame has to live as
        // long as this schedule runs.
        schedule(
            [meter, holder, stencil, first, second](float) {
                first->setPositionX(first->getPositionX() - kStripeStep);
                second->setPositionX(second->getPositionX() - kStripeStep);
                // A copy that has left on the left goes behind the other, keeping the band
                // unbroken. With width 1000, first at -1005 and second at -5, first moves to 995.
                if (first->getPositionX() < -first->getContentSize().width) {
                    first->setPositionX(second->getPositionX() + second->getContentSize().width);
                }
                if (second->getPositionX() < -second->getContentSize().width) {
                    second->setPositionX(first->getPositionX() + first->getContentSize().width);
                }
                const engine::Size whole = holder->getContentSize();
                // At 60 percent of a picture 500 wide, 200 is hidden and the stencil becomes 300
                // wide.
                const float hidden = (100.0f - meter->getPercentage()) * whole.width / 100.0f;
                stencil->setPreferredSize(engine::Size(whole.width - hidden, whole.height));
            },
            "HpEffect");
    }

    float percent = meter->getPercentage();
    if (amount > 0) {
        percent += static_cast<float>(amount);
        if (percent >= kFeverFull) {
            // Toggled on the change alone; further hits at a full meter leave the pattern as it
            // is.
            if (feverOn == 0) onCrazyBtn();
            feverOn = 1;
            percent = kFeverFull;
        } else {
            if (feverOn == 1) onCrazyBtn();
            feverOn = 0;
        }
    } else {
        if (feverOn == 1) onCrazyBtn();
        feverOn = 0;
        percent = 0;
    }
    meter->setPercentage(percent);
}

void GameScene::onCrazyBtn() {
    engine::Node* frame = getChildByName("mHpDi");
    engine::Node* icon = frame ? frame->getChildByName("mHpBf") : nullptr;
    // onInitHp creates the icons before it feeds the meter, so on that path the icon is found.
    if (!icon) return;
    engine::Node* pattern = icon->getChildByName("mCrazyPatternSp");
    if (!pattern) {
        GameData* gd = GameData::getInstance();
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 1; i <= kFeverPatternFrames; ++i) {
            char path[64];
            std::snprintf(path, sizeof path, kFeverPatternFormat, i);
            if (engine::SpriteFrame* f = xal_CreateSprite(gd->getRealPath(path))->getSpriteFrame()) frames.push_back(f);
        }
        // With no picture loaded an empty sprite stands in, so the lookup by name succeeds next
        // time and loading is not repeated.
        engine::Sprite* sprite = frames.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrame(frames.front());
        if (!frames.empty()) {
            engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, kFeverPatternFrameTime);
            sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
        const engine::Size size = icon->getContentSize();
        sprite->setPosition(size.width / 2, size.height / 2 + kPatternRaise);
        sprite->setName("mCrazyPatternSp");
        // As a child of the player's icon the pattern moves along with it.
        icon->addChild(sprite, -1);
        pattern = sprite;
    }
    // Called just before feverOn changes: the pattern shows exactly while fever is on.
    pattern->setVisible(feverOn == 0);
}

// True refreshes the score text, false the misses; a label that does not exist yet is created
// whichever flag is passed. Needs the frame from onInitHp and does nothing without it.
void GameScene::onInitScore(bool scoreChanged) {
    engine::Node* frame = getChildByName("mHpDi");
    if (!frame) return;
    const engine::Size size = frame->getContentSize();
    auto makeLabel = [&](const std::string& name, const std::string& text, float dx) {
        engine::Label* label = engine::Label::createWithTTF(text, kLabelFont, kLabelSize);
        // The system font takes over when the font file cannot be used, so a label is still shown.
        if (!label) label = engine::Label::createWithSystemFont(text, "", kLabelSize);
        label->setColor(engine::Color3B(255, 255, 255));
        label->setPosition(size.width / 2 + dx, size.height / 2 - kLabelOffsetY);
        label->setName(name);
        frame->addChild(label, kLabelZ);
    };
    char text[64];
    if (auto* label = dynamic_cast<engine::Label*>(frame->getChildByName("mScoreLabel"))) {
        if (scoreChanged) {
            std::snprintf(text, sizeof text, feverOn == 1 ? "Score x2: %d" : "Score: %d", score);
            label->setString(text);
        }
    } else {
        makeLabel("mScoreLabel", "Score: 0", -kLabelOffsetX);
    }
    if (auto* label = dynamic_cast<engine::Label*>(frame->getChildByName("mMissesLabel"))) {
        if (!scoreChanged) {
            std::snprintf(text, sizeof text, "Misses: %d", missCount);
            label->setString(text);
        }
    } else {
        makeLabel("mMissesLabel", "Misses: 0", kLabelOffsetX);
    }
}
