// The Christmas page's reward track: up to nine steps filled by the stockings, claimed one by
// one in order, the reward pop-up of song and skin steps, and the rewarded video worth 10
// stockings offered while nothing can be claimed.
#include <algorithm>
#include <string>
#include <vector>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "events/ChristmasLayer.h"
#include "events/ChristmasProgress.h"
#include "events/EventRewardPopUp.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/RewardCode.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/models/ChristmasReward.h"

namespace {

const char* const kTag = "christmas";
// Has to match the name that addActivityBoxes gives the backdrop, or the track finds no page to
// draw on.
const char* const kBackdrop = "mActivityBoxes";
const char* const kBarName = "mRewardBar";
const char* const kPollKey = "updateVideoBtnCallback";
const char* const kDefaultBox = "christmas/sdj_ic_5_2.png";
const char* const kClaimableBox = "christmas/sdj_ic_5_1.png";
const char* const kClaimedBox = "christmas/sdj_ic_5_3.png";
const char* const kSparkle = "Pumpkin/wsjsy_tx_1.plist";
// The ninth marker has a fixed place at the end of the bar instead of the one stepX gives the
// others.
const float kLastMarkerX = 682;
// pollVideo acts on these two codes only; any other value means that it keeps waiting.
const int kVideoCodeReward = 3;
const int kVideoCodeFailed = 4;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color4B kDarkOutline(40, 20, 20, 255);

GameData* gd() { return GameData::getInstance(); }

// The fifth and ninth steps keep their own box in every state.
bool keepsOwnBox(int step) { return step == 4 || step == 8; }

// Keeps the table index next to the reward, because a position in the list can differ from it. If
// table entry 1 is null, list position 1 holds step 2. Claims and reports use the step, while
// firstClaimable answers with a list position.
struct Row {
    int step;
    ChristmasReward* reward;
};

std::vector<Row> rows() {
    std::vector<Row> out;
    for (int i = 0; i < gd()->getChristmasRewardCount(); ++i) {
        if (ChristmasReward* r = gd()->getChristmasReward(i)) out.push_back({i, r});
    }
    return out;
}

// Keeps the order and length of the list, so an index into the result is also an index into the
// rows.
std::vector<int> numbers(const std::vector<Row>& list) {
    std::vector<int> out;
    for (const Row& row : list) out.push_back(row.reward->getNumber());
    return out;
}

// Reduces a step's five reward fields to a single Reward. The claim then branches on its code:
// coins, a negative code that pays nothing, or an item.
eventreward::Reward rewardOf(const ChristmasReward* r) {
    return eventreward::firstOf(r->getChristmasMoney(), r->getChristmasSongId(), r->getChristmasNoteId(),
                                r->getChristmasHeroId(), r->getChristmasGFId());
}

engine::Label* outlined(engine::Node* parent, const std::string& shown, float size, engine::Vec2 at) {
    engine::Label* label = gd()->onLabelDi(shown, size, kWhite, at, "");
    label->enableOutline(kDarkOutline, 3);
    parent->addChild(label);
    return label;
}

}  // namespace

// Draws the track anew from the stored counts, so it can follow any change, saved or refused.
// Below the bar it puts one button: the claim while a step is claimable, otherwise the video.
void ChristmasLayer::addRewardBar() {
    updateChristmasStockingsLabel();
    engine::Node* backdrop = getChildByName(kBackdrop);
    if (!backdrop) return;
    backdrop->removeChildByName(kBarName);
    const int e = gd()->getChristmasStockings();
    // This is the number of the last step claimed, as written by onRewardCallback, not a balance
    // that goes down.
    const int v = gd()->getUserChristmasStockings();
    const std::vector<Row> list = rows();
    const std::vector<int> needs = numbers(list);

    const engine::Size b = backdrop->getContentSize();
    engine::Sprite* frame = xal_CreateSprite("christmas/sdj_pic_5_1.png");
    frame->setName(kBarName);
    frame->setPosition(b.width / 2, b.height / 2 - 470 + contentOffsetY);
    backdrop->addChild(frame);
    const engine::Size f = frame->getContentSize();
    engine::ProgressTimer* fill = engine::ProgressTimer::create(xal_CreateSprite("christmas/sdj_pic_5_2.png"));
    fill->setName("mRewardFill");
    fill->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint on the left edge and a change rate along x alone make the bar grow from left to
    // right.
    fill->setMidpoint(engine::Vec2(0, 0.5f));
    fill->setBarChangeRate(engine::Vec2(1, 0));
    fill->setAnchorPoint(engine::Vec2(0, 0.5f));
    fill->setPosition(0, f.height / 2);
    // Kept in the field as well, so that getFillPercent reports exactly what the bar shows.
    m_fill = std::clamp(christmas::fillPercent(e, needs), 0.0f, 100.0f);
    fill->setPercentage(m_fill);
    frame->addChild(fill);
    engine::Sprite* cap = xal_CreateSprite("christmas/sdj_pic_5_3.png");
    cap->setAnchorPoint(engine::Vec2(0, 0.5f));
    cap->setPosition(5, f.height / 2);
    frame->addChild(cap);

    // A position in the list, or negative when nothing can be claimed; it has to go through the
    // list to become a step.
    const int first = christmas::firstClaimable(needs, e, v);
    for (size_t k = 0; k < list.size(); ++k) {
        const int step = list[k].step;
        ChristmasReward* r = list[k].reward;
        const int h = r->getNumber();
        const bool last = step == christmas::kSteps - 1;
        // The marker depends only on the stockings reached, claimed or not: with 30 stockings, the
        // step at 20 is lit and the step at 40 is not. The claim state shows in the box picture.
        engine::Sprite* marker = xal_CreateSprite(e >= h ? "christmas/sdj_pic_5_3.png" : "christmas/sdj_pic_5_4.png");
        marker->setName("mRewardPoints");
        marker->setPosition(last ? kLastMarkerX : christmas::stepX(step), f.height / 2);
        frame->addChild(marker);
        const engine::Size m = marker->getContentSize();
        const std::string own = r->getChristmasHomePng().empty() ? kDefaultBox : gd()->getRealPath(r->getChristmasHomePng());
        const christmas::StepState state = christmas::stepState(h, e, v);
        std::string picture = own;
        if (!keepsOwnBox(step) && state == christmas::StepState::Claimed) picture = kClaimedBox;
        if (!keepsOwnBox(step) && state == christmas::StepState::Claimable) picture = kClaimableBox;
        engine::Sprite* box = xal_CreateSprite(picture);
        box->setName("mRewardBox");
        // An anchor of 0.8 puts most of the last box to the left of its marker, which stands near
        // the bar's end. The last title is shifted the same way.
        box->setAnchorPoint(engine::Vec2(last ? 0.8f : 0.5f, 0));
        box->setPosition(m.width / 2, m.height / 2 + 25);
        marker->addChild(box);
        // The first claimable step sparkles, unless it keeps its own box.
        if (static_cast<int>(k) == first && !keepsOwnBox(step)) {
            // If the effect cannot be created, the step simply goes without it.
            if (engine::ParticleSystem* sparkle = engine::ParticleSystem::create(gd()->getRealPath(kSparkle))) {
                const engine::Size bs = box->getContentSize();
                sparkle->setName("mSparkle");
                sparkle->setPosition(bs.width / 2, bs.height / 2);
                box->addChild(sparkle, 1);
            }
        }
        engine::Label* title = outlined(marker, std::to_string(h), 26, engine::Vec2(m.width / 2, m.height / 2 - 30));
        title->setName("title");
        title->setLocalZOrder(10);
        if (last) title->setAnchorPoint(engine::Vec2(0.8f, 0.5f));
    }

    const engine::Vec2 buttonAt(f.width / 2, f.height / 2 - 120);
    if (first >= 0) {
        // The callback gets the step by value, as the list is gone by the time the button is
        // tapped.
        const int step = list[static_cast<size_t>(first)].step;
        MySprite* claim = xal_CreateMySprite("christmas/sdj_bt_4_1.png", [this, step](engine::Ref*) {
            gd()->playEffect("Sound/click.mp3", false);
            onRewardCallback(step);
        }, kClickEffectNone);
        claim->setName("mRewardBtn");
        claim->setPosition(buttonAt);
        frame->addChild(claim);
        const engine::Size c = claim->getContentSize();
        engine::Label* label = gd()->onLabelStr("claim", 36, kWhite, engine::Vec2(c.width / 2, c.height / 2), "");
        label->enableOutline(kDarkOutline, 3);
        claim->addChild(label);
        engine::Sprite* tip = xal_CreateSprite("christmas/sdj_pic_6.png");
        tip->setName("mBoySpRedTip");
        tip->setPosition(c.width, c.height);
        claim->addChild(tip);
        // Leaving here keeps the video button off the track while a claim is open. Both buttons
        // carry the name mRewardBtn, and this return ensures that only one of them exists.
        return;
    }
    MySprite* video = xal_CreateMySprite("christmas/sdj_bt_3.png", [this](engine::Ref*) {
        gd()->playEffect("Sound/click.mp3", false);
        onClickRewardBtn();
    }, kClickEffectNone);
    video->setName("mRewardBtn");
    video->setPosition(buttonAt);
    frame->addChild(video, 100);
    const engine::Size c = video->getContentSize();
    // The amount is written out here, while pollVideo pays kVideoStockings, so a change to that
    // constant needs this text changed too.
    outlined(video, "+ 10", 36, engine::Vec2(c.width / 2, c.height / 2))->setName("mRewardBtnText");
    engine::Sprite* stocking = xal_CreateSprite("christmas/sdj_bt_4_2.png");
    stocking->setName("mRewardStockingsTip");
    stocking->setPosition(c.width / 2 + 85, c.height / 2);
    video->addChild(stocking);
    engine::Sprite* ad = xal_CreateSprite("christmas/sdj_bt_4_3.png");
    ad->setName("mRewardAdTip");
    ad->setScale(1.5f);
    ad->setPosition(c.width / 2 - 85, c.height / 2);
    video->addChild(ad);
}

// Pays one step. The step given by the button is only a request: the first claimable step is
// worked out again from the store, so a second tap on a button drawn earlier is refused and pays
// nothing. A refusal redraws the track, which brings the button up to date.
void ChristmasLayer::onRewardCallback(int step) {
    ChristmasReward* r = gd()->getChristmasReward(step);
    if (!r) {
        engine::log::warn(kTag, "reward step " + std::to_string(step) + " is not in the table");
        addRewardBar();
        return;
    }
    // Only the first claimable step pays, by the stored counts.
    const std::vector<Row> list = rows();
    const int first = christmas::firstClaimable(numbers(list), gd()->getChristmasStockings(),
                                                gd()->getUserChristmasStockings());
    // The sign has to be tested before the index is used, since -1 turned into size_t would point
    // far outside the list.
    if (first < 0 || list[static_cast<size_t>(first)].step != step) {
        engine::log::warn(kTag, "reward step " + std::to_string(step) + " cannot be claimed now; nothing paid");
        addRewardBar();
        return;
    }
    // The step's claimed mark and its reward reach the store together; the page shows them
    // only once they are saved.
    engine::StoreTransaction claim;
    // The mark is the step's number, not its index: claiming the step at 50 stores 50.
    gd()->setUserChristmasStockings(r->getNumber());
    const eventreward::Reward reward = rewardOf(r);
    bool granted = false;
    if (reward.code == kRewardCoins) {
        // Adds with saturation, so a very large balance stops at the limit instead of overflowing.
        gd()->setCurMoney(saturating::add(gd()->getCurMoney(), reward.id));
    } else if (reward.code < 0) {
        // The step still counts as claimed, so a table entry without a reward does not block the
        // steps after it.
        engine::log::warn(kTag, "reward step " + std::to_string(step) + " pays nothing");
    } else {
        granted = eventreward::grantItem(reward, kTag);
    }
    // When saving fails, the track is redrawn, and neither the event nor any sign of a reward
    // follows.
    if (!claim.commit()) {
        addRewardBar();
        return;
    }
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String("xmas_getreward", "reward_num",
                                                                       std::to_string(step).c_str());
    if (reward.code == kRewardCoins) {
        // The parent is refreshed as well as this layer, and only if there is one.
        if (getParent()) gd()->updateMoney(getParent(), false, 0);
        gd()->updateMoney(this, false, 0);
    } else {
        // The reload notice goes out only for a song that grantItem reported as granted.
        if (granted && reward.code == kRewardSong) engine::NotificationCenter::getInstance()->postNotification("onReloadData");
        showRewardPopUp(reward);
    }
    // Shows the next state at once, either another claimable step or the video offer.
    addRewardBar();
}

void ChristmasLayer::showRewardPopUp(const eventreward::Reward& reward) {
    // Anything that is not a song gets the skin wording, so a new kind of item would need its own
    // case here.
    const bool song = reward.code == kRewardSong;
    eventpopup::Content content;
    content.title = song ? "New Song" : "New Skin";
    content.picture = gd()->getRealPath(eventreward::itemPicture(reward));
    content.name = eventreward::itemName(reward);
    content.buttonName = "mGetBtn";
    content.buttonText = MultiLanguageManagerLabel::getInstance()->getNewString(song ? "PLAY" : "use");
    eventpopup::show(
        this, content,
        [this, reward](engine::Ref*) {
            gd()->playEffect("Sound/close.mp3", false);
            eventreward::useOrPlay(this, reward);
            removeChildByName(eventpopup::kName);
        },
        [this](engine::Ref*) {
            gd()->playEffect("Sound/close.mp3", false);
            removeChildByName(eventpopup::kName);
        });
}

void ChristmasLayer::onClickRewardBtn() {
    // The bonus is offered only while no step can be claimed.
    if (christmas::firstClaimable(numbers(rows()), gd()->getChristmasStockings(), gd()->getUserChristmasStockings()) >= 0) {
        engine::log::warn(kTag, "a reward step is claimable; no video offered");
        return;
    }
    // When this refuses, no poll starts and no video is asked for. Once it succeeds, pollVideo has
    // to call removeVideoMc, which it does for both outcomes.
    if (!gd()->addVideoMc()) return;
    gd()->playEffect("Sound/click.mp3", false);
    // Polling is already set up when the video is requested. It looks for the outcome twice a
    // second until a reward or a failure arrives, or until onExit stops it.
    schedule([this](float) { pollVideo(); }, kVideoPoll, kPollKey);
    gd()->showVideo("ad_reward_click", "type;placement", "christmasStockings;christmas");
}

void ChristmasLayer::pollVideo() {
    const int outcome = gd()->getVideoCallbackNum();
    // A failed video pays nothing and leaves the track as it was, so the player can tap the button
    // again.
    if (outcome == kVideoCodeFailed) {
        unschedule(kPollKey);
        gd()->removeVideoMc();
        return;
    }
    if (outcome != kVideoCodeReward) return;
    // Stop first, so the outcome is paid once.
    unschedule(kPollKey);
    gd()->removeVideoMc();
    // Redraws the task rows from the current counters, the ad count among them. It comes before
    // the payment, so the rows are refreshed even if saving the stockings fails.
    addAllTaskNode();
    {
        // The inner block ends the transaction before the flight starts, so no page work runs
        // inside it.
        engine::StoreTransaction reward;
        gd()->setChristmasStockings(saturating::add(gd()->getChristmasStockings(), christmas::kVideoStockings));
        // Unsaved, nothing was given and nothing flies.
        if (!reward.commit()) return;
    }
    engine::Node* backdrop = getChildByName(kBackdrop);
    engine::Node* bar = backdrop ? backdrop->getChildByName(kBarName) : nullptr;
    if (engine::Node* button = bar ? bar->getChildByName("mRewardBtn") : nullptr) {
        const engine::Size s = button->getContentSize();
        // The flight's finish callback redraws the track. With 45 stockings and the next step at
        // 50, the ten added make 55, and the claim button then takes the place of the video.
        onRewardAc(button->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    } else {
        // Without a button to fly from, the track is redrawn directly.
        addRewardBar();
    }
}
