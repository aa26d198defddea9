// The count-up of the bar percentage and the grade reveal, for both layouts.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Actions.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "kit/XalUtils.h"
#include "results/GameOver.h"
#include "state/GameData.h"

namespace {

// What one grade looks and sounds like. gradeChange takes the badge and the background from it,
// onSpRatingAnimation the rest.
struct GradeRow {
    const char* letter;
    int diamonds;
    const char* armatureFile;
    const char* armature;
    const char* particles;  // "" for none
    const char* sound;
    bool flash;
    const char* badge;
    const char* background;  // "" leaves the background as it is
};

// The row's index is the grade code, since rowOf indexes with the result of gradeOfLetter; the
// order must not change. "S+" has no background of its own, so the page keeps the last one set,
// that of "S" if the count stopped there on its way.
const GradeRow kRows[ResultRewards::kGradeCount] = {
    {"C", 0, "game/KRB_js_c/KRB_js_c.ExportJson", "KRB_js_c", "", "Sound/C.mp3", false, "over/js2_pic_1.png", ""},
    {"B", 5, "game/KRB_js_b/KRB_js_b.ExportJson", "KRB_js_b", "game/js2_tx_b/js2_tx_b.plist", "Sound/B.mp3", false,
     "over/js2_pic_2.png", ""},
    {"A", 10, "game/KRB_js_a/KRB_js_a.ExportJson", "KRB_js_a", "game/js2_tx_a/js2_tx_a.plist", "Sound/A.mp3", true,
     "over/js2_pic_3.png", "over/js1_bg_3.jpg"},
    {"S", 15, "game/KRB_js_s_1/KRB_js_s_1.ExportJson", "KRB_js_s_1", "game/js2_tx_s/js2_tx_s.plist", "Sound/S.mp3",
     true, "over/js2_pic_4.png", "over/js1_bg_4.jpg"},
    {"S+", 20, "game/KRB_js_s_2/KRB_js_s_2.ExportJson", "KRB_js_s_2", "game/js2_tx_s/js2_tx_s.plist", "Sound/S.mp3",
     true, "over/js2_pic_5.png", ""},
};
const char* const kUnknownArmature = "KRB_js_c";
const char* const kDefaultBadge = "over/js2_pic_1.png";
const char* const kTickSound = "Sound/click1.mp3";
const char* const kGoldStamp = "song/img_tubiao12.png";
const char* const kPumpkin = "Pumpkin/wsj_sy_pic_4.png";
const float kSoundDelay = 0.1f;
const float kPopStep = 0.1f;
// A factor on the badge's own scale, while kBadgeFirstPop is used as the scale itself, because a
// new badge settles at 1.
const float kBadgePop = 1.2f;
const float kBadgeFirstPop = 1.1f;
const float kParticleScale = 1.5f;
const float kPumpkinScale = 0.75f;
const int kParticleZ = 10;
const int kStampZ = 1000;
const int kStampTitleZ = 99999;
const int kPercentZ = 110;
const float kPercentSize = 60.0f;

// An unknown letter gives a negative code and so null, which callers must handle. There is no
// upper test: codes must stay below kGradeCount.
const GradeRow* rowOf(const std::string& grade) {
    const int code = ResultRewards::gradeOfLetter(grade);
    return code < 0 ? nullptr : &kRows[code];
}

engine::Size win() { return engine::Director::getInstance()->getWinSize(); }

// A null node, or one that is not a label, is passed over silently.
void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

}  // namespace

// The elapsed time is dropped: the count moves one step per call, so its speed depends on the
// interval it is scheduled with.
void GameOver::onUpdateRating(float) { countTick(false); }

void GameOver::onUpdateRatingSp(float) { countTick(true); }

// A NaN or infinite bar counts as 0, so a count that starts at 0 ends on its first tick. A finite
// bar is capped at kCountUpCeiling.
float GameOver::countTarget() const {
    const float bar = GameData::getInstance()->getCurSongBar();
    if (!std::isfinite(bar)) return 0.0f;
    return std::min(bar, kCountUpCeiling);
}

// One step of the count for both layouts: it tests for the end, advances the number, then updates
// grade and text. It returns true while the count goes on. m_countEnded makes sure the settling
// call is scheduled once, even if another tick arrives.
bool GameOver::countTick(bool challenge) {
    GameData* gd = GameData::getInstance();
    if (m_countEnded) return false;
    // -1 means that no tick sound has been started; keeping the id stops later ticks from starting
    // it again.
    if (tickSoundId == -1) tickSoundId = gd->playEffect(kTickSound, false);
    engine::Node* box = nullptr;
    if (challenge) {
        box = getChildByName("labelKuang1");
    } else if (!getChildByName("spDi") || !getChildByName("spRatingNode")) {
        buildStandardBadge();
    }

    // The count never passes the bar: its last shown value is the bar itself, so the grade
    // shown and the stamps are those of the result.
    const float bar = countTarget();
    // The negated comparison also ends the count if a NaN got into countPercent. The settling call
    // follows after kSettleDelay, and the repeating tick is stopped by the key it was scheduled
    // under.
    if (!(countPercent < bar)) {
        m_countEnded = true;
        if (challenge) {
            scheduleOnce([this](float) { unUpdateRatingSp(); }, kSettleDelay, "unUpdateRatingSp");
            unschedule("onUpdateRatingSp");
        } else {
            scheduleOnce([this](float) { unUpdateRating(); }, kSettleDelay, "unUpdateRating");
            unschedule("onUpdateRating");
        }
        return false;
    }
    // With a bar of 87.4 and a step from 87 to 88, the count takes 87.4, and the next tick ends
    // it.
    countPercent = std::min(ResultRewards::countUpStep(countPercent), bar);

    if (challenge) {
        // The number has already advanced, so a page with missing nodes shows no change but still
        // reaches the end. Leaving before the advance would keep the tick running for good.
        if (!box) return true;
        for (int i = 1; i <= 3; ++i) {
            engine::Node* icon = getChildByName("winNumImgIcon" + std::to_string(i));
            if (!icon || !icon->getChildByName("winNumImgLabel" + std::to_string(i))) return true;
        }
    }
    // Never above the result's own grade (a result without a song record is a "C").
    const int code = std::min(gd->getHeroRatingNum(ratingThresholds, countPercent), gradeNum);
    const std::string grade = ResultRewards::gradeLetter(code);
    // gradeChange restarts the stamp and its sound, so it must run on a change of grade and not on
    // every tick.
    if (grade != shownGrade) gradeChange(grade, challenge);

    const std::string text = percentText(countPercent);
    if (challenge) {
        setText(box->getChildByName("labelPercent"), text);
    } else if (engine::Node* node = getChildByName("spRatingNode")) {
        setText(node->getChildByName("titleRatingNum"), text);
        setText(node->getChildByName("titleRatingNum1"), text);
    }
    return true;
}

void GameOver::gradeChange(const std::string& grade, bool challenge) {
    GameData* gd = GameData::getInstance();
    const GradeRow* row = rowOf(grade);
    const std::string picture = row ? row->badge : kDefaultBadge;
    if (row && row->background[0] != '\0') swapFrame(getChildByName("mGameOverLayer"), row->background);

    if (challenge && row && grade != "C") {
        const int mode = gd->getCurModel();
        const int code = ResultRewards::gradeOfLetter(grade);
        const ResultRewards::Grant rewards = ResultRewards::gradeRewards(code);
        // -1 means "leave the label alone": in modes without amounts the loop stops at once.
        int amounts[3] = {-1, -1, -1};
        if ((mode == 3 && gd->getIsBossChallenge()) || mode == 5) {
            amounts[0] = rewards.coins;
            amounts[1] = 0;
            amounts[2] = rewards.exp;
        } else if (mode == 4) {
            amounts[0] = 0;
            amounts[1] = rewards.diamonds;
            amounts[2] = rewards.exp;
        }
        for (int i = 0; i < 3 && amounts[i] >= 0; ++i) {
            const std::string n = std::to_string(i + 1);
            engine::Node* icon = getChildByName("winNumImgIcon" + n);
            if (icon) setText(icon->getChildByName("winNumImgLabel" + n), "+" + std::to_string(amounts[i]));
        }
    }

    // Stored before the badge is looked up; otherwise a missing badge would make each further tick
    // repeat the change.
    shownGrade = grade;
    engine::Node* holder = getChildByName(challenge ? "labelKuang1" : "spRatingNode");
    engine::Node* badge = holder ? holder->getChildByName(challenge ? "labelKuangImg" : "spRating") : nullptr;
    if (!badge) return;
    onSpRatingAnimation(badge, grade);
    const float scale = badge->getScaleX();
    badge->stopAllActions();
    // picture is captured by value because the callback runs 0.1 s later, after this method has
    // returned. The picture changes at the top of the pop, and the flash takes the new picture's
    // shape.
    badge->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kPopStep, kBadgePop * scale), engine::CallFuncN::create([this, picture](engine::Node* b) {
            swapFrame(b, picture);
            setHightlight(picture, b);
        }),
        engine::ScaleTo::create(kPopStep, scale)));
}

// Each half is built only if it is missing, so countTick can call this again without doubling
// nodes.
void GameOver::buildStandardBadge() {
    GameData* gd = GameData::getInstance();
    const engine::Size w = win();
    if (!getChildByName("spDi")) {
        engine::Sprite* plate = xal_CreateSprite("over/js1_pic_1.png");
        plate->setName("spDi");
        plate->setPosition(w.width * 0.5f + 220, w.height * 0.75f);
        addChild(plate, 1);
    }
    if (getChildByName("spRatingNode")) return;
    engine::Node* node = engine::Node::create();
    node->setName("spRatingNode");
    addChild(node, 2);
    engine::Sprite* badge = xal_CreateSprite(kDefaultBadge);
    badge->setName("spRating");
    const engine::Size bs = badge->getContentSize();
    // With the badge's size and a centred anchor, the node is placed by its middle, and its
    // children can use the badge's measurements.
    node->setContentSize(bs);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    badge->setPosition(bs.width / 2, bs.height / 2);
    node->addChild(badge);
    // The badge stays transparent: the stamp, the flash and the particles on it carry the look.
    badge->setOpacity(0);
    badge->setScale(0.0f);
    badge->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kPopStep, kBadgeFirstPop),
        engine::CallFuncN::create([this](engine::Node* b) { setHightlight(kDefaultBadge, b); }),
        engine::ScaleTo::create(kPopStep, 1.0f)));
    // Grade and stamp are set here directly, so a first tick at "C" sees no change and does not
    // start them twice.
    shownGrade = "C";
    onSpRatingAnimation(badge, "C");
    // The black copy comes first and 5 lower, as a shadow. countTick updates both by name.
    const struct {
        const char* name;
        engine::Color3B colour;
        float dy;
    } labels[2] = {{"titleRatingNum1", engine::Color3B(0, 0, 0), -5}, {"titleRatingNum", engine::Color3B(211, 222, 244), 0}};
    for (const auto& l : labels) {
        engine::Label* label = gd->onLabelDi("0%", kPercentSize, l.colour,
                                             engine::Vec2(bs.width - 25, bs.height * 0.6f + l.dy), "");
        if (!label) continue;
        label->setName(l.name);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        node->addChild(label, kPercentZ);
    }
    node->setPosition(w.width * 0.5f - 130, w.height * 0.69f);
}

// The counts and diamondReward are set anew for the grade, never added up: "A" after "B" gives 10
// diamonds, not 15.
void GameOver::onSpRatingAnimation(engine::Node* badge, const std::string& grade) {
    if (!badge) return;
    GameData* gd = GameData::getInstance();
    // The icons and the total are children of the stamp, so they go with it.
    badge->removeChildByName("mArmature");
    pumpkinCount = 0;
    goldStampCount = 0;
    diamondReward = 0;
    const GradeRow* row = rowOf(grade);
    const int code = ResultRewards::gradeOfLetter(grade);
    if (row) {
        pumpkinCount = goldStampCount = ResultRewards::stampCount(code);
        diamondReward = row->diamonds;
        if (row->flash) gd->onSplashScreen(this, 0.05f, 0.05f, 0.9f, "mask9_w.png");
        // The sound starts 0.1 s later, so the callback owns a copy of its name. The letter is the
        // schedule key, which keeps the sounds of different grades apart.
        const std::string sound = row->sound;
        scheduleOnce([sound](float) { GameData::getInstance()->playEffect(sound.c_str(), false); }, kSoundDelay,
                     row->letter);
    }

    const engine::Size bs = badge->getContentSize();
    const engine::Vec2 centre(bs.width / 2, bs.height / 2);
    engine::Node* stamp = nullptr;
    // The file has to be registered before an armature can be created by its name.
    if (row) engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(row->armatureFile);
    if (engine::Armature* armature = engine::Armature::create(row ? row->armature : kUnknownArmature)) {
        armature->getAnimation()->stop();
        if (armature->getAnimation()->hasMovement("Animation1")) armature->getAnimation()->play("Animation1", -1, -1);
        stamp = armature;
    } else {
        // A stamp that cannot be loaded stays empty; what is shown on it still is.
        stamp = engine::Node::create();
    }
    stamp->setName("mArmature");
    stamp->setPosition(centre);
    badge->addChild(stamp);

    if (row && row->particles[0] != '\0') {
        if (engine::ParticleSystem* particles = engine::ParticleSystem::create(row->particles)) {
            particles->setScale(kParticleScale);
            particles->setPosition(centre);
            badge->addChild(particles, kParticleZ);
        }
    }

    const int mode = gd->getCurModel();
    const bool eventOff = gd->getShutDownPumpkin();
    // With the event off, modes above 2 get neither icons nor a total.
    if (eventOff && mode > 2) return;
    const int count = eventOff ? goldStampCount : pumpkinCount;
    const engine::Size as = stamp->getContentSize();
    for (int i = 0; i < count; ++i) {
        engine::Sprite* icon = xal_CreateSprite(eventOff ? kGoldStamp : kPumpkin);
        icon->setName((eventOff ? "mGoldNum_" : "mPumpkinNum_") + std::to_string(i + 1));
        if (!eventOff) icon->setScale(kPumpkinScale);
        const float iw = icon->getContentSize().width * icon->getScaleX();
        const float ih = icon->getContentSize().height * icon->getScaleY();
        // Three icons fill the first row; the next ones go 10 below it, shifted by half a width.
        // With iw = 40, icons 0 to 2 stand at 0, 40 and 80 from the start, icons 3 and 4 at 20 and
        // 60.
        if (i < 3) {
            icon->setPosition(as.width / 2 + 265 + i * iw, as.height / 2 - 120);
        } else {
            icon->setPosition(as.width / 2 + 265 + (i - 3 + 0.5f) * iw, as.height / 2 - 120 - ih - 10);
        }
        stamp->addChild(icon, kStampZ);
    }
    if (!eventOff) return;
    // Only the gold stamps get a total, worked out by stampTotal from their number.
    engine::Label* total = gd->onLabelDi(std::to_string(ResultRewards::stampTotal(goldStampCount)), 48,
                                         engine::Color3B(114, 255, 180),
                                         engine::Vec2(as.width / 2 + 450, as.height / 2 - 160),
                                         "over/fonts/BadComic-Italic.ttf");
    if (!total) return;
    total->enableOutline(engine::Color4B(7, 7, 42, 255), 3);
    total->setName("mGoldNum_Title");
    stamp->addChild(total, kStampTitleZ);
}
