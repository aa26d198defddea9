#pragma once
// The reward fly-in: six to eight copies of a reward icon burst out of a start point, drift,
// flicker and fly to an end point. Each arriving copy but the last runs the process callback;
// the last runs the finish callback and removes the node.
#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

class CollectRewardDialog : public engine::Node {
public:
    using Callback = std::function<void(engine::Node*)>;

    static constexpr int kMinCopies = 6;
    static constexpr float kCopyStagger = 0.07f;
    static constexpr float kBurstSpread = 0.85f;
    static constexpr float kDriftShare = 0.2f;
    static constexpr float kStepDuration = 0.3f;
    static constexpr float kPauseBeforeFlight = 0.03f;
    static constexpr float kVanishDuration = 0.01f;
    static constexpr float kFlickerStart = 0.62f;
    static constexpr float kFlickerSpan = 0.31f;

    static CollectRewardDialog* create();

    virtual bool getHasBgMarsk() const { return m_hasBgMask; }
    virtual void setHasBgMarsk(bool hasMask) { m_hasBgMask = hasMask; }
    virtual engine::Vec2 getInitPos() const { return m_initPos; }
    virtual void setInitPos(const engine::Vec2& position) { m_initPos = position; }
    virtual engine::Vec2 getEndPos() const { return m_endPos; }
    virtual void setEndPos(const engine::Vec2& position) { m_endPos = position; }
    virtual float getDelayTimes() const { return m_delayTimes; }
    virtual void setDelayTimes(float seconds) { m_delayTimes = seconds; }

    void setFinishCallback(const Callback& callback) { m_finishCallback = callback; }
    void setProcessCallback(const Callback& callback) { m_processCallback = callback; }

    // Starts the effect with a sprite-frame name or image file.
    void initView(const std::string& icon);

    void onExit() override;

protected:
    CollectRewardDialog() = default;
    bool init() override;

private:
    void onCopyArrived(bool last);

    bool m_hasBgMask = true;
    engine::Vec2 m_initPos;
    engine::Vec2 m_endPos;
    float m_delayTimes = 0.0f;
    Callback m_finishCallback;
    Callback m_processCallback;
};
