#pragma once
// The weekly leaderboard reward: "Good Job", last week's place, the coins, and a button that
// pays them. The reward stays stored until that button has credited it, so closing the
// application before the tap keeps it for the next visit. Made with new, init and
// autorelease; it builds itself when it enters the running scene.
#include "stats/RankPopup.h"

class RankRewardDialog : public RankPopup {
public:
    static const char* const kMessageFormat;

    RankRewardDialog() = default;

    // Reads last week's place and the reward from the statistics store.
    void initView() override;
    // The amount shown, read by initView.
    int getShownAmount() const { return mAmount; }

private:
    void onGetMoneyBtn(engine::Ref* sender);

    int mAmount = 0;
};
