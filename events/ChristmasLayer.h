#pragma once
// The Christmas event: the promotion pop-up, and the event page with the days left, four
// daily tasks that pay stockings, the stockings balance and the reward track whose steps are
// claimed one by one as the stockings grow. Stockings are never spent. Every claim checks the
// stored flags and counters first and records its flag before it pays.
#include "engine/Layer.h"
#include "engine/Types.h"
#include "events/EventReward.h"

class TaskModel;

class ChristmasLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 9999;
    static constexpr int kTaskSlots = 4;
    static constexpr float kTickInterval = 1.0f;
    static constexpr float kVideoPoll = 0.5f;

    ENGINE_CREATE_FUNC(ChristmasLayer)

    // The promotion pop-up; with fromPage false, closing it removes the whole layer.
    void onChristmasDialog(bool fromPage);
    void onRemoveChristmasDialog();
    void initView();
    void addActivityBoxes();
    // The countdown tick of the task header.
    void addDailyTasks();
    void addAllTaskNode();
    engine::Node* addTaskNode(TaskModel* task);
    void onChristmasReward();
    void updateChristmasStockingsLabel();
    // Stockings fly from a world point to the balance; the track is rebuilt when they land.
    void onRewardAc(engine::Vec2 from);
    // The claim of a task of today's list; it pays only a complete, unclaimed task.
    void onTaskClaim(TaskModel* task, engine::Node* button);

    // The reward track.
    void addRewardBar();
    // Claims step `step` when it is the first claimable one; then rebuilds the track.
    void onRewardCallback(int step);
    void onClickRewardBtn();
    void onExit() override;

    bool getIsPageBuilt() const { return m_pageBuilt; }
    bool getIsPromotion() const { return m_promotion; }
    int getSecondsToMidnight() const { return secondsToMidnight; }
    float getFillPercent() const { return m_fill; }
    static int taskProgress(const TaskModel* task);

protected:
    ChristmasLayer() = default;
    ~ChristmasLayer() override = default;

private:
    void showRewardPopUp(const eventreward::Reward& reward);
    void pollVideo();

    int secondsToMidnight = 1;
    float contentOffsetY = 0;
    bool m_pageBuilt = false;
    bool m_promotion = false;
    bool m_closing = false;
    float m_fill = 0;
};
