/*
 * Shows the daily gift calendar and pays its seven fixed rewards. initView reads the stored
 * progress, builds the cells through the shared kit and ties each claim button to onClaim. onClaim
 * checks the stored state again, saves progress and reward in one transaction, and only then
 * changes the screen. Coins refresh the money display, while a skin opens a pop-up whose button
 * leads to onUse. The close button, the backdrop and the pop-up all end in onExitBtn, which acts
 * once.
 */
#include "events/SignInDialog.h"

#include <string>

#include "bridge/FirebaseAnalyticsService.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "events/EventReward.h"
#include "events/EventRewardPopUp.h"
#include "events/SignInCalendarKit.h"
#include "kit/MySprite.h"
#include "kit/XalUtils.h"
#include "shop/RewardCode.h"
#include "shop/ShopItem.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"

namespace {

const char* const kTag = "dailygift";
const char* const kPanelPicture = "SignIn/wsjqd_bg_1.png";
const char* const kTitlePicture = "SignIn/wsjqd_pic_1.png";
const char* const kClosePicture = "Pumpkin/gst2_bt_1.png";
const char* const kTitleFont = "over/fonts/CarterOne-Regular.ttf";
const char* const kTitleText = "DAILY GIFT";
const char* const kCell = "SignIn/wsjqd_bg_2_1.png";
const char* const kLastCell = "SignIn/wsjqd_bg_3_1.png";
const char* const kHighlight = "SignIn/wsjqd_bg_2_2.png";
const char* const kLastHighlight = "SignIn/wsjqd_bg_3_2.png";
const int kNoteSkin = 14;
const int kHeroSkin = 21;
const float kTitleBelowTop = 300;
const float kTitleSize = 60;
const float kTitleRise = 6;
const float kOpenTime = 0.1f;
const float kOvershoot = 1.1f;
const int kCloseZ = 10;
const engine::Color3B kOrange(255, 140, 0);
const engine::Color3B kYellow(255, 234, 90);

}  // namespace

// Each row gives the cell picture, icon, icon scale, coins, reward code and skin id. The coin
// count decides how a row pays: 1 or more adds coins, 0 grants the item named by code and skin id.
// A skin row must therefore keep 0 coins. The table needs one row for each of the signincal::kDays
// cells, as it is indexed by cell number.
const SignInDialog::Day SignInDialog::kDays[7] = {
    {kCell, "SignIn/wsjqd_ic_1.png", 1.0f, 20, kRewardCoins, 0},
    {kCell, "SignIn/wsjqd_ic_1.png", 1.0f, 40, kRewardCoins, 0},
    {kCell, "SignIn/wsjqd_ic_4.png", 1.0f, 0, kRewardNoteSkin, kNoteSkin},
    {kCell, "SignIn/wsjqd_ic_2.png", 1.0f, 100, kRewardCoins, 0},
    {kCell, "SignIn/wsjqd_ic_2.png", 1.0f, 100, kRewardCoins, 0},
    {kCell, "SignIn/wsjqd_ic_2.png", 1.0f, 50, kRewardCoins, 0},
    {kLastCell, "SignIn/wsjqd_ic_5.png", 1.5f, 0, kRewardHeroSkin, kHeroSkin},
};

void SignInDialog::initView() {
    GameData* data = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    FirebaseAnalyticsService::getInstance()->trackEventThinking("enter_daily");
    signincal::addBackdrop(this, [this](engine::Ref* sender) { onExitBtn(sender); });

    // A button, so that taps on the panel do not reach the backdrop.
    MySprite* panel = xal_CreateMySprite(kPanelPicture, [](engine::Ref*) {}, kClickEffectNone);
    panel->setName(signincal::kPanelName);
    panel->setPosition(win.width / 2, win.height / 2);
    // The panel starts at scale 0 and opens in 0.2 s: 0.1 s up to 1.1, then 0.1 s back to 1.
    panel->setScale(0);
    addChild(panel);
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(kOpenTime, kOvershoot),
                                              engine::ScaleTo::create(kOpenTime, 1.0f)));
    data->setBannerVisible(true, "banner_signin");

    const engine::Size p = panel->getContentSize();
    engine::Sprite* title = xal_CreateSprite(kTitlePicture);
    title->setPosition(p.width / 2, p.height - kTitleBelowTop);
    panel->addChild(title);
    const engine::Size t = title->getContentSize();
    title->addChild(data->onLabelStr(kTitleText, kTitleFont, kTitleSize, kOrange, engine::Vec2(t.width / 2, t.height / 2)));
    title->addChild(data->onLabelStr(kTitleText, kTitleFont, kTitleSize, kYellow,
                                     engine::Vec2(t.width / 2, t.height / 2 + kTitleRise)));

    MySprite* close =
        xal_CreateMySprite(kClosePicture, [this](engine::Ref* sender) { onExitBtn(sender); }, kClickEffectNone);
    close->setName("mCloseBtn");
    close->setPosition(p.width, p.height);
    panel->addChild(close, kCloseZ);

    // Count and flag are read once before the loop, so all seven cells are styled from the same
    // state.
    const int claimed = signincal::clampStoredDay(data->getCurSignInDay(), "mCurSignInDay");
    const bool waiting = data->getSignInState();
    for (int i = 0; i < signincal::kDays; ++i) {
        // Inside this class plain kDays is the reward table, while signincal::kDays is the number
        // of days.
        const Day& day = kDays[i];
        signincal::CellContent content;
        content.picture = day.picture;
        content.highlight = i == signincal::kLastDay ? kLastHighlight : kHighlight;
        content.icon = day.icon;
        content.iconScale = day.iconScale;
        content.amount = day.coins;
        // Skin days carry 0 coins, so their "+0" label is built but stays hidden.
        content.showAmount = day.coins >= 1;
        content.claimFont = kTitleFont;
        // The index is captured by value because the callback runs long after the loop has ended.
        engine::Sprite* cell = signincal::buildCell(panel, i, content, [this, i](engine::Ref*) { onClaim(i); });
        signincal::applyLook(cell, signincal::lookOf(i, claimed, waiting), false);
    }
}

// Order matters here: check, store, commit, then show. The progress is read afresh, so a second
// tap on a paid cell ends at the check, even if its button were still on screen.
void SignInDialog::onClaim(int cell) {
    GameData* data = GameData::getInstance();
    const int claimed = signincal::clampStoredDay(data->getCurSignInDay(), "mCurSignInDay");
    // The stored state, not the button, decides what may be claimed.
    if (!signincal::canClaim(cell, claimed, data->getSignInState(), signincal::kDays)) {
        engine::log::warn(kTag, "day " + std::to_string(cell + 1) + " cannot be claimed now; nothing paid");
        return;
    }
    const Day& day = kDays[cell];
    // Recorded in the same transaction that pays; the cell, the pop-up and the analytics
    // change only once both are saved.
    engine::StoreTransaction claim;
    // canClaim has just made sure that cell equals the claimed count, so this raises the count by
    // exactly one: claiming cell 2 stores 3. Clearing the flag next is what closes the calendar to
    // further claims.
    data->setCurSignInDay(cell + 1);
    data->setSignInState(false);
    const bool coins = day.coins >= 1;
    bool granted = false;
    if (coins) {
        data->setCurMoney(saturating::add(data->getCurMoney(), day.coins));
    } else {
        // The result is kept for the pop-up, which shows the item's picture and name only when the
        // grant succeeded.
        granted = eventreward::grantItem({day.rewardCode, day.skinId}, kTag);
    }
    if (!claim.commit()) return;
    FirebaseAnalyticsService::getInstance()->trackEventThinking_String("claim_dailyreward", "daily_num",
                                                                       std::to_string(cell + 1).c_str());
    data->playEffect(signincal::kClaimSound, false);
    engine::Node* panel = getChildByName(signincal::kPanelName);
    // A missing panel or cell only skips the visual steps; the reward is already saved by now.
    engine::Node* cellNode = panel ? panel->getChildByName(signincal::cellName(cell)) : nullptr;
    if (cellNode) {
        // The button goes before the money display or pop-up comes up; stampClaimed at the end
        // gives the rest of the claimed look.
        if (engine::Node* button = cellNode->getChildByName(signincal::kClaimButtonName)) button->setVisible(false);
    }
    if (coins) {
        if (getParent()) data->updateMoney(getParent(), false, 0);
        data->updateMoney(this, false, 0);
    } else {
        showSkinReward(day, granted);
    }
    if (cellNode) signincal::stampClaimed(cellNode);
}

// Without a grant the picture and name keep their defaults, and the pop-up still opens with its
// USE button. That button is harmless for an item the player lacks, because onUse checks ownership
// itself.
void SignInDialog::showSkinReward(const Day& day, bool granted) {
    eventpopup::Content content;
    if (granted) {
        const ShopItem item = ShopItem::byId(day.rewardCode, day.skinId);
        content.picture = item.icon();
        content.name = item.name();
    }
    content.buttonName = "mUseBtn";
    content.buttonText = "USE";
    // The callback keeps a reference to day, not a copy. This works because onClaim passes a row
    // of the static table, which outlives the pop-up; a local Day passed here would dangle.
    eventpopup::show(
        this, content, [this, &day](engine::Ref*) { onUse(day); }, [this](engine::Ref* sender) { onExitBtn(sender); });
}

void SignInDialog::onUse(const Day& day) {
    GameData* data = GameData::getInstance();
    // Only a skin the player owns is put on.
    const ShopItem item = ShopItem::byId(day.rewardCode, day.skinId);
    // Hero skins and note skins are kept in separate settings, and only a hero change posts
    // "initAction". Any code other than kRewardHeroSkin is treated as a note skin, so a new kind
    // of reward in the table needs its own branch.
    if (item.valid() && item.isOwned()) {
        if (day.rewardCode == kRewardHeroSkin) {
            data->setCurUseHero(day.skinId);
            engine::NotificationCenter::getInstance()->postNotification("initAction");
        } else {
            data->setCurUseNote(day.skinId);
        }
    }
    // Closes the whole calendar, whether or not a skin was put on.
    onExitBtn(nullptr);
}

// The flag is set before the finish callback runs, so a callback that closes the dialog again
// returns at once instead of running everything twice.
void SignInDialog::onExitBtn(engine::Ref*) {
    if (m_isClosing) return;
    GameData::getInstance()->playEffect(signincal::kCloseSound, false);
    m_isClosing = true;
    // Moved into a local, the callback can run only once, and setting a new one while it runs does
    // not destroy the function being executed.
    std::function<void()> finish = std::move(m_finishCallback);
    m_finishCallback = nullptr;
    if (finish) finish();
    // Removal may drop the last reference to the dialog; the extra one keeps it alive until
    // removeFromParent has returned. Nothing may touch members after release.
    retain();
    removeFromParent();
    release();
}
