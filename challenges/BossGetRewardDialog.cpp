/*
 * Ranks the player against the bots of a finished challenge, shows the result and pays the
 * diamonds for the place. initView fixes the order: load the bot table, build and sort the
 * ranking, derive place and diamonds, then build the podium and the player's card from these
 * members. Both buttons end in onClaim, which writes the paid flag and the diamonds in one store
 * transaction and removes the page once that is committed. A failed commit keeps the page open for
 * another try.
 */
#include "challenges/BossGetRewardDialog.h"

#include <algorithm>

#include "bridge/FirebaseAnalyticsService.h"
#include "challenges/BossPageKit.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "kit/MySelfLabelTTF.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/StringUtils.h"
#include "stats/InformationManager.h"

namespace {

const char* const kTag = "boss";
const char* const kMaskName = "mBossGetRewardLayer";
const uint8_t kMaskOpacity = 150;
const int kMaskZ = 999;
const char* const kPanelName = "mBossGetRewardDi";
const char* const kOkName = "mBossGetRewardBtn";
const int kOkZ = 999;
const float kOkScale = 0.8f;
const int kCloseZ = 10;
const float kCloseInsetRight = 70;
const float kCloseInsetTop = 30;
const float kMedalOffset = 60;
const float kPodiumNameSize = 20;
const float kCardNameSize = 18;
const float kCardLineSize = 22;
const float kCardExtraHeight = 40;
const float kRewardSize = 31;
const float kTitleSize = 54;
const float kOkCaptionSize = 58;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kLightGrey(185, 185, 185);
const engine::Vec2 kShadowOffset(2, -3);

// Podium spots by place (first in the middle and higher), fractions of the panel, and medals.
const float kPodiumX[BossGetRewardDialog::kPodiumPlaces] = {0.5f, 0.22f, 0.78f};
const float kPodiumY[BossGetRewardDialog::kPodiumPlaces] = {0.72f, 0.64f, 0.64f};
const char* const kMedals[BossGetRewardDialog::kPodiumPlaces] = {"boss/1st.png", "boss/2nd.png", "boss/3rd.png"};

}  // namespace

void BossGetRewardDialog::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

// Needs mBotCount, so initView reads the count first. The list is built anew on each call, which
// keeps repeated calls from adding entries twice.
void BossGetRewardDialog::sortRankList() {
    GameData* data = GameData::getInstance();
    // A play the ranking has not seen yet (the app left on the results screen) still counts.
    const int latest = data->getMyChallengeScore();
    // The stored score can only rise here: a latest play of 900 replaces 700, while a latest play
    // of 500 leaves 700 in place.
    if (latest > data->getMyLastChallengeScore()) data->setMyLastChallengeScore(latest);
    mRankList = BossChallenge::buildRankList(mBotCount, data->getMyLastChallengeScore());
    doSort();
}

void BossGetRewardDialog::doSort() { BossChallenge::doSort(mRankList); }

// Meant for a fresh page, since it removes nothing built by an earlier call. With boss 0 the place
// stays 0 and no mask is added.
void BossGetRewardDialog::initView(int bossType) {
    if (bossType == 0) return;
    GameData* data = GameData::getInstance();
    // Called for its effect, as the result is dropped; the bot count is read right after it, and
    // buildPodium reads the bots' names and pictures later.
    data->getChallengeTypeListAndMax(bossType);
    mBotCount = data->getChallengeTypeBotCount();
    if (mBotCount == 0) engine::log::warn(kTag, "boss " + std::to_string(bossType) + " has no bots; the player ranks alone");
    sortRankList();
    // positionOf counts from 0 and places count from 1, so the head of the list, index 0, becomes
    // place 1. onClaim pays nothing for a place of 0.
    mPlace = BossChallenge::positionOf(mRankList, BossChallenge::kPlayerId) + 1;
    // Worked out once: the number shown on the page and the amount paid in onClaim are this same
    // member.
    mDiamonds = BossChallenge::diamondsForPlace(mPlace);
    // Reported when the result is shown, whether or not the reward is taken afterwards.
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String("finish_nightmare", "ranking",
                                                                       std::to_string(mPlace));

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* mask = bosspage::addMask(this, kMaskName, kMaskOpacity, kMaskZ);
    engine::Sprite* panel = xal_CreateSprite(data->getRealPath("boss/pop_di.png"));
    panel->setName(kPanelName);
    panel->setPosition(win.width / 2, win.height / 2);
    mask->addChild(panel);
    const engine::Size p = panel->getContentSize();

    // Closing is not a way to decline: it runs the same claim as OK.
    MySprite* close = xal_CreateMySprite("mod/gst2_bt_1.png", [this](engine::Ref*) { onClaim(); }, kClickEffectScale);
    close->setName("mBossGetRewardClose");
    close->setPosition(p.width - kCloseInsetRight, p.height - kCloseInsetTop);
    panel->addChild(close, kCloseZ);

    engine::Sprite* ribbon = xal_CreateSprite("setting/sz_pic_1.png");
    ribbon->setPosition(p.width / 2, p.height - 60);
    panel->addChild(ribbon);
    bosspage::addShadowText(panel, "CHALLENGE RESULT", bosspage::kTitleFont, kTitleSize,
                            engine::Vec2(p.width / 2, p.height - 60), kWhite, kBlack, engine::Vec2(0, -5));

    buildPodium(panel);
    buildPlayerCard(mask);

    // The reward row hangs on the mask, not the panel, so the panel's lower edge is worked out
    // from the window centre. With a window 1920 high and a panel 1000 high, the edge is at 460
    // and the row at 650.
    const float rewardY = win.height / 2 - p.height / 2 + 190;
    bosspage::addShadowText(mask, "You earned :", bosspage::kTextFont, kRewardSize,
                            engine::Vec2(win.width / 2 - 90, rewardY), kLightGrey, kBlack, kShadowOffset);
    engine::Sprite* diamond = xal_CreateSprite("boss/Diamonds.png");
    diamond->setPosition(win.width / 2 + 40, rewardY);
    mask->addChild(diamond);
    bosspage::addShadowText(mask, std::to_string(mDiamonds), bosspage::kTextFont, kRewardSize,
                            engine::Vec2(win.width / 2 + 110, rewardY), kLightGrey, kBlack, kShadowOffset)
        ->setName("mBossGetRewardNum");

    MySprite* ok = bosspage::createCaptionButton("vip/dy_bt_1.png", [this](engine::Ref*) { onClaim(); },
                                                 kClickEffectNone, "OK", kOkCaptionSize, engine::Color4B(0, 0, 0, 255), 6);
    ok->setName(kOkName);
    ok->setScale(kOkScale);
    ok->setIsSwallowTouch(false);
    ok->setPosition(win.width / 2, win.height / 2 - p.height / 2 + 100);
    mask->addChild(ok, kOkZ);
}

// Expects the list sorted, because the index in it is the place on the podium. Positions are in
// the panel's own coordinates, so the elements move with it.
void BossGetRewardDialog::buildPodium(engine::Node* panel) {
    GameData* data = GameData::getInstance();
    const engine::Size p = panel->getContentSize();
    // Fewer entries than places (a short bot table) leave the empty places out.
    const int shown = std::min<int>(kPodiumPlaces, static_cast<int>(mRankList.size()));
    for (int i = 0; i < shown; ++i) {
        const BossChallenge::RankEntry& entry = mRankList[i];
        const bool mine = entry.id == BossChallenge::kPlayerId;
        // A bot's id is its slot number in the bot table, written as text. The player has no slot;
        // the -1 is never passed on, as both lookups below choose the player's branch first.
        const int slot = mine ? -1 : textnum::toInt(entry.id);
        const std::string picturePath = mine ? bosspage::playerPicturePath() : data->getChallengeBotPicture(slot);
        const std::string name =
            mine ? InformationManager::getInstance()->getGameNameToShow() : data->getChallengeBotName(slot);

        // On a panel of 800 by 1000, first place stands at (400, 720), second at (176, 640) and
        // third at (624, 640).
        const engine::Vec2 at(p.width * kPodiumX[i], p.height * kPodiumY[i]);
        engine::Sprite* picture = xal_CreateSprite(data->getRealPath(picturePath));
        picture->setName("mPodiumPicture" + std::to_string(i + 1));
        picture->setPosition(at);
        panel->addChild(picture);
        engine::Sprite* medal = xal_CreateSprite(kMedals[i]);
        medal->setPosition(at + engine::Vec2(kMedalOffset, kMedalOffset));
        panel->addChild(medal);
        MySelfLabelTTF* label = MySelfLabelTTF::create(name, kPodiumNameSize, engine::Size::ZERO,
                                                       engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setName("mPodiumName" + std::to_string(i + 1));
        label->setPosition(at + engine::Vec2(0, -80));
        panel->addChild(label);
    }
}

// Runs after sortRankList and the place calculation, since it prints the score and place they
// leave behind.
void BossGetRewardDialog::buildPlayerCard(engine::Node* mask) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    GameData* data = GameData::getInstance();
    // Created before the card because its height decides the card's, but added to the mask after
    // it, so that the card does not cover it.
    engine::Sprite* avatar = xal_CreateSprite(data->getRealPath(bosspage::playerPicturePath()));
    engine::Sprite* card = xal_CreateSprite("SignIn/wsjqd_bg_3_1.png");
    card->setName("mBossGetRewardCard");
    card->setPosition(win.width / 2, win.height / 2 - 120);
    const float cardHeight = avatar->getContentSize().height + kCardExtraHeight;
    // Stretches the card in height only. With an avatar 120 high and a card picture 80 high the
    // factor is (120 + 40) / 80 = 2. A picture without height keeps its scale, which avoids a
    // division by zero.
    if (card->getContentSize().height > 0) card->setScaleY(cardHeight / card->getContentSize().height);
    mask->addChild(card);

    avatar->setName("mBossGetRewardPicture");
    avatar->setPosition(win.width / 2 - 200, win.height / 2 - 110);
    mask->addChild(avatar);
    MySelfLabelTTF* name = MySelfLabelTTF::create(InformationManager::getInstance()->getGameNameToShow(), kCardNameSize,
                                                  engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                                  engine::TextVAlignment::CENTER);
    name->setPosition(win.width / 2 - 200, win.height / 2 - 170);
    mask->addChild(name);

    const std::string lines[] = {
        "SCORE:" + std::to_string(data->getMyLastChallengeScore()),
        "LEVEL:" + data->getHeroRatingForNum(data->getMyChallengeGrade()),
        "RANK:" + std::to_string(mPlace),
    };
    const char* names[] = {"mBossGetRewardScore", "mBossGetRewardLevel", "mBossGetRewardRank"};
    // lines and names are matched by index, so both need the same order and length. The rows stand
    // 80, 115 and 150 below the window's centre.
    for (int i = 0; i < 3; ++i) {
        bosspage::addShadowText(mask, lines[i], bosspage::kTextFont, kCardLineSize,
                                engine::Vec2(win.width / 2 + 60, win.height / 2 - 80 - 35 * i), kLightGrey, kBlack,
                                kShadowOffset)
            ->setName(names[i]);
    }
}

// Pays at most once, then refreshes the diamond displays and removes the page. mClaimed stops a
// second tap on this page.
void BossGetRewardDialog::onClaim() {
    GameData* data = GameData::getInstance();
    if (data->onIsSwitchScene()) return;
    data->playEffect("Sound/close.mp3", false);
    if (mClaimed) return;
    mClaimed = true;
    // The stored flag, not the page, says whether this challenge was paid: a second page or
    // a second button pays nothing. The flag and the diamonds reach the store together.
    engine::StoreTransaction claim;
    // Read from the store at the moment of the tap, as another page may have paid since this one
    // opened.
    const bool paid = data->getMyChallengeHasGetReward();
    // Also checked at the tap: a page left open until the cool-down has ended pays nothing.
    const bool inCoolDown = BossChallenge::cycleState(engine::clock::nowSeconds()) == BossChallenge::kCoolDown;
    if (!paid && inCoolDown && mPlace > 0) {
        data->setMyChallengeHasGetReward(true);
        // A saturating sum stops at the limit of the type instead of wrapping round to a negative
        // balance.
        data->setCurDiamond(saturating::add(data->getCurDiamond(), mDiamonds));
    } else if (!paid) {
        // An unpaid claim outside the cool-down or without a place is logged, and one already paid
        // passes silently; in both cases the page still closes after the commit.
        engine::log::warn(kTag, "the boss reward is only paid in the cool-down; nothing paid");
    }
    if (!claim.commit()) {
        // Nothing was paid: the page stays, and its button pays once the store saves again.
        mClaimed = false;
        return;
    }
    // The parents have to be reached before removeFromParent, which cuts the link to them. The
    // page itself goes last, since the removal can destroy it.
    engine::Node* parent = getParent();
    if (parent && parent->getParent()) data->updateDiamond(parent->getParent(), false, 0);
    if (parent) data->updateDiamond(parent, false, 0);
    data->updateDiamond(this, false, 0);
    removeFromParent();
}
