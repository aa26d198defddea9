#pragma once
// The boss challenge page and host of every boss view: by its mode the chooser, the cool-down
// view with the result page, or the ranking of the chosen boss with its countdown, the rows
// of the player and the bots, the plays left and the play button. It grows the bots every
// frame and animates the player's row when a play raised the ranking score.
#include "challenges/BossChallenge.h"
#include "engine/Node.h"

class BossDialog : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BossDialog)

    // Mode 1: choose (no boss) or ranking; 2: the cool-down view; 3: the ranking right after
    // a start.
    static constexpr int kChooseMode = 1;
    static constexpr int kCoolDownMode = 2;
    static constexpr int kStartedMode = 3;
    static constexpr float kRankUpDuration = 0.4f;
    static constexpr float kVideoPollInterval = 0.5f;

    void initView(int mode);
    void onUpdateBossTime(float dt);
    void refreshBossTime();
    void sortRankList();
    void doSort();
    void refreshTwenty();
    // After a boss play: moves the player up when the latest play beats the ranking score.
    virtual void doRankUpAnim();
    void updateVideoCallback(float dt);

    // The back button: posts "close_boss_challenge", on which the home scene removes the page.
    void onExitBtn();

    const BossChallenge::RankList& getRankList() const { return mBossRankList; }
    bool isAnimating() const { return mIsAnimating; }
    float getRowPitch() const { return mRowPitch; }
    int getMaxScore() const { return mMaxScore; }

    void onExit() override;

protected:
    // Observes kOwedPlayGivenBackNotification: a chance given back shows at once.
    BossDialog();
    ~BossDialog() override;

private:
    void buildRankingPage(engine::Node* mask, int boss);
    void buildRows(engine::Node* mask);
    // The place mark "mPos" of a place on row.
    void addPlaceMark(engine::Node* row, int place);
    // Shows entry on row: highlight, name, score, avatar and banner.
    void showEntry(engine::Node* row, const BossChallenge::RankEntry& entry);
    void onPlayBtn();
    // The plays text and the play button's marks for the chances left.
    void refreshChanceTexts();

    bool mIsAnimating = false;
    BossChallenge::RankList mBossRankList;
    float mRowPitch = 0;
    int mMaxScore = 0;
    int mBotCount = 0;
    bool mBadRowLogged = false;
    bool mOddTimeLogged = false;
};
