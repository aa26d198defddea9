// HomeScene: the characters on the background, the side buttons with their red dots, the
// battle-pass button and the fly-ins of rewards won elsewhere.
#include <cstdlib>
#include <string>

#include "challenges/BattlePassDialog.h"
#include "challenges/DailyChallengeDialog.h"
#include "challenges/PassPageKit.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonDisplay.h"
#include "engine/UserDefault.h"
#include "events/ChristmasLayer.h"
#include "events/PumpkinLayer.h"
#include "home/HomeScene.h"
#include "home/HomeSceneNames.h"
#include "kit/MySprite.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "state/models/BattlePassModel.h"
#include "state/models/ChristmasReward.h"
#include "state/models/HeroModel.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/TaskModel.h"
#include "stats/InformationManager.h"

using namespace home;

namespace {

// Names of the character nodes under the background. initAction removes the old ones by these
// names and onDragonBonesUpdate finds the ones to animate by them.
const char* const kPartner = "GF";
const char* const kHero = "BF";
// The event character of the pumpkin event wears hero skin 22.
const char* const kEventCharacter = "Pumpkin";
const int kEventHeroSkin = 22;
const char* const kEventShopBtn = "mSHShopBtn";
const char* const kPumpkinBadge = "ac";
const char* const kIdleAnimation = "daiji";
const char* const kIdleBeatKey = "onDragonBonesUpdate";
const char* const kPartnerArmature = "home/GF";
const char* const kReviewPartnerArmature = "home/Speaker";
const char* const kHeroArmature = "home/BF";
const char* const kReviewHeroArmature = "home/BF_review";

const char* const kPassTitle = "mBattlePassBtnTitle";
const char* const kPassBarBg = "mBattlePassBtnProBg";
const char* const kPassBar = "mBattlePassBtnPro";
const char* const kPassLabel = "mBattlePassBtnProLabel";
const char* const kPassLevel = "mBattlePassBtnLevel";
const char* const kPassClaim = "mBattlePassClaimBtn";
const char* const kPassClaimLabel = "mBattlePassClaimLabel";
const char* const kPassClaimRed = "mBattlePassClaimRed";
const engine::Color4B kPassOutline(103, 52, 177, 255);

const float kRockDegrees = 10;
const float kBadgeRockSeconds = 0.1f;
const float kChristmasRockSeconds = 0.05f;
const float kChristmasRockPause = 1;

// One swing that ends where it began: the angle goes to -10, 0, +10 and back to 0. As the four
// turns add up to zero, it can repeat forever without drifting. It lasts four steps, so 0.4 s for
// the badge and 0.2 s for the Christmas button.
engine::ActionInterval* rock(float step) {
    return engine::Sequence::create(engine::RotateBy::create(step, -kRockDegrees),
                                    engine::RotateBy::create(step, kRockDegrees),
                                    engine::RotateBy::create(step, kRockDegrees),
                                    engine::RotateBy::create(step, -kRockDegrees));
}

}  // namespace

// ---- Side buttons --------------------------------------------------------------------------

void HomeScene::buildSideButtons() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Reference height for the buttons at the top of the scene. Positions are taken down from it,
    // so a change in the drop height moves them together; the Christmas button is placed from the
    // middle and stays put.
    const float top = win.height + gd->getTopDropHeight();

    MySprite* signIn = xal_CreateMySprite("song/syn_ic_2.png", [this](engine::Ref*) { onSignInBtn(); },
                                          kClickEffectScale);
    signIn->setName(kSignInBtn);
    signIn->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    signIn->setPosition(180, top - 180);
    addChild(signIn, kSideButtonZOrder);
    engine::Sprite* tip = xal_CreateSprite("SignIn/signintip.png");
    tip->setName(kSignInTip);
    tip->setPosition(home::centreOf(signIn) + engine::Vec2(25, 25));
    signIn->addChild(tip);
    tip->setVisible(gd->getNewSignInState());
    // The button is built even when the calendar is finished and is just hidden, which lets
    // onSignInClosed apply the same day limit to it later.
    if (gd->getNewCurSignInDay() >= kSignInDays) signIn->setVisible(false);

    if (!gd->getShutDownChristmas() && !gd->isHotOpenHide()) {
        MySprite* christmas = xal_CreateMySprite("christmas/sdjsy_ic_1.png",
                                                 [this](engine::Ref*) { onChristmasBtn(); }, kClickEffectScale);
        christmas->setName(kChristmasBtn);
        christmas->setPosition(win.width / 2 + 280, win.height / 2 + 370);
        addChild(christmas, kSideButtonZOrder);
        // Finds the button by name on the scene, so it has to come after addChild.
        addChristmasBtnRed(nullptr);
        openChristmasPromotion();
    }

    if (fullBar) {
        MySprite* rank = xal_CreateMySprite("rank/syn_ic_7.png", [this](engine::Ref*) { onRankBtnCallback(); },
                                            kClickEffectScale);
        rank->setName(kRankBtn);
        rank->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        rank->setPosition(80, top - 180);
        addChild(rank, kSideButtonZOrder);
    }

    buildBossEntrance();

    MySprite* daily = xal_CreateMySprite("vip/entrance.png", [this](engine::Ref*) { onDailyChallengeBtn(); },
                                         kClickEffectScale);
    daily->setName(kDailyBtn);
    daily->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    daily->setPosition(win.width - 50, top - 320);
    addChild(daily, kSideButtonZOrder);
    engine::Sprite* dailyRed = xal_CreateSprite(kRedDotPicture);
    dailyRed->setName(kDailyRed);
    dailyRed->setPosition(home::centreOf(daily) + engine::Vec2(30, 30));
    daily->addChild(dailyRed);
    daily->setVisible(gd->getIsFirstOpenPassPort());

    // The button must exist before refreshBattlePassInfo runs, since that method returns quietly
    // when it finds no button or when one of its parts is missing.
    buildBattlePassButton();
    refreshBattlePassInfo();
}

// Builds both faces of the button on top of each other: the progress face (bar, mics and level)
// and the claim face. Nothing is hidden here; refreshBattlePassInfo decides which face shows and
// has to be called afterwards.
void HomeScene::buildBattlePassButton() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float top = win.height + gd->getTopDropHeight();
    MySprite* button = xal_CreateMySprite("vip/sy_txz_bg_1.png", [this](engine::Ref*) { onBattlePassBtn(); },
                                          kClickEffectScale);
    button->setName(kBattlePassBtn);
    button->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    button->setPosition(win.width - 110, top - 100);
    addChild(button, kSideButtonZOrder);
    const engine::Vec2 centre = home::centreOf(button);

    engine::Sprite* title = xal_CreateSprite("vip/sy_txz_t_1.png");
    title->setName(kPassTitle);
    title->setPosition(centre + engine::Vec2(0, 40));
    button->addChild(title);

    engine::Sprite* barBg = xal_CreateSprite("vip/sy_txz_pic_1.png");
    barBg->setName(kPassBarBg);
    barBg->setPosition(centre + engine::Vec2(0, -10));
    button->addChild(barBg);

    engine::Sprite* bar = xal_CreateSprite("vip/sy_txz_pic_1_2.png");
    bar->setName(kPassBar);
    // Anchored at the left end, so that the horizontal scale set by refreshBar makes the bar grow
    // to the right. With a centred anchor it would grow from the middle out to both sides.
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // Left edge of the bar's background: with its centre at x = 100 and a width of 80, the bar
    // starts at 60.
    bar->setPosition(barBg->getPosition().x - barBg->getContentSize().width / 2, barBg->getPosition().y);
    button->addChild(bar);

    // Placeholder text, as is the level below; refreshBar overwrites both when the progress face
    // is shown.
    engine::Label* mics = gd->onLabelDi("3/5", 16, engine::Color3B(255, 255, 255), centre + engine::Vec2(0, -10), kFont);
    mics->setName(kPassLabel);
    mics->enableOutline(kPassOutline, 2);
    button->addChild(mics);

    engine::Label* level = gd->onLabelDi("15", 23, engine::Color3B(236, 160, 255), centre + engine::Vec2(90, -10), kFont);
    level->setName(kPassLevel);
    level->enableOutline(kPassOutline, 3);
    button->addChild(level);

    // Part of the pass button: a tap on it opens the pass page like the rest of the button.
    engine::Sprite* claim = xal_CreateSprite("vip/sy_txz_bt_1.png");
    claim->setName(kPassClaim);
    claim->setPosition(centre + engine::Vec2(10, -10));
    button->addChild(claim);
    // A child of the claim picture, so it is centred with that picture's size and not with the
    // button's.
    engine::Label* claimText =
        gd->onLabelDi("claim", 17, engine::Color3B(255, 255, 255), home::centreOf(claim), kFont);
    claimText->setName(kPassClaimLabel);
    claimText->enableOutline(engine::Color4B(7, 7, 42, 255), 2);
    claim->addChild(claimText);
    engine::Sprite* claimRed = xal_CreateSprite(kRedDotPicture);
    claimRed->setName(kPassClaimRed);
    claimRed->setPosition(home::centreOf(claim) + engine::Vec2(70, 15));
    claim->addChild(claimRed);
}

// ---- Battle-pass button --------------------------------------------------------------------

void HomeScene::refreshBattlePassInfo() {
    GameData* gd = GameData::getInstance();
    (void)gd->startBattlePassLevels();

    engine::Node* button = getChildByName(kBattlePassBtn);
    if (!button) return;
    engine::Node* title = button->getChildByName(kPassTitle);
    engine::Node* barBg = button->getChildByName(kPassBarBg);
    engine::Node* bar = button->getChildByName(kPassBar);
    engine::Node* mics = button->getChildByName(kPassLabel);
    engine::Node* level = button->getChildByName(kPassLevel);
    engine::Node* claim = button->getChildByName(kPassClaim);
    // The parts are switched as a set, so nothing changes unless each of them is found.
    if (!title || !barBg || !bar || !mics || !level || !claim) return;

    // A positive shownPassLevel takes the place of the stored level. refreshBar picks its level by
    // the same rule, and the two must agree or the claim check and the bar would describe
    // different levels.
    const int shownLevel = gd->shownPassLevel > 0 ? gd->shownPassLevel : gd->getBattlePassLevel();
    bool claimable = false;
    // Rows count from 0 but rewards from 1. With a shown level of 3 the loop looks at rows 0, 1
    // and 2 and asks whether rewards 1, 2 and 3 were taken. It stops at the first one still open.
    for (int i = 0; i < shownLevel && !claimable; ++i) {
        BattlePassModel* row = gd->getBattlePassModel(i);
        // An empty free type means that the row has nothing on the free track, so it cannot light
        // the claim face. Other tracks are not considered here.
        if (row && !row->getBattlePassFree_type().empty() && !gd->getIsBattlePassRewardGet(i + 1, "free")) {
            claimable = true;
        }
    }
    barBg->setVisible(!claimable);
    bar->setVisible(!claimable);
    mics->setVisible(!claimable);
    level->setVisible(!claimable);
    claim->setVisible(claimable);
    if (!claimable) refreshBar();
}

// Fills in the progress face without changing what is visible. With 3 mics of the 5 needed the bar
// gets scale 0.6 and the label reads "3/5".
void HomeScene::refreshBar() {
    engine::Node* button = getChildByName(kBattlePassBtn);
    if (!button) return;
    GameData* gd = GameData::getInstance();
    const int level = gd->shownPassLevel > 0 ? gd->shownPassLevel : gd->getBattlePassLevel();
    // Zero counts as unset here: a shownPassExp of 0 gives the stored amount.
    const int mics = gd->shownPassExp > 0 ? gd->shownPassExp : gd->getBattlePassExp();
    // Rows are zero-based, so the row at index `level` describes the level being worked on. At
    // level 3 this is the fourth row, and the label below shows 4. Past the last row there may be
    // no model, in which case kDefaultPassNeed stands in.
    BattlePassModel* row = gd->getBattlePassModel(level);
    const int need = row ? row->getBattlePassScore() : kDefaultPassNeed;
    if (engine::Node* bar = button->getChildByName(kPassBar)) {
        // A row without a score would divide by zero: show it full.
        bar->setScale(need > 0 ? static_cast<float>(mics) / static_cast<float>(need) : 1.0f, 1.0f);
    }
    if (auto* label = dynamic_cast<engine::Label*>(button->getChildByName(kPassLabel))) {
        label->setString(std::to_string(mics) + "/" + std::to_string(need));
    }
    if (auto* label = dynamic_cast<engine::Label*>(button->getChildByName(kPassLevel))) {
        label->setString(std::to_string(level + 1));
    }
}

// ---- Characters ----------------------------------------------------------------------------

engine::Node* HomeScene::addCharacter(std::string base, const std::string& name, engine::Vec2 offset, float scale,
                                      bool flip) {
    engine::Node* bg = getChildByName(kBackground);
    GameData* gd = GameData::getInstance();
    HeroModel* path = gd->getHeroPath(base);
    if (!bg || !path) return nullptr;
    // The background is handed over as the parent; there is no addChild here, yet later lookups
    // expect the character among its children.
    engine::Node* display = gd->onAddDragonBonesDaiji(path->getPath(), bg, "");
    if (!display) return nullptr;
    display->setPosition(home::centreOf(bg) + offset);
    display->setScale(scale);
    display->setName(name);
    if (flip) {
        // Mirroring is a feature of SkeletonDisplay; another kind of node is returned unflipped.
        if (auto* skeleton = dynamic_cast<engine::SkeletonDisplay*>(display)) {
            skeleton->setFlipX(true);
            skeleton->refresh();
        }
    }
    return display;
}

// Rebuilds the characters from the skins in use now. It can be called again at any time after a
// skin change, because it first stops the beat and removes the nodes of the previous call; without
// that, each call would add another set under the same names.
void HomeScene::initAction(engine::Ref*) {
    engine::Node* bg = getChildByName(kBackground);
    if (!bg) return;
    unschedule(kIdleBeatKey);
    bg->removeChildByName(kPartner);
    bg->removeChildByName(kHero);
    bg->removeChildByName(kEventCharacter);
    bg->removeChildByName(kEventShopBtn);

    GameData* gd = GameData::getInstance();
    const bool review = gd->isHotOpenHide();
    // Records which skins are on show, so they can be compared with the ones in use later.
    shownHeroId = gd->getCurUseHero();
    shownPartnerId = gd->getCurUseGF();
    idlePeriod = 1.0f / kIdleBeatsPerSecond;
    // Back to normal speed first, so that a partner which cannot be built or has no idle animation
    // does not leave the previous partner's speed in force.
    idleTimeScale = 1;
    const bool pumpkin = !gd->getShutDownPumpkin();

    if (pumpkin) {
        MySprite* shop = xal_CreateMySprite("shop/img_frame_nor.png", [this](engine::Ref*) { onPumpkinBtn(); },
                                            kClickEffectNone);
        shop->setName(kEventShopBtn);
        // Fully transparent: it serves as a tap area near the event character, and the character
        // itself handles no taps.
        shop->setOpacity(0);
        shop->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
        shop->setPosition(home::centreOf(bg) + engine::Vec2(-220, 355));
        bg->addChild(shop);
    }

    {
        // Fallback armature for when no skin is found. A skin that is found replaces it, in review
        // mode as well.
        std::string base = review ? kReviewPartnerArmature : kPartnerArmature;
        float scale = 1;
        bool flip = false;
        if (ShopGFModel* skin = gd->getShopGFModelById(shownPartnerId)) {
            base = skin->getShopGFDragonBones();
            // The skin stores its scale as a difference from 1. A value of 0.2 gives 1.2 here, and
            // the partner is then drawn at 0.5 * 1.2 = 0.6.
            scale = skin->getGameGFDragonBonesSc() + 1;
            flip = skin->getGameGFDragonBonesFlip() != 0;
        }
        if (auto* partner = dynamic_cast<engine::SkeletonDisplay*>(
                addCharacter(base, kPartner, engine::Vec2(-20, 360), 0.5f * scale, flip))) {
            const float length = partner->getAnimation()->getAnimationDuration(kIdleAnimation);
            // Speed at which one idle loop fills exactly one beat: a 1 s animation on a 0.5 s beat
            // has to play at 2. The partner's length sets this one speed for the hero and the
            // event character too, whatever their own lengths are.
            if (length > 0) idleTimeScale = length / idlePeriod;
        }
    }
    {
        std::string base = review ? kReviewHeroArmature : kHeroArmature;
        float scale = 1;
        bool flip = false;
        if (ShopHeroModel* skin = gd->getShopHeroModelById(shownHeroId)) {
            base = skin->getShopHeroDragonBones();
            scale = skin->getGameHeroDragonBonesSc() + 1;
            flip = skin->getGameHeroDragonBonesFlip() != 0;
        }
        addCharacter(base, kHero, engine::Vec2(160, 305), 0.6f * scale, flip);
    }
    if (pumpkin) {
        // getShopHeroModelById gives the first skin when none has the id.
        std::string base = kEventCharacter;
        float scale = 1;
        if (ShopHeroModel* skin = gd->getShopHeroModelById(kEventHeroSkin)) {
            base = skin->getShopHeroDragonBones();
            scale = skin->getGameHeroDragonBonesSc() + 1;
        }
        if (engine::Node* character =
                addCharacter(base, kEventCharacter, engine::Vec2(-200, 325), 0.6f * scale, false)) {
            engine::Sprite* badge = xal_CreateSprite("Pumpkin/wsj_sy_pic_6.png");
            badge->setName(kPumpkinBadge);
            badge->setPosition(home::centreOf(character) + engine::Vec2(100, 230));
            character->addChild(badge, 100);
            badge->runAction(engine::RepeatForever::create(rock(kBadgeRockSeconds)));
            if (gd->getGetPumpkinNum() < 1) badge->setVisible(false);
        }
    }

    // Zero makes the first tick of the beat start the animations at once instead of after a full
    // period.
    idleClock = 0;
    schedule([this](float dt) { onDragonBonesUpdate(dt); }, kIdleBeatKey);
}

// Starts the idle animation of all characters in the same tick, once a beat, which keeps them in
// step. The clock is advanced at the end, so a value of 0 marks the first tick.
void HomeScene::onDragonBonesUpdate(float dt) {
    if (idleClock <= 0 || idleClock >= idlePeriod) {
        // Takes off one period instead of resetting to 0, so the overshoot carries over and the
        // beat does not lag. With a 0.5 s period, 0.51 becomes 0.01.
        if (idleClock >= idlePeriod) idleClock -= idlePeriod;
        if (engine::Node* bg = getChildByName(kBackground)) {
            for (const char* name : {kPartner, kHero, kEventCharacter}) {
                // The event character is absent when the event is off; the cast of a null lookup
                // gives null and the name is skipped.
                auto* character = dynamic_cast<engine::SkeletonDisplay*>(bg->getChildByName(name));
                if (!character) continue;
                // Played a single time, as the next beat starts it again. The speed is set on the
                // state that each play returns, and a null state is passed over.
                if (engine::SkeletonAnimationState* state =
                        character->getAnimation()->gotoAndPlayByTime(kIdleAnimation, 0.0f, 1)) {
                    state->setTimeScale(idleTimeScale);
                }
            }
        }
    }
    idleClock += dt;
}

// ---- Red dots and visibility ---------------------------------------------------------------

void HomeScene::onPumpkinCallBack(engine::Ref*) {
    engine::Node* bg = getChildByName(kBackground);
    engine::Node* character = bg ? bg->getChildByName(kEventCharacter) : nullptr;
    engine::Node* badge = character ? character->getChildByName(kPumpkinBadge) : nullptr;
    // Only hides the badge; it is shown again when initAction rebuilds the character with pumpkins
    // left.
    if (badge && GameData::getInstance()->getGetPumpkinNum() < 1) badge->setVisible(false);
}

// Lights the dot when a listed task has reached its goal without being marked complete, or when
// enough stockings were earned for a reward not yet reached by the claimed count. Returns early if
// the button was not built, as when the event is shut down.
void HomeScene::addChristmasBtnRed(engine::Ref*) {
    engine::Node* button = getChildByName(kChristmasBtn);
    if (!button) return;
    GameData* gd = GameData::getInstance();
    bool on = false;
    // The list holds task indexes joined by "_": "0_3_5" means tasks 0, 3 and 5.
    for (const std::string& entry : split(gd->getTaskListStr(), "_")) {
        // atoi turns empty text into 0, so without this an empty list would be read as task 0.
        if (entry.empty()) continue;
        const int index = std::atoi(entry.c_str());
        TaskModel* task = gd->getTaskModel(index);
        if (gd->getTaskListCompleteForIndex(index) || !task) continue;
        const std::string& type = task->getTypeStr();
        int progress = 0;
        if (type == "ad") {
            progress = gd->getTaskAdNum();
        } else if (type == "song") {
            progress = gd->getTaskSongNum();
        } else if (type == "login") {
            progress = gd->getTaskLoginNum();
        } else if (type == "rating") {
            progress = gd->getTaskRatingNum(task->getRating());
        }
        // Progress stays 0 for an unknown type, and a goal of 0 would then count as reached;
        // testing the type again rules that out.
        if (type == "ad" || type == "song" || type == "login" || type == "rating") {
            if (progress >= task->getNumber()) {
                on = true;
                break;
            }
        }
    }
    if (!on) {
        const int claimed = gd->getUserChristmasStockings();
        const int earned = gd->getChristmasStockings();
        for (int i = 0; i < gd->getChristmasRewardCount() && !on; ++i) {
            ChristmasReward* reward = gd->getChristmasReward(i);
            // Looks for a reward between the claimed and the earned count. With 10 claimed and 30
            // earned, a reward at 20 lights the dot, while those at 10 and 40 do not.
            if (reward && claimed < reward->getNumber() && reward->getNumber() <= earned) on = true;
        }
    }
    engine::Node* red = button->getChildByName(kChristmasRed);
    if (!red) {
        red = xal_CreateSprite(kRedDotPicture);
        red->setName(kChristmasRed);
        red->setPosition(home::centreOf(button) + engine::Vec2(30, 30));
        // Starts out as the opposite of the wanted state, so the comparison below sees a change on
        // the first call and goes on to set up the dot and the rocking.
        red->setVisible(!on);
        button->addChild(red);
    }
    // An unchanged state leaves the running animation alone; restarting it on each refresh would
    // make the button jerk.
    if (red->isVisible() == on) return;
    red->setVisible(on);
    button->stopAllActions();
    // Stopping in mid-swing leaves the button tilted, and the next rocking is relative to the
    // current angle, so it is set upright first.
    button->setRotation(0);
    if (on) {
        button->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(kChristmasRockPause), rock(kChristmasRockSeconds))));
    }
}

// Shows the dot when the current time in seconds is past the free-diamond time and the free use is
// still open. At exactly that second it is still off.
void HomeScene::refreshShopFreeRed(engine::Ref*) {
    engine::Node* bar = tabBar();
    engine::Node* button = bar ? bar->getChildByName(kShopBtn) : nullptr;
    engine::Node* red = button ? button->getChildByName(kShopRed) : nullptr;
    if (!red) return;
    GameData* gd = GameData::getInstance();
    red->setVisible(engine::clock::nowSeconds() > gd->getIsShopDiamondFreeTime() && !gd->getIsShopDiamondFreeUse());
}

void HomeScene::onUpdateRed(engine::Ref*) {
    InformationManager* info = InformationManager::getInstance();
    // With an achievement or gallery item still waiting, the dot stays as it is. This method can
    // clear the dot but does not light it.
    if (info->getCurRedAchievementNum() > 0 || info->getCurRedGalleryNum() > 0) return;
    engine::Node* bar = tabBar();
    engine::Node* button = bar ? bar->getChildByName(kUserBtn) : nullptr;
    if (engine::Node* red = button ? button->getChildByName(kUserRed) : nullptr) red->setVisible(false);
}

// Needs both the pass to be opened and at least kDailyChallengeSongs started games; called again,
// it hides the button if either no longer holds.
void HomeScene::firstDailyChallengeAppear(engine::Ref*) {
    engine::Node* button = getChildByName(kDailyBtn);
    if (!button) return;
    GameData* gd = GameData::getInstance();
    button->setVisible(gd->getIsFirstOpenPassPort() && gd->getStartGameNum() >= kDailyChallengeSongs);
}

// ---- Fly-ins -------------------------------------------------------------------------------

void HomeScene::refreshBattlePassProperty(engine::Ref*) {
    GameData* gd = GameData::getInstance();
    // After a daily challenge song its page flies the mics.
    if (gd->getIsDailyChallenge()) return;
    passpage::flyPendingExp(nullptr);
}

void HomeScene::doDiamondAction(engine::Ref*) {
    GameData* gd = GameData::getInstance();
    if (gd->pendingDiamonds <= 0) return;
    const int amount = gd->pendingDiamonds;
    // Emptied before the animation starts, so another call while it runs finds nothing and cannot
    // credit the same diamonds twice. The amount is copied first for that reason.
    gd->pendingDiamonds = 0;
    gd->doAnimCredited(1, amount, nullptr);
}

void HomeScene::doMoneyAction(engine::Ref*) {
    GameData* gd = GameData::getInstance();
    if (gd->pendingCoins <= 0) return;
    const int amount = gd->pendingCoins;
    gd->pendingCoins = 0;
    // The first argument picks the currency: 0 for coins here, 1 for diamonds above.
    gd->doAnimCredited(0, amount, nullptr);
}

// ---- Button taps ---------------------------------------------------------------------------

void HomeScene::onSignInBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(kClickSound, false);
    onShowSignInDialog();
}

void HomeScene::onChristmasBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(kClickSound, false);
    // An open layer is kept and the tap just makes its sound. The pumpkin button does the same,
    // while the daily and battle-pass buttons drop the old page and build a new one.
    if (getChildByName(kChristmasLayer)) return;
    ChristmasLayer* layer = ChristmasLayer::create();
    if (!layer) return;
    layer->setName(kChristmasLayer);
    addChild(layer, kPopUpZOrder);
    layer->initView();
}

void HomeScene::onDailyChallengeBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    // Removing the old page first means the new one reads the current state and stays the sole
    // child with this name.
    removeChildByName(kDailyLayer);
    gd->playEffect(kClickSound, false);
    DailyChallengeDialog* page = DailyChallengeDialog::create();
    if (!page) return;
    page->setName(kDailyLayer);
    addChild(page, kChallengePageZOrder);
    page->initView();
}

void HomeScene::onBattlePassBtn() {
    GameData* gd = GameData::getInstance();
    if (gd->onIsSwitchScene()) return;
    removeChildByName(kBattlePassLayer);
    gd->playEffect(kClickSound, false);
    BattlePassDialog* page = BattlePassDialog::create();
    if (!page) return;
    page->setName(kBattlePassLayer);
    addChild(page, kChallengePageZOrder);
    page->initView();
}

void HomeScene::onPumpkinBtn() {
    GameData* gd = GameData::getInstance();
    // Taps are ignored during a scene switch, before any sound or layer, as in the other handlers
    // here.
    if (gd->onIsSwitchScene()) return;
    gd->playEffect(kClickSound, false);
    if (getChildByName(kPumpkinLayer)) return;
    PumpkinLayer* layer = PumpkinLayer::create();
    if (!layer) return;
    layer->setName(kPumpkinLayer);
    addChild(layer, kPopUpZOrder);
    layer->initView();
}
