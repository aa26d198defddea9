/*
 * Shows the achievements as a scrolling list and pays their rewards. open() puts the page into the
 * running scene and initView builds it; onAchievementNode turns the sorted list into rows, and
 * each row picks its state from the record and the current progress. A tap on a claim button goes
 * through onClaim, which checks the row and has onRewardCallback save the claim and pay before it
 * touches counts, title or stamp. The claimed state lives twice, in the record for display and in
 * the user store to last between runs, and the store is written first.
 */
#include "profile/AchievementLayer.h"

#include <algorithm>
#include <cstdio>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "profile/GetAchievementRewardDialog.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "stats/AchievementModel.h"
#include "stats/BannerModel.h"
#include "stats/InformationManager.h"
#include "stats/PictureModel.h"

namespace {

const char* const kTag = "profile";
const char* const kMarkerFont = "over/fonts/PermanentMarker-Regular.ttf";
const char* const kRowPicture = "user/grcj_bg_1.png";
const char* const kIconFramePicture = "user/grcj_bg_1_2.png";
const char* const kStampPicture = "user/grcj_ic_2.png";
const char* const kCoinPicture = "user/grcj_ic_1.png";
const char* const kClaimPicture = "user/grcj_bt_2.png";
const char* const kGoPicture = "user/grcj_bt_3.png";
const char* const kCounterBox = "user/grcj_bg_1_3.png";
const char* const kCounterBoxWithGo = "user/grcj_bg_1_4.png";
const char* const kNoPicture = "rank/phz_bg_7_3.png";
const char* const kNoBanner = "rank/phz_bg_7_2.png";

// Row layout, from the row's centre.
const engine::Vec2 kIconAt(-235, -4);
const engine::Vec2 kNameAt(-145, 45);
const engine::Vec2 kTextAt(-145, 5);
const engine::Vec2 kRewardLabelAt(-145, -43);
const engine::Vec2 kStateAt(220, -38);
const engine::Vec2 kGoAt(283, -38);
const engine::Vec2 kClaimTextOffset(5, 5);
const engine::Vec2 kClaimDotOffset(65, 25);
const float kNameSize = 32.0f;
const float kTextSize = 33.0f;
const float kRowTextMaxWidth = 440.0f;
const float kRewardGap = 10.0f;
const float kRewardMaxHeight = 60.0f;
const float kRewardNumGap = 5.0f;
const float kRewardNumSize = 28.0f;
const float kStateTextSize = 31.0f;
// The go button sits at x 283 and the counter at 220, only 63 apart, so a counter beside a go
// button has to fit 55 instead of 110.
const float kCounterMaxWidth = 110.0f;
const float kCounterWithGoMaxWidth = 55.0f;
const engine::Color3B kLightBlue(161, 205, 255);
const engine::Color3B kPaleBlue(147, 175, 219);
const engine::Color4B kStateOutline(4, 13, 45, 255);
const int kStateOutlineWidth = 3;
const float kStampStartScale = 10.0f;
const float kStampSeconds = 0.1f;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
// Saved claims are found again by this key, id 12 giving mAchievementModel_12, so a changed prefix
// would no longer find the claims already stored.
std::string claimKey(int id) { return "mAchievementModel_" + std::to_string(id); }

engine::Label* stateLabel(const std::string& text, const engine::Vec2& at) {
    engine::Label* label = GameData::getInstance()->onLabelDi(text, kStateTextSize, engine::Color3B::WHITE, at, kMarkerFont);
    label->enableOutline(kStateOutline, kStateOutlineWidth);
    return label;
}

// The reward's picture: the picture or banner record's icon, its default without a record,
// or the coin.
std::string rewardPicture(const AchievementModel* achievement, bool* missing) {
    InformationManager* info = InformationManager::getInstance();
    const std::string& type = achievement->getRewardType();
    if (type == AchievementLayer::kRewardPicture) {
        const PictureModel* picture = info->getPictureModelById(achievement->getRewardNum());
        // The flag is only raised here, never cleared, so the caller has to start it at false.
        if (!picture) *missing = true;
        return picture ? picture->getIcon() : kNoPicture;
    }
    if (type == AchievementLayer::kRewardBanner) {
        const BannerModel* banner = info->getBannerModelById(achievement->getRewardNum());
        if (!banner) *missing = true;
        return banner ? banner->getIcon() : kNoBanner;
    }
    return kCoinPicture;
}

}  // namespace

AchievementLayer* AchievementLayer::open() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    scene->removeChildByName(kLayerName);
    AchievementLayer* layer = AchievementLayer::create();
    if (!layer) return nullptr;
    layer->setName(kLayerName);
    scene->addChild(layer, kZOrder);
    layer->initView();
    return layer;
}

void AchievementLayer::initView() {
    buildTop("enter_achievement", InformationManager::getInstance()->getSortAchievementStr());
    onAchievementNode();
    buildBottom();
}

void AchievementLayer::refreshTitle() {
    InformationManager* info = InformationManager::getInstance();
    onTitleNode(kLayerName, "Achievement", info->getAchievementCompleteNum(), info->getAchievementCount());
}

void AchievementLayer::storeSortStr(const std::string& word) {
    InformationManager::getInstance()->setSortAchievementStr(word);
}

bool AchievementLayer::isClaimed(const AchievementModel* achievement, int id) {
    // The store backs up the record: when the record is missing or not marked, the saved key still
    // blocks a second payment.
    if (achievement && achievement->getIsComplete()) return true;
    return store()->getBoolForKey(claimKey(id), false);
}

bool AchievementLayer::isClaimable(AchievementModel* achievement) {
    if (!achievement || isClaimed(achievement, achievement->getId())) return false;
    // The claimed test above comes first, so progress is computed only for unclaimed rows.
    // Reaching the number exactly is enough: 10 of 10 is claimable, 9 of 10 is not.
    return InformationManager::getInstance()->getAchievementProgress(achievement) >= achievement->getNumber();
}

std::vector<AchievementModel*> AchievementLayer::listFor(const std::string& sortWord) {
    InformationManager* info = InformationManager::getInstance();
    std::vector<AchievementModel*> all;
    for (int i = 0; i < info->getAchievementCount(); ++i) {
        if (AchievementModel* a = info->getAchievementModel(i)) all.push_back(a);
    }
    if (sortWord == kSortDefault) return all;
    std::vector<AchievementModel*> list;
    // An order word that is neither of the two known ones gives an empty list, not table order.
    if (sortWord != kSortOwnership) return list;
    // Claimable rows lead, so a reward waiting is seen first; then the claimed, then the rest,
    // each in table order and each row in a slot of its own.
    std::vector<AchievementModel*> claimed;
    std::vector<AchievementModel*> open;
    // With a table of A claimed, B in progress, C claimable and D claimed, the result is C, A, D,
    // B.
    for (AchievementModel* a : all) {
        if (a->getIsComplete()) {
            claimed.push_back(a);
        } else if (isClaimable(a)) {
            list.push_back(a);
        } else {
            open.push_back(a);
        }
    }
    list.insert(list.end(), claimed.begin(), claimed.end());
    list.insert(list.end(), open.begin(), open.end());
    return list;
}

void AchievementLayer::onAchievementNode() {
    // The old scroll list goes first, otherwise each change of order would stack another one of
    // the same name over it.
    removeChildByName(kScrollName);
    engine::Node* container = engine::Node::create();
    container->setName(kContainerName);

    const std::vector<AchievementModel*> list = listFor(m_sortStr);
    const int n = static_cast<int>(list.size());
    int missingRewards = 0;
    int firstMissing = 0;
    // From the last entry to the first, as the rows overlap downward.
    for (int i = n - 1; i >= 0; --i) {
        AchievementModel* achievement = list[static_cast<size_t>(i)];
        bool missing = false;
        rewardPicture(achievement, &missing);
        if (missing && missingRewards++ == 0) firstMissing = achievement->getId();
        // Heights count up from the bottom: with 3 rows, entry 0 lies at 3 * 185 = 555 and entry 2
        // at 185. The content is then 3.5 * 185 = 647.5 high, which leaves 92.5 above the top
        // row's centre.
        buildRow(container, achievement, static_cast<float>(n - i) * kRowHeight);
    }
    if (missingRewards > 0) {
        engine::log::warn(kTag, std::to_string(missingRewards) + " achievement(s) reward a picture or banner that no table has, first achievement " +
                                    std::to_string(firstMissing) + "; they pay nothing and show the default picture");
    }
    addScrollList(container, kScrollName, (static_cast<float>(n) + 0.5f) * kRowHeight);
}

engine::Node* AchievementLayer::buildRow(engine::Node* container, AchievementModel* achievement, float y) {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* row = xal_CreateSprite(kRowPicture);
    row->setName(kRowName);
    row->setTag(achievement->getId());
    row->setPosition(win.width / 2, y);
    container->addChild(row);
    const engine::Vec2 c = centreOf(row);

    engine::Sprite* frame = xal_CreateSprite(kIconFramePicture);
    frame->setPosition(c + kIconAt);
    row->addChild(frame);
    engine::Sprite* icon = xal_CreateSprite(gd->getRealPath(achievement->getIcon()));
    icon->setPosition(centreOf(frame));
    frame->addChild(icon);

    engine::Label* name = gd->onLabelStr(achievement->getAchievementName(), kMarkerFont, kNameSize, kLightBlue, c + kNameAt);
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    name->setName(kRowTitleName);
    fitWidth(name, kRowTextMaxWidth);
    row->addChild(name);
    engine::Label* text = gd->onLabelStr(achievement->getAchievementStr(), kTextSize, kPaleBlue, c + kTextAt, "");
    text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    text->setName(kRowTextName);
    fitWidth(text, kRowTextMaxWidth);
    row->addChild(text);

    addReward(row, achievement);
    addState(row, achievement);
    return row;
}

void AchievementLayer::addReward(engine::Node* row, AchievementModel* achievement) {
    GameData* gd = GameData::getInstance();
    const engine::Vec2 c = centreOf(row);
    engine::Label* label = gd->onLabelStr("Reward:", kTextSize, kPaleBlue, c + kRewardLabelAt, "");
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    row->addChild(label);

    bool missing = false;
    engine::Sprite* picture = xal_CreateSprite(gd->getRealPath(rewardPicture(achievement, &missing)));
    picture->setName(kRewardIconName);
    picture->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // The label is anchored at its left edge and its content size is unscaled, so its right end is
    // x plus width times scale. With x 100, width 120 and scale 1, the picture starts at 100 + 120
    // + 10 = 230.
    const float labelRight = label->getPositionX() + label->getContentSize().width * label->getScaleX();
    picture->setPosition(labelRight + kRewardGap, c.y + kRewardLabelAt.y);
    const float height = picture->getContentSize().height;
    // Only tall pictures are shrunk, smaller ones keep their size: a height of 120 gives 60 / 120
    // = 0.5.
    if (height > kRewardMaxHeight) picture->setScale(kRewardMaxHeight / height);
    row->addChild(picture);

    // Only an empty type shows an amount, because for a picture or banner the same field holds the
    // id of its record.
    if (achievement->getRewardType().empty()) {
        char amount[16];
        std::snprintf(amount, sizeof amount, "%d", achievement->getRewardNum());
        engine::Label* number = gd->onLabelDi(amount, kRewardNumSize, engine::Color3B::WHITE, engine::Vec2::ZERO, kMarkerFont);
        number->enableOutline(kStateOutline, kStateOutlineWidth);
        number->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        number->setPosition(picture->getPositionX() + picture->getContentSize().width * picture->getScaleX() + kRewardNumGap,
                            picture->getPositionY());
        number->setName(kRewardNumName);
        row->addChild(number);
    }
}

void AchievementLayer::addState(engine::Node* row, AchievementModel* achievement) {
    const engine::Vec2 c = centreOf(row);
    // The claimed test has to come before the progress test: a claimed achievement can still have
    // its number reached, and would otherwise be given a claim button again.
    if (achievement->getIsComplete()) {
        engine::Sprite* stamp = xal_CreateSprite(kStampPicture);
        stamp->setName(kStampName);
        stamp->setPosition(c + kStateAt);
        row->addChild(stamp);
        return;
    }
    const int progress = InformationManager::getInstance()->getAchievementProgress(achievement);
    if (progress >= achievement->getNumber()) {
        const int id = achievement->getId();
        // The callback keeps the id, not the model, and onClaim looks the record up anew at each
        // tap. The cast gives null for another kind of sender, which stampRow accepts.
        MySprite* claim = xal_CreateMySprite(
            kClaimPicture, [this, id](engine::Ref* sender) { onClaim(id, dynamic_cast<MySprite*>(sender)); },
            kClickEffectNone);
        claim->setIsSwallowTouch(false);
        claim->setName(kClaimButtonName);
        claim->setPosition(c + kStateAt);
        row->addChild(claim);
        claim->addChild(stateLabel("claim", centreOf(claim) + kClaimTextOffset));
        engine::Sprite* dot = xal_CreateSprite(kRedDotPicture);
        dot->setName(kRedDotName);
        dot->setPosition(centreOf(claim) + kClaimDotOffset);
        claim->addChild(dot, kButtonZOrder);
        return;
    }
    const bool withGo = !achievement->getTabName().empty();
    engine::Sprite* box = xal_CreateSprite(withGo ? kCounterBoxWithGo : kCounterBox);
    box->setPosition(c + kStateAt);
    row->addChild(box);
    char text[48];
    std::snprintf(text, sizeof text, "%d / %d", progress, achievement->getNumber());
    engine::Label* counter = stateLabel(text, c + kStateAt);
    counter->setName(kProgressName);
    fitWidth(counter, withGo ? kCounterWithGoMaxWidth : kCounterMaxWidth);
    row->addChild(counter);
    if (withGo) {
        const std::string tab = achievement->getTabName();
        MySprite* go = xal_CreateMySprite(kGoPicture, [this, tab](engine::Ref*) { onGo(tab); }, kClickEffectNone);
        go->setIsSwallowTouch(false);
        go->setName(kGoButtonName);
        go->setPosition(c + kGoAt);
        row->addChild(go);
    }
}

void AchievementLayer::onClaim(int id, MySprite* button) {
    InformationManager* info = InformationManager::getInstance();
    AchievementModel* achievement = info->getAchievementModelById(id);
    // The button is built only for a reachable, unclaimed row, but a claim pays once whatever
    // taps or calls arrive.
    if (!isClaimable(achievement)) return;
    const bool counted = achievement->getIsTip();
    // The claimed mark and the reward reach the store together; the counts, the row and the
    // analytics change only once they are saved.
    if (!onRewardCallback(id)) return;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();

    // The red count holds the reached achievements that the results or the start-up check
    // counted; one reached since then was never in it.
    if (counted) info->setCurRedAchievementNum(std::max(0, info->getCurRedAchievementNum() - 1));
    // Posted only once the count is down to 0; a claim that leaves others waiting, say from 3 to
    // 2, sends nothing here.
    if (info->getCurRedAchievementNum() <= 0) centre->postNotification("onUpdateRed");

    // Raised before the event and the title, which both read the number back: with 4 completed
    // before, the event sends 5.
    info->setAchievementCompleteNum(info->getAchievementCompleteNum() + 1);
    FirebaseAnalyticsService::getInstance()->trackEventThinking_User(
        "achievement_num", std::to_string(info->getAchievementCompleteNum()).c_str(), "int");
    refreshTitle();
    centre->postNotification("onAchievementNode");

    GameData::getInstance()->playEffect(kClickSound, false);
    stampRow(button);
}

bool AchievementLayer::onRewardCallback(int id) {
    InformationManager* info = InformationManager::getInstance();
    AchievementModel* achievement = info->getAchievementModelById(id);
    // Tested here as well as in onClaim, since this method is public and must refuse a second
    // payment by itself.
    if (isClaimed(achievement, id)) return false;
    // The mark is written inside the same transaction as the reward, so that neither is saved
    // without the other.
    engine::StoreTransaction claim;
    store()->setBoolForKey(claimKey(id), true);
    // Without a record there is no reward to find, yet the id is still marked as claimed.
    if (!achievement) return claim.commit();

    const std::string& type = achievement->getRewardType();
    const int reward = achievement->getRewardNum();
    // The reward number is a record id for pictures and banners and an amount for coins. A missing
    // record leaves the pointer null: nothing is unlocked, but the claim is still saved and the
    // pop-up still opens.
    PictureModel* picture = type == kRewardPicture ? info->getPictureModelById(reward) : nullptr;
    BannerModel* banner = type == kRewardBanner ? info->getBannerModelById(reward) : nullptr;
    const bool coins = type != kRewardPicture && type != kRewardBanner;
    // Both ends count: 1 and 1999 are paid, 0 and 2000 are not, though the achievement is marked
    // claimed all the same.
    const bool paysCoins = coins && reward >= kMinCoinReward && reward <= kMaxCoinReward;
    GameData* gd = GameData::getInstance();
    if (picture) store()->setBoolForKey("mPictureModel_" + std::to_string(reward), true);
    if (banner) store()->setBoolForKey("mBannerModel_" + std::to_string(reward), true);
    // The saturating sum keeps a balance near the top of the int range from wrapping to a negative
    // one.
    if (paysCoins) gd->setCurMoney(saturating::add(gd->getCurMoney(), reward));
    // The records change only below this point. If the save fails they stay as they were, and
    // onClaim stops without counting or stamping.
    if (!claim.commit()) return false;

    FirebaseAnalyticsService::getInstance()->trackEventThinking_String("achievement_claim", "achievementname",
                                                                      achievement->getAchievementName());
    achievement->setIsComplete(true);
    // In the record 0 means unlocked, while the store holds true under the key written above.
    if (picture) picture->setIsUnlock(0);
    if (banner) banner->setIsUnlock(0);
    if (coins) {
        if (paysCoins) showCoins();
        return true;
    }

    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    GetAchievementRewardDialog* popUp = GetAchievementRewardDialog::create();
    // The claim is already saved here, so a pop-up that cannot be shown still counts as success.
    if (!scene || !popUp) return true;
    scene->addChild(popUp, GetAchievementRewardDialog::kZOrder);
    popUp->initView(id);
    popUp->setName(GetAchievementRewardDialog::kDialogName);
    return true;
}

void AchievementLayer::showCoins() {
    GameData* gd = GameData::getInstance();
    if (getParent()) gd->updateMoney(getParent(), false, 0);
    if (engine::Node* profile = findProfilePage()) gd->updateMoney(profile, false, 0);
}

void AchievementLayer::stampRow(MySprite* button) {
    if (!button) return;
    // Hidden, not removed, because the button's own callback is still running when this is reached
    // from a tap.
    button->setVisible(false);
    engine::Node* row = button->getParent();
    if (!row) return;
    engine::Sprite* stamp = xal_CreateSprite(kStampPicture);
    stamp->setName(kStampName);
    // The stamp takes the claim button's place, kStateAt, the same spot addState gives it on a
    // rebuilt row, and shrinks from 10 times its size to 1 in 0.1 s.
    stamp->setPosition(button->getPosition());
    stamp->setScale(kStampStartScale);
    row->addChild(stamp);
    stamp->runAction(engine::ScaleTo::create(kStampSeconds, 1.0f));
}

void AchievementLayer::onGo(const std::string& tabName) {
    if (tabName.empty()) return;
    GameData* gd = GameData::getInstance();
    gd->playEffect(kClickSound, false);
    // Stored before the notification, so an observer that reads the current tab finds the new one.
    gd->setCurTabName(tabName);
    engine::NotificationCenter::getInstance()->postNotification("onClickSongBtn");
    // Has to stay last: it can destroy the page, the go button and the string that tabName refers
    // to.
    removeFromParent();
}
