/*
 * Offers a fixed number of coins for watching a video and pays them out. The video button starts a
 * poll and then requests the video; the poll reads the result from GameData until it is rewarded
 * or failed. A reward is stored first, and only then does the coin animation start on the running
 * scene and the dialog go away. A failed video or a failed store ends the poll and leaves the
 * dialog open for another try.
 */
#include "home/MoneyDialog.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "home/DialogMask.h"
#include "home/PopUpFrame.h"
#include "kit/CollectRewardDialog.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"

namespace {
const char* const kDialogName = "mMoneyDialog";
// Names the poll for both schedule and unschedule, so the two must use the same key.
const char* const kPollKey = "updateMoneyCallback";
const char* const kPlacement = "banner_money";
const char* const kTitleFont = "over/fonts/CarterOne-Regular.ttf";
const char* const kRewardFont = "over/fonts/BadComic-Italic.ttf";
const char* const kCoinPicture = "story/gsbz_ic_1.png";
const char* const kFlyIcon = "song/img_tubiao12.png";
const char* const kClickSound = "Sound/click.mp3";
const float kCoinLabelGap = 40;
// The two values of getVideoCallbackNum that end the poll; on any other value it simply keeps
// running.
const int kVideoRewarded = 3;
const int kVideoFailed = 4;
}  // namespace

// Tied to the object's lifetime, so the banner shown by initView is hidden however the dialog is
// removed.
MoneyDialog::~MoneyDialog() { GameData::getInstance()->setBannerVisible(false, ""); }

void MoneyDialog::initView(std::string from) {
    GameData* gd = GameData::getInstance();
    m_from = from;
    m_closed = false;
    gd->setBannerVisible(true, kPlacement);

    engine::Node* mask = addDialogMask(this, "mMoneyLayer");
    engine::Sprite* panel = home::addPopUpPanel(mask, "setting/gst2_bg_1.png", "mRemoveAdsLayerNode");
    const engine::Size size = panel->getContentSize();
    const float cx = size.width / 2;
    const float cy = size.height / 2;
    home::addCloseButton(panel, engine::Vec2(size.width - 70, size.height - 30), [this](engine::Ref*) { onExitBtn(); });

    engine::Sprite* plate = xal_CreateSprite("setting/sz_pic_1.png");
    plate->setPosition(cx, cy + 150);
    panel->addChild(plate);
    home::addTwinTitle(panel, gd->onLabelStr("need_money", 54, engine::Color3B(0, 0, 0), engine::Vec2(cx, cy + 175), kTitleFont),
                       gd->onLabelStr("need_money", 54, engine::Color3B(255, 255, 255), engine::Vec2(cx, cy + 180), kTitleFont));

    for (float side : {-260.0f, 260.0f}) {
        engine::Sprite* ornament = xal_CreateSprite("mod/gst2_pic_1.png");
        ornament->setPosition(cx + side, cy);
        panel->addChild(ornament);
    }

    char amount[16];
    std::snprintf(amount, sizeof amount, "+%d", kRewardCoins);
    engine::Sprite* coin = xal_CreateSprite(kCoinPicture);
    coin->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    panel->addChild(coin);
    // Created at x 0 because the final place depends on its width, which is measured below once
    // outline and kerning are set.
    engine::Label* reward = gd->onLabelDi(amount, 78, engine::Color3B(114, 255, 180), engine::Vec2(0, cy), kRewardFont);
    reward->setName("mTitle1");
    reward->enableOutline(engine::Color4B(7, 7, 42, 255), 4);
    reward->setAdditionalKerning(4);
    reward->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    panel->addChild(reward);
    // Centres coin and text as one group. With a panel 600 wide, a coin of 100 and a text of 200,
    // d is -100: the coin's right edge lands at 230 and the text's left edge at 270. The group
    // spans 130 to 470, centred on 300 with the gap of 40 between.
    const float d = coin->getContentSize().width * coin->getScaleX() - reward->getContentSize().width * reward->getScaleX();
    coin->setPosition((d + size.width - kCoinLabelGap) / 2, cy + 15);
    reward->setPosition((d + size.width + kCoinLabelGap) / 2, cy);
    for (engine::Vec2 offset : {engine::Vec2(-80, -25), engine::Vec2(-30, -30)}) {
        engine::Sprite* pile = xal_CreateSprite(kCoinPicture);
        pile->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        // Offsets count from the main coin, so this has to follow its final placement.
        pile->setPosition(coin->getPosition() + offset);
        panel->addChild(pile);
    }

    MySprite* video = xal_CreateMySprite("RemoveAds/qgg_bt_1.png", [this](engine::Ref*) { onVideoBtn(); }, kClickEffectScale);
    video->setName("mBuyMoneyBtn");
    video->setPosition(cx, cy - 180);
    panel->addChild(video, home::kPopUpButtonZOrder);
    engine::Sprite* icon = xal_CreateSprite("setting/jbtc_ic_1.png");
    icon->setName("sp");
    icon->setPosition(video->getContentSize().width / 2, video->getContentSize().height / 2);
    video->addChild(icon);
}

void MoneyDialog::onExitBtn() {
    if (m_closed) return;
    // Set before the removal, which may destroy this object; no member may be touched after
    // removeFromParent.
    m_closed = true;
    removeFromParent();
}

void MoneyDialog::onExit() {
    // The poll's lambda holds a plain this pointer, so it must not stay scheduled once the dialog
    // leaves the scene.
    unscheduleAllCallbacks();
    engine::Layer::onExit();
}

void MoneyDialog::onVideoBtn() {
    GameData* gd = GameData::getInstance();
    // m_paid is tested first, so a dialog that has already paid never calls addVideoMc. Its
    // counterpart removeVideoMc is called when the poll ends in a payment, a failed store or a
    // failed video.
    if (m_paid || !gd->addVideoMc()) return;
    gd->playEffect(kClickSound, false);
    schedule([this](float dt) { updateMoneyCallback(dt); }, kVideoPollSeconds, kPollKey);
    // The values follow the order of the names: a dialog opened with "shop" sends "gainmoney" as
    // type and "shop" as placement.
    gd->showVideo("ad_reward_click", "type;placement", "gainmoney;" + m_from);
}

void MoneyDialog::updateMoneyCallback(float) {
    GameData* gd = GameData::getInstance();
    const int result = gd->getVideoCallbackNum();
    if (result == kVideoRewarded) {
        // Stopped before paying, so the same result cannot be read again by the next poll.
        unschedule(kPollKey);
        if (m_paid) return;
        {
            // Paid in the same step that reads the result; unsaved, nothing is paid, nothing
            // flies and the dialog stays for another video, as after a failed one.
            engine::StoreTransaction reward;
            // The saturating sum stops at the limit instead of overflowing when the balance is
            // already close to it.
            gd->setCurMoney(saturating::add(gd->getCurMoney(), kRewardCoins));
            if (!reward.commit()) {
                gd->removeVideoMc();
                return;
            }
        }
        // The dialog goes and no later result of this request reaches it.
        m_paid = true;
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The coins are already stored here; without a running scene only the animation and the
        // removal by name are skipped.
        if (scene) {
            CollectRewardDialog* fly = CollectRewardDialog::create();
            if (fly) {
                // Attached to the scene rather than to this dialog, so the animation outlives the
                // dialog's removal.
                scene->addChild(fly, 9999);
                fly->setHasBgMarsk(true);
                const engine::Size win = engine::Director::getInstance()->getWinSize();
                fly->setInitPos(engine::Vec2(win.width / 2, win.height / 2));
                fly->setEndPos(gd->getMoneyBtnPos(scene));
                // Captures nothing, because the dialog may be gone when the flight ends; state and
                // scene are fetched afresh.
                fly->setFinishCallback([](engine::Node*) {
                    GameData* state = GameData::getInstance();
                    state->updateMoney(engine::Director::getInstance()->getRunningScene(), false, 0);
                });
                fly->initView(kFlyIcon);
            }
        }
        // Holds a reference while the dialog is being removed, so this object survives until the
        // matching release, after which no member is used.
        retain();
        if (scene) {
            if (engine::Node* dialog = scene->getChildByName(kDialogName)) {
                // Hidden at once, so it is out of sight even before the removal action has run.
                dialog->setVisible(false);
                dialog->runAction(engine::RemoveSelf::create());
            }
        }
        gd->removeVideoMc();
        release();
        return;
    }
    // Nothing is paid and m_paid stays false, so the video button works again.
    if (result == kVideoFailed) {
        gd->removeVideoMc();
        unschedule(kPollKey);
    }
}
