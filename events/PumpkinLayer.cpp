/*
 * Runs the pumpkin event page: it shows the reward panel, pays reached rewards and collects
 * waiting free pumpkins. initView sets up the page and calls addActivityBoxes, which throws the
 * body away and builds it anew from the saved counts; a claim or a collection changes the counts
 * first and rebuilds afterwards, so the drawing follows the store. The body, the pop-up, the
 * flying pumpkin and the tap blocker are separate children of the page, so a rebuild leaves the
 * pop-up standing. Payments go through store transactions, and a failed commit ends the step
 * before its effects are shown.
 */
#include "events/PumpkinLayer.h"

#include <algorithm>
#include <cstdio>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "events/EventPageKit.h"
#include "events/EventRewardPopUp.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/RewardCode.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "state/models/PumpkinModel.h"

namespace {

const char* const kTag = "pumpkin";
const char* const kBodyName = "mActivityBoxes";
const char* const kBlockerName = "mMcSp";
const char* const kBodyPicture = "Pumpkin/wsj_hd_bg_1.jpg";
const char* const kClosePicture = "Pumpkin/gst2_bt_1.png";
const char* const kPanelPicture = "Pumpkin/wsj_hd_bg_3.png";
const char* const kClaimPicture = "Pumpkin/wsj_hd_bt_1.png";
const char* const kProgressPicture = "Pumpkin/wsj_hd_bt_2.png";
const char* const kSmallPumpkin = "Pumpkin/wsj_sy_pic_4.png";
const char* const kFreePumpkin = "Pumpkin/wsj_sy_pic_5.png";
const char* const kCoinFont = "over/fonts/BadComic-Italic.ttf";
const char* const kRebuildKey = "addActivityBoxes";
const char* const kNotEnough = "Don't have enough pumpkin";
const char* const kFreeInvite = "Take your free pumpkin of October!";
const char* const kNoFree = "Get more Pumpkins by finishing any song!";
const int kLastEventDay = 310;
const int kMaxDaysLeft = 99;
const float kOpenTime = 0.15f;
const uint8_t kMaskOpacity = 150;
const int kBlockerZ = 999;
const int kFlyZ = 10;
// Times both the flight and the rebuild after it, so the new body appears as the pumpkin lands.
const float kFlyTime = 0.5f;
const float kFlyScale = 0.2f;
const int kButtonZ = 100;
const int kCornerZ = 100;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWordColour(255, 234, 90);
const engine::Color3B kDaysColour(255, 156, 111);
const engine::Color3B kBubbleColour(255, 169, 129);
const engine::Color3B kCoinColour(81, 189, 56);
const engine::Color4B kOutline(0, 0, 0, 255);

// Offsets from the window centre of the design frame (720 x 1280); the page keeps its
// elements at fixed distances from the top edge.
const float kCloseX = 300, kCloseBelowTop = 70;
const float kTitleBelowTop = 170;
const float kDaysBelowTop = 260;
const float kPanelX = -140, kPanelBelowTop = 840;
const float kButtonX = 190;
const float kCornerBelowTop = 1110;

engine::Label* outlined(engine::Node* parent, const std::string& text, float size, const engine::Color3B& colour,
                        engine::Vec2 at, int outline) {
    engine::Label* label = GameData::getInstance()->onLabelDi(text, size, colour, at, "");
    if (outline > 0) label->enableOutline(kOutline, outline);
    parent->addChild(label);
    return label;
}

}  // namespace

// Day 300 gives 10; day 200 gives 110, capped at 99; day 310 and later give 1, never 0 or less.
int PumpkinLayer::daysLeft(int yearDay) {
    const int days = std::min(kLastEventDay - yearDay, kMaxDaysLeft);
    return days < 2 ? 1 : days;
}

// Ends the timer and a pending rebuild, which both capture this, and also a song start that
// useOrPlay has scheduled on the page.
void PumpkinLayer::onExit() {
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

void PumpkinLayer::initView() {
    m_built = true;
    GameData* data = GameData::getInstance();
    FirebaseAnalyticsService::getInstance()->trackEventThinking("enter_halloweenpage");
    data->setBannerVisible(false, "");
    data->playEffect("Sound/click.mp3", false);
    // With no callback, a tap beside the page is swallowed and does not close it. Added first, the
    // mask lies below the body.
    addChild(eventpage::windowMask(kNodeName, kMaskOpacity, nullptr));
    data->addMoneyBtn(this, "homepage", true);
    schedule([this](float dt) { updateEndTime(dt); }, "updateEndTime");
    addActivityBoxes();
    // Only the opening grows from 0; rebuilds appear at full size. The scale is set after the
    // build because addFreePumpkin measures a window position, which a body already scaled to 0
    // would falsify.
    if (engine::Node* body = getChildByName(kBodyName)) {
        body->setScale(0);
        body->runAction(engine::ScaleTo::create(kOpenTime, 1.0f));
    }
}

void PumpkinLayer::updateEndTime(float dt) { touchElapsed += dt; }

// Order matters: addPanel needs the rows, the counts and m_pair filled, and addFreePumpkin reads
// the m_panelState that addPanel sets. Removing the blocker here gives taps back after the
// pumpkin's flight.
void PumpkinLayer::addActivityBoxes() {
    removeChildByName(kBlockerName);
    removeChildByName(kBodyName);
    GameData* data = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    engine::clock::LocalTime local;
    if (!engine::clock::localTime(engine::clock::nowSeconds(), local)) {
        engine::log::warn(kTag, "the local date cannot be read; days left shown as 1");
        // The last event day makes daysLeft return 1: 310 - 310 = 0, raised to 1.
        local.yday = kLastEventDay;
    }
    m_daysLeft = daysLeft(local.yday);

    // The body is transparent and carries the layout; its picture is drawn by the child at -10.
    // That child can be stretched to the window without distorting the buttons and texts.
    engine::Sprite* body = xal_CreateSprite(kBodyPicture);
    body->setName(kBodyName);
    body->setPosition(win.width / 2, win.height / 2);
    body->setOpacity(0);
    addChild(body);
    const engine::Size b = body->getContentSize();
    const engine::Vec2 centre(b.width / 2, b.height / 2);
    // The body's centre is the window's, so centre + top - d lies d below the window's top edge.
    // In a window 1280 high the title sits 640 - 170 = 470 above the centre.
    const float top = win.height / 2;
    engine::Sprite* frame = xal_CreateSprite("Pumpkin/wsj_hd_bg_2.png");
    frame->setPosition(centre);
    body->addChild(frame);
    engine::Sprite* visible = xal_CreateSprite(kBodyPicture);
    visible->setName("mActivityBoxesMc");
    visible->setPosition(centre);
    body->addChild(visible, -10);
    for (engine::Sprite* wide : {frame, visible}) {
        const float w = wide->getContentSize().width;
        // Widens only: a picture 720 wide in a window of 900 gets scale 1.25, while one as wide as
        // the window or wider stays as it is. The test for 0 keeps the division valid.
        if (w > 0 && w < win.width) wide->setScaleX(win.width / w);
    }

    MySprite* closeBtn = xal_CreateMySprite(kClosePicture, [this](engine::Ref*) { close(); }, kClickEffectScale);
    closeBtn->setName("mCloseBtn");
    closeBtn->setPosition(centre + engine::Vec2(kCloseX, top - kCloseBelowTop));
    body->addChild(closeBtn, 10);
    engine::Sprite* title = xal_CreateSprite("Pumpkin/wsj_hd_t_1.png");
    title->setPosition(centre + engine::Vec2(0, top - kTitleBelowTop));
    body->addChild(title);
    const float titleHalf = title->getContentSize().width / 2;
    for (float side : {-1.0f, 1.0f}) {
        engine::Sprite* decoration = xal_CreateSprite("Pumpkin/wsj_hd_pic_1.png");
        decoration->setPosition(centre + engine::Vec2(side * (titleHalf + 60), top - kTitleBelowTop));
        body->addChild(decoration);
    }
    char days[48];
    std::snprintf(days, sizeof days, "%d days left", m_daysLeft);
    engine::Label* daysLabel = data->onLabelDi(days, 42, kDaysColour, centre + engine::Vec2(0, top - kDaysBelowTop), "");
    daysLabel->setName("mDaysLeft");
    body->addChild(daysLabel);
    addTrack(body);
    addPanel(body);
    addFreePumpkin(body);
}

void PumpkinLayer::addPanel(engine::Node* body) {
    GameData* data = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size b = body->getContentSize();
    // A negative stored count is read as 0, as onRewardCallback does, so the panel and the claim
    // agree on the next row.
    const int claimed = std::max(data->getPumpkinRewardNum(), 0);
    m_panelState = pumpkin::panelState(claimed, reachedCount, rowCount);
    const int shownRow = pumpkin::panelRow(m_panelState, claimed, reachedCount);

    engine::Sprite* panel = xal_CreateSprite(kPanelPicture);
    panel->setName("mRewardPanel");
    panel->setPosition(b.width / 2 + kPanelX, b.height / 2 + win.height / 2 - kPanelBelowTop);
    body->addChild(panel);
    const engine::Size p = panel->getContentSize();
    const engine::Vec2 middle(p.width / 2, p.height / 2);

    const char* word = m_panelState == pumpkin::PanelState::Reward ? "Reward"
                       : m_panelState == pumpkin::PanelState::Next ? "Next"
                                                                   : "End";
    // For End the word takes the hidden button's place: p.width - p.width / 2 + 190 + 140 is the
    // same x as buttonAt.
    const engine::Vec2 wordAt = m_panelState == pumpkin::PanelState::End
                                    ? engine::Vec2(p.width + kButtonX - kPanelX - p.width / 2, p.height / 2)
                                    : engine::Vec2(p.width / 2, p.height + 20);
    outlined(panel, word, 60, kWordColour, wordAt, 6)->setName("mPanelWord");

    // Picture and name of the row shown.
    std::string picture;
    std::string name;
    int coins = 0;
    // A row out of range leaves the picture and name empty and coins at 0.
    if (shownRow >= 0 && shownRow < rowCount) {
        PumpkinModel* row = rows[shownRow];
        const eventreward::Reward reward = eventreward::firstOf(row->getPumpkinMoney(), row->getPumpkinSongId(),
                                                                row->getPumpkinNoteId(), row->getPumpkinHeroId(),
                                                                row->getPumpkinGFId());
        if (reward.code == kRewardCoins) {
            picture = "SignIn/wsjqd_ic_2.png";
            name = "Money";
            coins = reward.id;
        } else {
            picture = eventreward::itemPicture(reward);
            name = eventreward::itemName(reward);
        }
    }
    engine::Sprite* icon = xal_CreateSprite(data->getRealPath(picture));
    icon->setName("mPanelPicture");
    icon->setPosition(middle + engine::Vec2(0, coins ? 30 : 0));
    panel->addChild(icon);
    if (coins) {
        engine::Label* amount = data->onLabelDi("+" + std::to_string(coins), 48, kCoinColour,
                                                middle + engine::Vec2(0, -70), kCoinFont);
        amount->enableOutline(kOutline, 3);
        amount->setName("signInRewardNum");
        panel->addChild(amount);
    }
    outlined(panel, name, 51, kBlack, engine::Vec2(p.width / 2, -30), 0)->setName("mPanelName");

    // Both constants count from the window centre while this point is in the panel, so the panel's
    // own offset comes off: 190 - (-140) = 330 right of its middle.
    const engine::Vec2 buttonAt(p.width / 2 + kButtonX - kPanelX, p.height / 2);
    if (m_panelState == pumpkin::PanelState::Reward) {
        // Pay first, so that the rebuild draws the new counts. The rebuild also removes this
        // button, so it has to stay the last step; the reward pop-up is a child of the page and
        // remains.
        MySprite* claim = xal_CreateMySprite(kClaimPicture, [this](engine::Ref*) {
            GameData::getInstance()->playEffect("Sound/click.mp3", false);
            onRewardCallback();
            addActivityBoxes();
        }, kClickEffectNone);
        claim->setName("mRewardBtn");
        claim->setPosition(buttonAt);
        panel->addChild(claim, kButtonZ);
        const engine::Size c = claim->getContentSize();
        outlined(claim, "get", 40, kWhite, engine::Vec2(c.width / 2, c.height / 2), 4);
        engine::Sprite* tip = xal_CreateSprite("SignIn/signintip.png");
        tip->setName("mBoySpRedTip");
        tip->setPosition(c.width, c.height);
        claim->addChild(tip);
    } else {
        MySprite* progress = xal_CreateMySprite(kProgressPicture, [this](engine::Ref*) { showNotEnough(); },
                                                kClickEffectNone);
        progress->setName("mRewardBtn");
        progress->setPosition(buttonAt);
        panel->addChild(progress, kButtonZ);
        const engine::Size c = progress->getContentSize();
        char text[32];
        std::snprintf(text, sizeof text, "%d / %d", m_pair.progress, m_pair.span);
        engine::Label* label = outlined(progress, text, 40, kWhite, engine::Vec2(c.width / 2, c.height / 2), 4);
        label->setName("mProgressLabel");
        engine::Sprite* small = xal_CreateSprite(kSmallPumpkin);
        small->setScale(0.4f);
        progress->addChild(small);
        // The text and the pumpkin centred together, 20 apart.
        const float textWidth = label->getContentSize().width;
        const float pumpkinWidth = small->getContentSize().width * 0.4f;
        // With a button 300 wide, text 100 and pumpkin 40, left is 150 - 80 = 70. The text's
        // middle falls at 120 and the pumpkin's at 210; it ends at 230, again 70 from the edge.
        const float left = c.width / 2 - (textWidth + 20 + pumpkinWidth) / 2;
        label->setPosition(left + textWidth / 2, c.height / 2);
        small->setPosition(left + textWidth + 20 + pumpkinWidth / 2, c.height / 2);
        progress->setVisible(m_panelState != pumpkin::PanelState::End);
    }
}

void PumpkinLayer::showNotEnough() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Label* tip = GameData::getInstance()->onLabelDi(kNotEnough, 50, engine::Color3B(255, 0, 0),
                                                            engine::Vec2(win.width / 2, win.height / 2 - 25), "");
    tip->setName("mNotEnoughTip");
    addChild(tip, kButtonZ);
    // Two actions run side by side: the jump lasts 1 s and then removes the tip, while the fade
    // waits 0.7 s and takes 0.3 s, so the tip is fully faded just as it goes.
    tip->runAction(engine::Sequence::create(engine::JumpBy::create(1.0f, engine::Vec2(0, 30), 50, 1),
                                            engine::RemoveSelf::create()));
    tip->runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::FadeOut::create(0.3f)));
}

void PumpkinLayer::addFreePumpkin(engine::Node* body) {
    GameData* data = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size b = body->getContentSize();
    engine::Sprite* corner = xal_CreateSprite("Pumpkin/wsj_hd_pic_2.png");
    corner->setName("mFreeCorner");
    corner->setPosition(b.width / 2, b.height / 2 + win.height / 2 - kCornerBelowTop);
    body->addChild(corner);
    const engine::Size c = corner->getContentSize();
    engine::Sprite* bubble = xal_CreateSprite("Pumpkin/wsj_hd_bg_4.png");
    bubble->setName("mBubble");
    bubble->setScale(0.95f);
    bubble->setPosition(c.width / 2 + 160, c.height / 2 + 40);
    corner->addChild(bubble, kCornerZ);
    const bool waiting = data->getGetPumpkinNum() > 0;
    const engine::Size bs = bubble->getContentSize();
    engine::Label* text = data->onLabelDi(waiting ? kFreeInvite : kNoFree, 35, kBubbleColour,
                                          engine::Vec2(bs.width / 2, bs.height / 2), "");
    text->setName("mBubbleText");
    text->setDimensions(350, 0);
    text->setAlignment(engine::TextHAlignment::CENTER);
    bubble->addChild(text);

    if (waiting) {
        MySprite* pumpkin = xal_CreateMySprite(kFreePumpkin, [this](engine::Ref* sender) {
            onFreePumpkin(static_cast<engine::Node*>(sender));
        }, kClickEffectNone);
        pumpkin->setName("mPumpkinNumSp");
        pumpkin->setPosition(c.width / 2 - 120, c.height / 2);
        corner->addChild(pumpkin, kCornerZ);
        // Taken only once the pumpkin hangs on the page through corner and body, as the conversion
        // runs through the parents. onFreePumpkin starts the flight from this point.
        freePumpkinPos = eventpage::worldCentre(pumpkin);
        // The turns add up to 0 (-10 + 10 + 10 - 10), so the wobble does not drift; one round
        // takes 0.4 s.
        pumpkin->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateBy::create(0.1f, -10), engine::RotateBy::create(0.1f, 10), engine::RotateBy::create(0.1f, 10),
            engine::RotateBy::create(0.1f, -10))));
        return;
    }
    MySprite* ok = xal_CreateMySprite("Pumpkin/wsj_hd_bt_1.png", [this](engine::Ref*) { close(); }, kClickEffectNone);
    ok->setName("mOkBtn");
    ok->setOpacity(0);
    ok->setTouchAreaSize(engine::Size(320, 128));
    ok->setPosition(c.width / 2 + 160, c.height / 2 - 90);
    corner->addChild(ok, kCornerZ);
    const engine::Size o = ok->getContentSize();
    engine::Sprite* okText = xal_CreateSprite("Pumpkin/wsj_hd_t_3.png");
    okText->setPosition(o.width / 2, o.height / 2);
    ok->addChild(okText);
    // With a reward to claim, no pointer is drawn. Otherwise it moves 30 right and back in 1 s,
    // ending each round where it began.
    if (m_panelState != pumpkin::PanelState::Reward) {
        engine::Sprite* pointer = xal_CreateSprite("Pumpkin/wsj_hd_pic_4.png");
        pointer->setName("mOkPointer");
        pointer->setPosition(c.width / 2 - 60, c.height / 2 - 90);
        corner->addChild(pointer, kCornerZ);
        pointer->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.5f, engine::Vec2(30, 0)), engine::MoveBy::create(0.5f, engine::Vec2(-30, 0)))));
    }
}

void PumpkinLayer::onFreePumpkin(engine::Node* pumpkin) {
    GameData* data = GameData::getInstance();
    data->playEffect("Sound/click.mp3", false);
    const int waiting = data->getGetPumpkinNum();
    // The count is read at the tap, so a second tap after the collection finds 0 and adds nothing.
    if (waiting <= 0) return;
    // Both writes stand in one transaction: adding without clearing would let the same pumpkins be
    // collected twice, and clearing without adding would lose them. With 30 collected and 5
    // waiting, the new counts are 35 and 0.
    engine::StoreTransaction collect;
    data->setPumpkinNum(saturating::add(data->getPumpkinNum(), waiting));
    data->setGetPumpkinNum(0);
    if (!collect.commit()) return;
    FirebaseAnalyticsService::getInstance()->trackEventThinking("get_freepumkin");
    if (pumpkin) pumpkin->setVisible(false);
    engine::NotificationCenter::getInstance()->postNotification("onPumpkinCallBack");

    engine::Node* dot = nullptr;
    if (m_background) {
        if (engine::Node* bar = m_background->getChildByName("mBarNode")) dot = bar->getChildByName("mBarNodeDian");
    }
    if (dot) flyTarget = eventpage::worldCentre(dot);
    engine::Sprite* fly = xal_CreateSprite(kFreePumpkin);
    // Both ends of the flight are window positions while the sprite is a child of the page, hence
    // the conversions.
    fly->setPosition(convertToNodeSpace(freePumpkinPos));
    addChild(fly, kFlyZ);
    fly->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kFlyTime, convertToNodeSpace(flyTarget)),
                              engine::ScaleTo::create(kFlyTime, kFlyScale)),
        engine::RemoveSelf::create()));
    // Invisible, but at z 999 above the page's other children, it holds taps back until
    // addActivityBoxes removes it. Without it a tap on the claim button could rebuild the body in
    // mid-flight.
    addChild(eventpage::windowMask(kBlockerName, 0, nullptr), kBlockerZ);
    scheduleOnce([this](float) { addActivityBoxes(); }, kFlyTime, kRebuildKey);
}

// Pays the next reached row and saves the advanced count with it. The rows are read again, so the
// decision does not rest on what was drawn. With row numbers 5, 20, 50 and 25 pumpkins, 2 rows are
// reached: 1 claimed pays rows[1], and at 2 claimed nothing is paid. Counting reached rows this
// way relies on the numbers ascending.
void PumpkinLayer::onRewardCallback() {
    GameData* data = GameData::getInstance();
    rows = pumpkin::rows();
    rowCount = static_cast<int>(rows.size());
    const int collected = data->getPumpkinNum();
    reachedCount = 0;
    for (PumpkinModel* row : rows) reachedCount += row->getPumpkinNum() <= collected ? 1 : 0;
    int claimed = data->getPumpkinRewardNum();
    if (claimed < 0) {
        engine::log::warn(kTag, "mPumpkinRewardNum holds " + std::to_string(claimed) + "; read as 0");
        claimed = 0;
    }
    // The stored count decides: a claim pays only the next reached row.
    if (claimed >= reachedCount) {
        engine::log::warn(kTag, "no reached reward is waiting (" + std::to_string(claimed) + " claimed of " +
                                    std::to_string(reachedCount) + " reached); nothing paid");
        return;
    }
    // The claimed count and the reward reach the store together; the page shows them only
    // once they are saved.
    engine::StoreTransaction claim;
    data->setPumpkinRewardNum(claimed + 1);
    // In range: claimed is at least 0 and below reachedCount, which cannot exceed the number of
    // rows.
    PumpkinModel* row = rows[claimed];
    const eventreward::Reward reward = eventreward::firstOf(row->getPumpkinMoney(), row->getPumpkinSongId(),
                                                            row->getPumpkinNoteId(), row->getPumpkinHeroId(),
                                                            row->getPumpkinGFId());
    // Stays false for coins and for an item the catalogue lacks, so "onReloadData" is posted only
    // for a song really unlocked.
    bool granted = false;
    if (reward.code == kRewardCoins) {
        data->setCurMoney(saturating::add(data->getCurMoney(), reward.id));
    } else if (reward.code < 0) {
        // The claimed count still moves on, so such a row does not block those after it.
        engine::log::warn(kTag, "reward row " + std::to_string(claimed) + " pays nothing");
    } else {
        granted = eventreward::grantItem(reward, kTag);
    }
    if (!claim.commit()) return;
    // claimed is the count from before this payment, so the first reward is reported as 0.
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String("get_halloweenreward", "reward_num",
                                                                       std::to_string(claimed).c_str());
    if (reward.code == kRewardCoins) {
        // The balance is refreshed on the parent, if there is one, and on the page itself; coins
        // then return without a pop-up.
        if (getParent()) data->updateMoney(getParent(), false, 0);
        data->updateMoney(this, false, 0);
        return;
    }
    if (granted && reward.code == kRewardSong) engine::NotificationCenter::getInstance()->postNotification("onReloadData");
    showRewardPopUp(reward);
}

void PumpkinLayer::showRewardPopUp(const eventreward::Reward& reward) {
    const bool song = reward.code == kRewardSong;
    eventpopup::Content content;
    content.title = song ? "New Song" : "New Skin";
    content.picture = GameData::getInstance()->getRealPath(eventreward::itemPicture(reward));
    content.name = eventreward::itemName(reward);
    content.buttonName = "mGetBtn";
    content.buttonText = song ? "PLAY" : "USE";
    // The button's callback holds its own copy of reward, as the caller's is gone by the time of
    // the tap. The backdrop's callback only closes: the claim is already saved.
    eventpopup::show(
        this, content,
        [this, reward](engine::Ref*) {
            GameData::getInstance()->playEffect("Sound/close.mp3", false);
            // Done before the removal, which may destroy this callback and its copy of reward. A
            // song start is scheduled on the page, so it outlives the pop-up.
            eventreward::useOrPlay(this, reward);
            removeChildByName(eventpopup::kName);
        },
        [this](engine::Ref*) {
            GameData::getInstance()->playEffect("Sound/close.mp3", false);
            removeChildByName(eventpopup::kName);
        });
}

void PumpkinLayer::close() {
    // A second tap before the removal would otherwise post the notification twice.
    if (m_closing) return;
    m_closing = true;
    GameData::getInstance()->playEffect("Sound/close.mp3", false);
    engine::NotificationCenter::getInstance()->postNotification("addPumpkinNode");
    // Removal as an action comes on a later action step, after the tap's callback has returned, so
    // the tapped button is not destroyed while its callback runs.
    runAction(engine::RemoveSelf::create());
}
