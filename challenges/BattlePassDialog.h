#pragma once
// The battle pass page: the mics bar toward the next level, the season count-down, and a list
// of one row per pass level with its free and premium rewards, a bonus row of 50 diamonds for
// every level beyond the table, and a button that buys the next level with diamonds.
//
// Mics become levels: level L costs the score of the table row whose index is L (15 without a
// row). Every claim reads the stored level and claimed flag before it pays, and sets the flag
// in the same step as it credits, so a reward is never paid twice and never before its level,
// whatever state the buttons are in.
#include <functional>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

class BattlePassDialog : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(BattlePassDialog)

    static constexpr const char* kNodeName = "mBattlePassLayer";
    static constexpr int kZOrder = 251;
    static constexpr int kBonusDiamonds = 50;
    // A level without a table row (or with a price that is not a positive number) costs this.
    static constexpr int kDefaultLevelPrice = 20;
    // The end of the season, in epoch seconds.
    static constexpr int kSeasonEnd = 1689091200;
    static constexpr const char* kFreeTrack = "free";
    static constexpr const char* kPremiumTrack = "pre";

    // Removes an older page of the running scene and opens a new one there, as the pass
    // buttons do. Null without a running scene.
    static BattlePassDialog* show();

    void initView();
    // The close button: the page's music gives way to the menu music, and "close_battle_pass"
    // asks the page's host to remove it.
    void onExitBtn();

    // One level-up step: when the mics reach the need of the level, the level rises by one.
    void refreshLevel();
    void refreshBar();
    void refreshItemLock();
    void refreshScroll(engine::Ref* object);
    void refreshCountDown(float dt);
    // Draws one reward (a reward code and its amount or item id) inside a reward button.
    void onInitRewardUI(int type, int num, engine::Node* button, const std::string& icon);

    // The reward buttons; level is the row's level number, row its table index.
    void onClaimFreeReward(int level, int row);
    void onClaimPremiumReward(int level, int row);
    void onClaimBonusReward();
    void onBuyLevel();
    // Credits one reward entry: coins, diamonds, or the ownership of an item with its pop-up.
    void onGrantReward(int code, int amountOrId);
    // The two halves of it: what the store and the game keep (false for an unknown code), and
    // what the page shows once that was saved.
    bool grantReward(int code, int amountOrId);
    void showGrantedReward(int code, int amountOrId);

    // Diamonds the next level costs from level.
    int levelPrice(int level);
    // Whether the reward of the track at level can be claimed now.
    static bool canClaim(int level, const char* track);
    static bool canClaimBonus();

    void onExit() override;

protected:
    BattlePassDialog();
    ~BattlePassDialog() override;

private:
    void claimTrack(int level, int row, const char* track);
    void refreshCurrencies();
    void onRuleBtn();
    void buildTop(engine::Node* panel);
    void buildMid(engine::Node* panel);
    void buildList(engine::Node* panel);
    engine::Node* addRewardButton(engine::Node* row, const std::string& name, const char* prefix, float x,
                                  int type, int num, const std::string& icon, const std::function<void()>& onTap);
    void refreshRewardButton(engine::Node* button, const char* prefix, bool locked, bool claimed);

    float mItemHeight = 0;
    float mListHeight = 0;
    float mHeaderHeight = 0;
    bool mBadPriceLogged = false;
};
