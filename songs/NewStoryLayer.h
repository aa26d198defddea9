#pragma once
// The weekly story page of the home scene's mod tab: a vertical scroll of week cards, each with
// one button per level (its song's name, coloured by completion, a glow on the level played
// last), a progress picture and one gift per level. Gift g of a week is claimed once g of its
// levels are completed and pays its diamonds at once. The rules pop-up opens by itself until
// the player has closed it once.
#include <vector>

#include "engine/Layer.h"

class NewStoryModel;

class NewStoryLayer : public engine::Layer {
public:
    static constexpr float kCardGap = 35;
    static constexpr float kAimGap = 50;
    static constexpr float kFirstCardY = 150;
    static constexpr float kScrollBottom = 150;
    static constexpr float kScrollTopInset = 160;
    static constexpr int kShownLevels = 3;
    static constexpr float kSpecialScrollSeconds = 2;

    // Made inline by its host: construct, init, autorelease. Observes "refreshAfterGetGiftReward",
    // "doSpScroll" and "doDiamondAction".
    NewStoryLayer();
    ~NewStoryLayer() override;

    void initView();
    // Scrolls to the week of the last played level.
    void scrollToAim();
    void refreshBtnStatus();
    void refreshProgressBarStatus();
    void refreshGiftStatus();
    // Claims gift (1..3) of week when enough of its levels are completed and it is unclaimed:
    // stores the claim and credits the diamonds in the same step.
    void getGiftReward(std::vector<NewStoryModel*> rows, int week, int gift);
    void specialScroll(engine::Ref* sender);

    float getItemHeight() const { return itemHeight; }
    float getTopOffset() const { return topOffset; }

    // The progress picture of a week of `rows` rows with `completed` of them completed.
    static const char* progressPicture(int rows, int completed);

private:
    void addWeekCard(engine::Node* container, int k);
    void fitCard(engine::Node* card, int rows);
    void onLevelBtn(int week, int level);
    void onRuleBtn();
    void openRuleDialog();
    // The fly-in of diamonds already credited, when their reward pop-up closes.
    void flyCreditedDiamonds(engine::Ref* sender);
    engine::Node* findCard(int week) const;
    static int completedLevels(int week, int rows);

    float itemHeight = 0;
    float topOffset = 0;
    // The week cards in week order; children of the scroll view's container, which lives as
    // long as the page.
    std::vector<engine::Node*> m_cards;
    int m_creditedDiamonds = 0;
};
