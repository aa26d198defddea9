#include "stats/RankRewardDialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "state/GameData.h"
#include "state/SaturatingMath.h"
#include "stats/InformationManager.h"

const char* const RankRewardDialog::kMessageFormat = "You got No.%d in the last leaderboard.";

namespace {

const char* const kTitleKey = "Good Job";
const char* const kCoinPicture = "story/gsbz_ic_1.png";
const char* const kAmountFont = "over/fonts/BadComic-Italic.ttf";
const float kAmountSize = 78.0f;
const engine::Color3B kAmountColour(114, 255, 180);
const engine::Color4B kAmountOutline(7, 7, 42, 255);
const int kAmountOutlineWidth = 4;
const float kAmountKerning = 4.0f;
// Heights below the panel's centre, and the gap between the coin and the amount.
const float kCoinDrop = 90.0f;
const float kAmountDrop = 105.0f;
const float kAmountGap = 40.0f;
// The two extra coins beside the first one.
const engine::Vec2 kExtraCoins[] = {engine::Vec2(-80, -25), engine::Vec2(-30, -30)};

}  // namespace

void RankRewardDialog::initView() {
    InformationManager* info = InformationManager::getInstance();
    mAmount = info->getWeekRankingReward();
    char message[96];
    std::snprintf(message, sizeof(message), kMessageFormat, info->getLastWeekRanking());
    engine::Sprite* panel = buildFrame(kTitleKey, 0.0f, message);
    addSideDecorations(panel);

    const engine::Size size = panel->getContentSize();
    engine::Sprite* coin = rankPicture(kCoinPicture);
    coin->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    panel->addChild(coin);
    engine::Label* amount = GameData::getInstance()->onLabelDi(std::to_string(mAmount), kAmountSize, kAmountColour,
                                                              engine::Vec2::ZERO, kAmountFont);
    amount->setName("mTitle1");
    amount->enableOutline(kAmountOutline, kAmountOutlineWidth);
    amount->setAdditionalKerning(kAmountKerning);
    amount->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    panel->addChild(amount);
    // The coin and the amount form one group centred on the panel.
    const float coinWidth = coin->getContentSize().width * coin->getScaleX();
    const float amountWidth = amount->getContentSize().width * amount->getScaleX();
    coin->setPosition(engine::Vec2((size.width + coinWidth - amountWidth - kAmountGap) / 2, size.height / 2 - kCoinDrop));
    amount->setPosition(
        engine::Vec2((size.width + coinWidth - amountWidth + kAmountGap) / 2, size.height / 2 - kAmountDrop));
    for (const engine::Vec2& offset : kExtraCoins) {
        engine::Sprite* extra = rankPicture(kCoinPicture);
        extra->setAnchorPoint(coin->getAnchorPoint());
        extra->setPosition(coin->getPosition() + offset);
        panel->addChild(extra);
    }

    addOkButton(panel, "mGetMoneyBtn", [this](engine::Ref* sender) { onGetMoneyBtn(sender); });
}

void RankRewardDialog::onGetMoneyBtn(engine::Ref* sender) {
    if (mIsClosing) return;
    GameData* data = GameData::getInstance();
    playRankClick();
    // Pays what is shown, and only what is still stored: a reward cleared elsewhere in the
    // meantime is not paid again. Coins and the stored reward change in one transaction.
    InformationManager* info = InformationManager::getInstance();
    const int stored = info->getWeekRankingReward();
    const int paid = std::min(mAmount, stored);
    if (paid > 0) {
        engine::StoreTransaction claim;
        data->setCurMoney(saturating::add(data->getCurMoney(), paid));
        info->setWeekRankingReward(stored - paid);
        if (stored == paid) info->setLastWeekRanking(0);
        // Nothing was paid: the dialog stays, and its button pays once the store saves.
        if (!claim.commit()) return;
    }
    if (getParent()) data->updateMoney(getParent(), false, 0);
    data->updateMoney(this, false, 0);
    onExitBtn(sender);
}
