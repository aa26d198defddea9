#pragma once
// The result of a finished boss challenge, shown in the cool-down over the chooser until the
// reward is taken: the podium, the player's score, grade and place, and the diamonds of the
// place. OK or close takes the reward once and removes the page.
#include <string>

#include "challenges/BossChallenge.h"
#include "engine/Node.h"

class BossGetRewardDialog : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BossGetRewardDialog)

    static constexpr int kPodiumPlaces = 3;

    // Boss 1 or 2; 0 builds nothing.
    void initView(int bossType);
    void sortRankList();
    void doSort();

    const BossChallenge::RankList& getRankList() const { return mRankList; }
    // 1 for the top; 0 before initView.
    int getPlace() const { return mPlace; }
    int getRewardDiamonds() const { return mDiamonds; }

    void onExit() override;

protected:
    BossGetRewardDialog() = default;
    ~BossGetRewardDialog() override = default;

private:
    void buildPodium(engine::Node* panel);
    void buildPlayerCard(engine::Node* mask);
    void onClaim();

    BossChallenge::RankList mRankList;
    int mBotCount = 0;
    int mPlace = 0;
    int mDiamonds = 0;
    bool mClaimed = false;
};
