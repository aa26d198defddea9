// The nodes of the results page, the arrangement the challenge count-up starts from, the
// highlight flash, the achievement banners and the ticket regeneration.
#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonDisplay.h"
#include "engine/Sprite.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "results/GameOver.h"
#include "state/GameData.h"
#include "state/models/NewStoryModel.h"

namespace {

const char* const kTag = "results";
const char* const kCarterOne = "over/fonts/CarterOne-Regular.ttf";
const char* const kBadComic = "over/fonts/BadComic-Italic.ttf";
const float kTitleWidth = 680.0f;
// The pop is two steps of 0.1 s, and the overshoot is added to the resting scale, not multiplied:
// a node that rests at 0.8 swells to 0.9 first.
const float kPopStep = 0.1f;
const float kPopOvershoot = 0.1f;
const float kDragonScale = 0.7f;
const float kRevealIconScale = 1.5f;
const float kScoreBoxScale = 0.3f;
const float kPercentRevealScale = 2.0f;
const int kPanelLabelZ = 110;
const int kButtonZ = 10;
const int kHighlightZ = 101;
const int kBannerZ = 99999;
const float kFlashIn = 0.05f;
const float kFlashOut = 0.35f;
// Equals kFlashIn + kFlashOut, 0.05 + 0.35. setHightlight removes its clip after this time, so a
// shorter life would cut the fade off. Change the three together.
const float kFlashLife = 0.4f;
const uint8_t kFlashOpacity = 200;
// A banner takes 1 + 1 + 1 = 3 s to slide in, stay and slide out, so neighbours overlap: index 1
// starts down at 1.5 s, while index 0 stays until 2.0 s.
const float kBannerStagger = 1.5f;
const float kBannerSlide = 1.0f;
const float kBannerStay = 1.0f;
const float kBannerTextWidth = 440.0f;

engine::Size win() { return engine::Director::getInstance()->getWinSize(); }

const engine::Color3B kPanelBlue(176, 177, 255);
const engine::Color3B kTitleYellow(255, 234, 94);

// The six reward nodes of the challenge layout, the three icons and their amount labels.
bool rewardNodes(engine::Node* scene, engine::Node* icons[3], engine::Node* labels[3]) {
    // Node names count from 1, and each label is a child of its icon. The first missing node ends
    // the search with false and leaves the later entries unset, so a caller may use the arrays
    // only after true.
    for (int i = 0; i < 3; ++i) {
        icons[i] = scene->getChildByName("winNumImgIcon" + std::to_string(i + 1));
        labels[i] = icons[i] ? icons[i]->getChildByName("winNumImgLabel" + std::to_string(i + 1)) : nullptr;
        if (!icons[i] || !labels[i]) return false;
    }
    return true;
}

}  // namespace

// A sprite is loaded just to take its frame, so the target stays the same node and keeps its name,
// position, scale and children. A null target, or one that is not a Sprite, fails the cast and is
// left alone.
void GameOver::swapFrame(engine::Node* target, const std::string& picture) {
    auto* sprite = dynamic_cast<engine::Sprite*>(target);
    if (!sprite) return;
    engine::SpriteFrame* frame = xal_CreateSprite(GameData::getInstance()->getRealPath(picture))->getSpriteFrame();
    if (frame) sprite->setSpriteFrame(frame);
}

// Rounds to a whole number: 87.4 gives "87%" and 99.6 gives "100%", so the text can read higher
// than the value itself. snprintf stops at the buffer's 32 bytes, whatever the value.
std::string GameOver::percentText(float percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(percent));
    return text;
}

// The scale the node had is overwritten, so the caller must hand in the resting scale, as
// addSongTitle does for long titles. A null node is ignored.
void GameOver::onNodeAc(engine::Node* node, float scale) {
    if (!node) return;
    node->setScale(0.0f);
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopStep, scale + kPopOvershoot),
                                             engine::ScaleTo::create(kPopStep, scale)));
}

void GameOver::addBackground() {
    engine::Sprite* bg = xal_CreateSprite("over/js1_bg_2.jpg");
    // gradeChange finds the background by this name to swap its picture.
    bg->setName("mGameOverLayer");
    bg->setPosition(win().width / 2, win().height / 2);
    const float width = bg->getContentSize().width;
    // A picture narrower than the window is enlarged to its width: 720 in a window of 1080 gives
    // 1.5. A wider one keeps its scale, and the test for 0 guards the division. swapFrame does not
    // touch the scale, so this factor also applies to a background swapped in later.
    if (width > 0 && width < win().width) bg->setScale(win().width / width);
    addChild(bg, 0);
}

void GameOver::addSongTitle() {
    GameData* gd = GameData::getInstance();
    const engine::Size w = win();
    const float y = 0.91f * w.height;
    // The shadow is the same text, 2 to the left and 8 lower. It is added before the title at the
    // same z, so the title is drawn over it.
    engine::Label* shadow = gd->onLabelDi(songName, 54, engine::Color3B(214, 13, 193),
                                          engine::Vec2(w.width / 2 - 2, y - 8), kCarterOne);
    engine::Label* title = gd->onLabelDi(songName, 54, kTitleYellow, engine::Vec2(w.width / 2, y), kCarterOne);
    for (engine::Label* label : {shadow, title}) {
        if (!label) continue;
        const float lw = label->getContentSize().width;
        // A title wider than 680 shrinks to fit: 850 gives 680 / 850 = 0.8. Both copies share
        // text, size and font, so they shrink alike.
        onNodeAc(label, lw > kTitleWidth ? kTitleWidth / lw : 1.0f);
        addChild(label, 0);
    }
    engine::Sprite* frame = xal_CreateSprite("over/js1_pic_3.png");
    frame->setPosition(w.width / 2, y - 45);
    onNodeAc(frame, 1.0f);
    addChild(frame, 0);
}

// Returns null, with nothing added, when no label could be made, so callers test the result before
// styling it. The parent is not tested and must exist. The name is what later steps use to find
// the label again.
engine::Label* GameOver::addPanelLabel(const std::string& name, const std::string& text, const std::string& font,
                                       float size, const engine::Color3B& colour, const engine::Vec2& position,
                                       engine::Node* parent, int z) {
    engine::Label* label = GameData::getInstance()->onLabelDi(text, size, colour, position, font);
    if (!label) return nullptr;
    label->setName(name);
    parent->addChild(label, z);
    return label;
}

// Puts the challenge nodes in their resting places and saves those places that doNewGameOverReady
// moves nodes away from. That method, countTick and gradeChange look nodes up by the names given
// here, so a renamed node must be renamed there too. passed and songName must be set before the
// call.
void GameOver::addChallengePanel(int score) {
    GameData* gd = GameData::getInstance();
    const int mode = gd->getCurModel();
    const engine::Size w = win();
    const bool bossOrDaily = mode == 3 || mode == 5;
    if (engine::Node* bar = getChildByName("mUserBg")) bar->setVisible(false);
    // The level may be null; the week number and the goal grade then fall back to 0.
    NewStoryModel* level = gd->getNewStoryModel(gd->getLastStoryChallengeIndex());

    // The shifts are members, and a passed result outside modes 3 and 5 leaves them as they stand.
    // They must be settled before the first position is worked out. In modes 3 and 5, t becomes
    // 200 - 50 = 150, which puts the week name at top + 150 - 220 = top - 70 and the white score
    // at top + 200 - 400 - 100 = top - 300.
    if (bossOrDaily) {
        titleShiftA = 200;
        titleShiftB = -50;
        scoreShift = -100;
        boxShift = -150;
    } else if (!passed) {
        titleShiftA = 200;
    }
    const float top = 0.9f * w.height;
    const float t = titleShiftA + titleShiftB;

    // A null parent stands for the page itself.
    auto sprite = [this](const std::string& name, const std::string& picture, const engine::Vec2& at,
                         engine::Node* parent, int z) {
        engine::Sprite* s = xal_CreateSprite(picture);
        s->setName(name);
        s->setPosition(at);
        (parent ? parent : this)->addChild(s, z);
        return s;
    };
    engine::Sprite* titleBg = sprite("mGameTitleBg", "over/gssl_pic_1.png", engine::Vec2(w.width / 2, top - 120), nullptr, 0);
    engine::Sprite* title = sprite("mGameTitle", "over/gssl_pic_2.png", engine::Vec2(w.width / 2 + 2, top - 65), nullptr, 0);
    // Both title pictures exist even when hidden, because doNewGameOverReady arranges the page
    // only if it finds every name on its lists.
    titleBg->setVisible(passed && !bossOrDaily);
    title->setVisible(passed && !bossOrDaily);

    std::string week = "Daily Event";
    if (mode == 4) week = "WEEK" + std::to_string(level ? level->getNewStoryModelWeekId() : 0);
    if (mode == 3) week = "Nightmare";
    addPanelLabel("mWeekName1", week, kCarterOne, 34, engine::Color3B(0, 0, 0),
                  engine::Vec2(w.width / 2 + 2, top + t - 228), this, 0);
    addPanelLabel("mWeekName2", week, kCarterOne, 34, kPanelBlue, engine::Vec2(w.width / 2, top + t - 220), this, 0);
    sprite("mLabelKuang", "over/js1_pic_3.png", engine::Vec2(w.width / 2, top + t - 240), nullptr, 0);
    sprite("mLabelKuangBg", "over/js1_pic_1.png", engine::Vec2(w.width / 2, top + t - 400), nullptr, 0);
    addPanelLabel("mSongTitle", songName, kCarterOne, 34, kTitleYellow, engine::Vec2(w.width / 2, top + t - 270), this, 0);
    addPanelLabel("mSongScoreTitle", "Score", kCarterOne, 38, kPanelBlue,
                  engine::Vec2(w.width / 2, top + titleShiftA - 325 + scoreShift), this, 0);
    addPanelLabel("mSongScore1", std::to_string(score), kCarterOne, 71, engine::Color3B(0, 0, 0),
                  engine::Vec2(w.width / 2 + 2, top + titleShiftA - 408 + scoreShift), this, 0);
    addPanelLabel("mSongScore2", std::to_string(score), kCarterOne, 71, engine::Color3B(255, 255, 255),
                  engine::Vec2(w.width / 2, top + titleShiftA - 400 + scoreShift), this, 0);

    engine::Sprite* box = sprite("labelKuang1", "over/gssl_bg_2.png",
                                 engine::Vec2(w.width / 2, top + titleShiftA - 565 + boxShift), nullptr, 0);
    const engine::Size bs = box->getContentSize();
    // Children of the box are placed in the box's own coordinates, so boxShift moves them along
    // with it.
    const engine::Vec2 centre(bs.width / 2, bs.height / 2);
    sprite("sp1", "mod/gst2_pic_1.png", centre + engine::Vec2(-260, 0), box, 0);
    sprite("sp2", "mod/gst2_pic_1.png", centre + engine::Vec2(260, 0), box, 0);
    engine::Sprite* badge = sprite("labelKuangImg", "over/js2_pic_1.png", centre + engine::Vec2(-120, 0), box, 0);
    badge->setScale(kScoreBoxScale);
    // doNewGameOverReady moves and enlarges the badge for the count-up, so its resting place is
    // kept here, as percentPos keeps that of the percent label.
    scoreBoxPos = badge->getPosition();
    const std::string percent = percentText(gd->getCurSongBar());
    // The anchor at the middle of the left edge lines the texts up on the left and lets them grow
    // to the right. share is the height within the box, 0.5 being the middle.
    auto boxLabel = [&](const std::string& name, const std::string& text, float share) {
        engine::Label* label = addPanelLabel(name, text, "", 37, kPanelBlue,
                                             engine::Vec2(bs.width * 0.5f - 10, bs.height * share), box, kPanelLabelZ);
        if (label) label->setAnchorPoint(engine::Vec2(0, 0.5f));
        return label;
    };
    if (engine::Label* label = boxLabel("labelPercent", percent, 0.65f)) percentPos = label->getPosition();
    boxLabel("labelMiss", "Misses: " + std::to_string(gd->getCurSongMisses()), 0.5f);
    boxLabel("labelGood", "Good: " + std::to_string(gd->getCurSongGood()), 0.35f);

    const int goal = level ? level->getNewStoryModelGoalGrade() : 0;
    // This name carries no number and the node hangs on the page, while the numbered amount labels
    // hang on their icons. The text is seen only after a failed result outside modes 3 and 5.
    engine::Label* fail = addPanelLabel("winNumImgLabel",
                                        "Haven't got class " + ResultRewards::gradeLetter(goal) + ".\n         Try again!",
                                        kBadComic, 27, engine::Color3B(148, 114, 174),
                                        engine::Vec2(w.width / 2, top + failTextShift - 620), this, 0);
    if (fail) fail->setVisible(!passed && !bossOrDaily);

    engine::Node* dragon = gd->onAddDragonBonesDaiji("home/BF", nullptr, "");
    if (!dragon) {
        // The page still needs the node to arrange and fade in.
        engine::log::warn(kTag, "hero animation home/BF missing; an empty node stands in");
        dragon = engine::Node::create();
    }
    dragon->setName("mDragon");
    dragon->setPosition(w.width / 2 - 150, w.height / 2 + heroShift - 355);
    addChild(dragon, 1);
    if (auto* display = dynamic_cast<engine::SkeletonDisplay*>(dragon)) {
        display->getAnimation()->gotoAndPlayByTime(passed ? "yeah" : "deathloop", 0.0f, 0);
    }
    dragon->setScale(0.0f);
    dragon->runAction(engine::ScaleTo::create(kPopStep, kDragonScale));
    // Hidden rather than left out: "mDragon" is one of the names doNewGameOverReady requires.
    if ((gd->getCurSongComplete() && gd->isHotOpenHide()) || gd->getIsGoogleSH()) dragon->setVisible(false);

    struct Icon {
        const char* picture;
        const char* text;
        float dy;
        engine::Color3B colour;
        engine::Color4B outline;
        // Points at the member that receives the icon's resting place, so one loop can fill three
        // different members.
        engine::Vec2* home;
    };
    // The rows lie 70 apart. The amounts are starting texts, which setAmounts below and
    // gradeChange overwrite in some modes.
    const Icon icons[3] = {
        {"over/gssl_pic_3_3.png", "+400", -195, engine::Color3B(114, 255, 180), engine::Color4B(7, 7, 42, 255), &coinIconPos},
        {"over/gssl_pic_3_2.png", "+20", -265, engine::Color3B(91, 222, 255), engine::Color4B(0, 0, 0, 255), &diamondIconPos},
        {"over/gssl_pic_3_1.png", "+30", -335, engine::Color3B(255, 255, 255), engine::Color4B(7, 7, 42, 255),
         &experienceIconPos},
    };
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::Sprite* icon = sprite("winNumImgIcon" + n, icons[i].picture,
                                      engine::Vec2(w.width / 2 + 180, w.height / 2 + heroShift + icons[i].dy), nullptr, 0);
        *icons[i].home = icon->getPosition();
        const engine::Size is = icon->getContentSize();
        engine::Label* amount = addPanelLabel("winNumImgLabel" + n, icons[i].text, kBadComic, 34, icons[i].colour,
                                              engine::Vec2(is.width / 2 - 35, is.height / 2), icon, 0);
        if (amount) amount->enableOutline(icons[i].outline, 3);
    }

    // The label is named after its button plus "Label"; doNewGameOverReady builds the same name to
    // fade it.
    auto button = [&](const std::string& name, const std::string& picture, float x, const std::string& text,
                      const MySpriteCallback& tap) {
        MySprite* b = xal_CreateMySprite(picture, tap, kClickEffectScale);
        b->setName(name);
        b->setPosition(x, 200);
        b->setIsSwallowTouch(false);
        addChild(b, kButtonZ);
        const engine::Size s = b->getContentSize();
        engine::Label* label = addPanelLabel(name + "Label", text, kBadComic, 36, engine::Color3B(255, 255, 255),
                                             engine::Vec2(s.width / 2, s.height / 2), b, 0);
        if (label) label->enableOutline(engine::Color4B(4, 13, 45, 255), 4);
        return b;
    };
    // The button texts depend on the result, but the callbacks do not: each button calls the same
    // method after a pass and after a fail.
    MySprite* giveUp = button("giveUpBtn", "over/gssl_bt_2.png", 0.3f * w.width, passed ? "back" : "give up",
                              [this](engine::Ref* sender) { onGiveUpBtnCallback(sender); });
    MySprite* next = button("nextBtn", "over/gssl_bt_1.png", 0.7f * w.width, passed ? "next" : "try again",
                            [this](engine::Ref* sender) { onNextBtnCallback(sender); });

    engine::Node* icon1 = getChildByName("winNumImgIcon1");
    engine::Node* icon2 = getChildByName("winNumImgIcon2");
    auto setAmounts = [this](const char* a, const char* b, const char* c) {
        const char* texts[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            engine::Node* icon = getChildByName("winNumImgIcon" + n);
            auto* label = icon ? dynamic_cast<engine::Label*>(icon->getChildByName("winNumImgLabel" + n)) : nullptr;
            if (label) label->setString(texts[i]);
        }
    };
    // The first icon takes the row of the second, which is hidden, so no gap is left above the
    // third. coinIconPos must follow, or the saved place would still be the first row. Mode 3
    // without the boss challenge matches neither branch and keeps three rows with the table's
    // texts.
    if ((mode == 3 && gd->getIsBossChallenge()) || mode == 5) {
        icon1->setPosition(icon2->getPosition());
        coinIconPos = diamondIconPos;
        icon2->setVisible(false);
        setAmounts("+10", "+0", "+0");
    } else if (mode == 4) {
        icon1->setVisible(false);
        setAmounts("+0", "+0", "+0");
    }
    // One centred button remains. The other is hidden but stays on the page, since its name is
    // looked up later.
    if (bossOrDaily) {
        next->setVisible(false);
        giveUp->setPosition(w.width / 2, 120);
        if (auto* label = dynamic_cast<engine::Label*>(giveUp->getChildByName("giveUpBtnLabel"))) label->setString("close");
    }
}

// Turns the resting layout into the start of the count-up and then schedules the repeating tick.
// addChallengePanel must have run, and the three reward members must hold their values. A missing
// reward node or a mode below 3 ends the method before the tick is scheduled.
void GameOver::doNewGameOverReady() {
    GameData* gd = GameData::getInstance();
    engine::Node* icons[3];
    engine::Node* labels[3];
    if (!rewardNodes(this, icons, labels)) return;
    // These lines only hide, so an icon that addChallengePanel has hidden stays hidden even when
    // its reward is not 0.
    if (coinReward == 0) icons[0]->setVisible(false);
    if (diamondReward == 0) icons[1]->setVisible(false);
    if (expReward == 0) icons[2]->setVisible(false);
    if (gd->getCurModel() < 3) return;

    // labelKuangImg and labelPercent are on neither list because the count-up plays on them and
    // they must stay visible. One name that differs from addChallengePanel makes complete false
    // and skips the whole arrangement.
    static const char* const kFaded[] = {"mGameTitleBg", "mGameTitle", "mWeekName1", "mWeekName2", "mLabelKuang",
                                         "mLabelKuangBg", "mSongTitle", "mSongScoreTitle", "mSongScore1",
                                         "mSongScore2", "labelKuang1", "winNumImgLabel", "mDragon", "giveUpBtn",
                                         "nextBtn"};
    static const char* const kFadedInBox[] = {"sp1", "sp2", "labelMiss", "labelGood"};
    engine::Node* box = getChildByName("labelKuang1");
    engine::Node* badge = box ? box->getChildByName("labelKuangImg") : nullptr;
    engine::Node* percent = box ? box->getChildByName("labelPercent") : nullptr;
    // Everything is checked before anything is changed, so the page is either fully arranged or
    // left at rest, and the block below can use its lookups without null tests.
    bool complete = badge && percent;
    for (const char* name : kFaded) complete = complete && getChildByName(name);
    for (const char* name : kFadedInBox) complete = complete && box && box->getChildByName(name);
    for (const char* button : {"giveUpBtn", "nextBtn"}) {
        engine::Node* b = getChildByName(button);
        complete = complete && b && b->getChildByName(std::string(button) + "Label");
    }
    if (complete) {
        for (const char* name : kFaded) getChildByName(name)->setOpacity(0);
        for (const char* name : kFadedInBox) box->getChildByName(name)->setOpacity(0);
        getChildByName("giveUpBtn")->getChildByName("giveUpBtnLabel")->setOpacity(0);
        getChildByName("nextBtn")->getChildByName("nextBtnLabel")->setOpacity(0);
        const engine::Size bs = box->getContentSize();
        // The badge goes 150 left of the box's centre and 200 up, and grows from 0.3 to full size.
        badge->setPosition(engine::Vec2(bs.width / 2, bs.height / 2) + engine::Vec2(-150, 200));
        badge->setScale(1.0f);
        percent->setPosition(engine::Vec2(bs.width * 0.5f + 100, bs.height * 0.65f + 200));
        percent->setScale(kPercentRevealScale);
        const engine::Size w = win();
        // The first icon moves relative to its place because it may sit in the second row. From
        // the first row the offsets become -195 + 200 = 5, then -95 and -195: 100 apart instead of
        // 70, which suits icons at 1.5 times their size. A second call would lift this icon by
        // another 200.
        icons[0]->setPosition(icons[0]->getPosition() + engine::Vec2(0, 200));
        icons[1]->setPosition(w.width / 2 + 180, w.height / 2 + heroShift - 295 + 200);
        icons[2]->setPosition(w.width / 2 + 180, w.height / 2 + heroShift - 395 + 200);
        for (engine::Node* icon : icons) icon->setScale(kRevealIconScale);
    } else {
        // The count-up still runs: it skips what is missing, and the result was paid already.
        engine::log::warn(kTag, "challenge layout incomplete; the page counts up without arranging it");
    }
    // One wait, then the repeating tick. countTick stops the tick by the key "onUpdateRatingSp",
    // so the key must stay the same in both places.
    scheduleOnce(
        [this](float) { schedule([this](float dt) { onUpdateRatingSp(dt); }, kCountInterval, "onUpdateRatingSp"); },
        kCountStartDelay, "mCurRating");
}

// Flashes the node in the shape of image, which serves as the stencil for the mask picture. An
// earlier clip is removed first, so quick calls in a row do not pile up flashes. A null node is
// ignored.
void GameOver::setHightlight(const std::string& image, engine::Node* sprite) {
    if (!sprite) return;
    sprite->removeChildByName("clipNode");
    engine::Sprite* stencil = xal_CreateSprite(image);
    stencil->setName("sp");
    engine::Sprite* mask = xal_CreateSprite("mask_w.jpg");
    mask->setName("clipedSp");
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    // With a threshold of 0 and no inversion, the mask shows where the stencil picture is not
    // fully transparent, not over its whole rectangle.
    clip->setAlphaThreshold(0.0f);
    clip->setInverted(false);
    clip->setContentSize(mask->getContentSize());
    clip->addChild(stencil, 1);
    clip->addChild(mask, 2);
    const engine::Size s = sprite->getContentSize();
    clip->setPosition(s.width / 2, s.height / 2);
    clip->setName("clipNode");
    sprite->addChild(clip, kHighlightZ);
    mask->setOpacity(0);
    mask->runAction(engine::Sequence::create(engine::FadeTo::create(kFlashIn, kFlashOpacity),
                                             engine::FadeOut::create(kFlashOut)));
    clip->runAction(engine::Sequence::create(engine::DelayTime::create(kFlashLife), engine::RemoveSelf::create()));
}

// index is the banner's place in the queue, counted from 0: index 2 waits 2 * 1.5 = 3 s and is
// gone at 6 s. The banner removes itself, so the caller has nothing to clean up.
void GameOver::showAchievementTip(const std::string& icon, const std::string& name, const std::string& description,
                                  int index) {
    GameData* gd = GameData::getInstance();
    const engine::Size w = win();
    engine::Sprite* banner = xal_CreateSprite("user/cjtz_bg_1.png");
    banner->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    const float h = banner->getContentSize().height;
    // Anchored at its top edge, the banner starts just above the window. Moving by h + 20 leaves a
    // gap of 20: with a window height of 1280 and h = 100, the top edge goes from 1380 to 1260.
    banner->setPosition(w.width / 2, w.height + h);
    banner->setVisible(false);
    addChild(banner, kBannerZ);
    banner->runAction(engine::Sequence::create(
        engine::DelayTime::create(index * kBannerStagger), engine::Show::create(),
        engine::MoveBy::create(kBannerSlide, engine::Vec2(0, -(h + 20))), engine::DelayTime::create(kBannerStay),
        engine::MoveBy::create(kBannerSlide, engine::Vec2(0, h + 20)), engine::RemoveSelf::create()));

    const engine::Size bs = banner->getContentSize();
    const engine::Vec2 centre(bs.width / 2, bs.height / 2);
    engine::Sprite* frame = xal_CreateSprite("user/grcj_bg_1_2.png");
    frame->setPosition(centre + engine::Vec2(-235, -4));
    banner->addChild(frame);
    engine::Sprite* picture = xal_CreateSprite(icon);
    picture->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(picture);
    // Text wider than 440 shrinks to fit, so 550 gives 0.8. The new anchor makes the label's
    // position the left end of the text.
    auto fit = [](engine::Label* label) {
        if (!label) return;
        const float lw = label->getContentSize().width;
        if (lw > kBannerTextWidth) label->setScale(kBannerTextWidth / lw);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
    };
    engine::Label* title =
        gd->onLabelStr(name, kCarterOne, 26, engine::Color3B(161, 205, 255), centre + engine::Vec2(-145, 45));
    fit(title);
    if (title) banner->addChild(title);
    engine::Label* text = gd->onLabelStr(description, 33, engine::Color3B(147, 175, 219), centre + engine::Vec2(-145, 5), "");
    fit(text);
    if (text) banner->addChild(text);
    engine::Sprite* tick = xal_CreateSprite("user/grcj_ic_2.png");
    tick->setPosition(centre + engine::Vec2(230, 0));
    banner->addChild(tick);
}

// The time since the last tick is ignored; the clock's current seconds are handed over instead.
void GameOver::refreshTick(float) { GameData::getInstance()->refreshTicketWait(this, engine::clock::nowSeconds()); }
