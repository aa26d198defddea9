#pragma once
// The pumpkin event page: the days left, a scrolling track of the reward rows that fills with
// the collected pumpkins, a panel that presents the next reward and claims it, and the free
// pumpkin of the day. Rows are claimed strictly in table order; the stored claimed count, not
// the panel's button, decides what a claim pays.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "events/EventReward.h"
#include "events/PumpkinProgress.h"

class PumpkinModel;

namespace engine {
class Event;
class Touch;
}  // namespace engine

class PumpkinLayer : public engine::Node {
public:
    static constexpr int kZOrder = 9999;
    static constexpr const char* kNodeName = "mPumpkinLayer";
    // Snap and flick constants of the track.
    static constexpr float kFlickTime = 0.16f;
    static constexpr float kFlickUnit = 75;
    static constexpr float kFlingUnit = 30;
    static constexpr float kScrollStep = 250;
    static constexpr int kMaxSteps = 4;
    static constexpr float kStepTime = 0.2f;
    static constexpr float kSnapSpeed = 720;
    static constexpr float kMaxSnapTime = 0.25f;

    ENGINE_CREATE_FUNC(PumpkinLayer)

    void initView();
    void addActivityBoxes();
    void updateEndTime(float dt);
    // Claims the next row while one is reached and unclaimed; otherwise nothing.
    void onRewardCallback();
    void onEndPos(engine::Node* background, bool instant);
    void onExit() override;

    bool getIsBuilt() const { return m_built; }
    int getRowCount() const { return rowCount; }
    int getReachedCount() const { return reachedCount; }
    pumpkin::Pair getProgressPair() const { return m_pair; }
    pumpkin::PanelState getPanelState() const { return m_panelState; }
    int getDaysLeft() const { return m_daysLeft; }
    float getViewWidth() const { return viewWidth; }
    float getTrackEndX() const { return trackEndX; }

    static int daysLeft(int yearDay);

protected:
    PumpkinLayer() = default;
    ~PumpkinLayer() override = default;

private:
    // The track inside the body; fills rows, rowCount and reachedCount and the progress pair.
    void addTrack(engine::Node* body);
    void addPanel(engine::Node* body);
    void addFreePumpkin(engine::Node* body);
    void onFreePumpkin(engine::Node* pumpkin);
    void showNotEnough();
    void showRewardPopUp(const eventreward::Reward& reward);
    void close();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    std::vector<PumpkinModel*> rows;
    int rowCount = 0;
    int reachedCount = 0;
    float viewWidth = 0;
    float trackEndX = 0;
    float lastDragDx = 0;
    float dragTotalDx = 0;
    float touchElapsed = 0;
    engine::Vec2 freePumpkinPos;
    engine::Vec2 flyTarget;

    bool m_built = false;
    bool m_closing = false;
    int m_daysLeft = 0;
    pumpkin::Pair m_pair;
    pumpkin::PanelState m_panelState = pumpkin::PanelState::End;
    engine::Node* m_background = nullptr;
};
