#pragma once
// A fill bar: a bar progress timer over a background picture kept full. It fills from the
// left, right, top or bottom.
#include <cstdint>

#include "engine/Node.h"
#include "engine/ProgressTimer.h"

namespace engine {
class CallFunc;
}  // namespace engine

class xalUIProgressBar : public engine::Node {
public:
    enum eProgressDirection : int32_t {
        kFromLeft = 0,
        kFromRight = 1,
        kFromTop = 2,
        kFromBottom = 3,
    };

    // Either picture may be null; that timer is then absent.
    static xalUIProgressBar* create(const char* barImage, const char* backgroundImage);

    // Without a bar picture nothing changes.
    void setDirection(eProgressDirection direction);
    eProgressDirection getDirection() const { return m_direction; }
    // 0 to 100, on the bar timer.
    void setPercentage(float percentage);
    float getPercentage() const;
    void setProgressBg(const char* image);
    void setProgress(const char* image);
    // Applies to both timers; the node keeps its own anchor.
    void setAnchorPoint(const engine::Vec2& anchor) override;

    // Fill animations of the bar; each first stops what runs on the node and both timers.
    // The callback (plain or node-taking) runs when the fill ends and may be null.
    void animToVal(float duration, float to, engine::CallFunc* callback);
    void animFromValToVal(float duration, float from, float to, engine::CallFunc* callback);
    void animDelayTimeToVal(float delay, float duration, float to, engine::CallFunc* callback);
    void stopAllActions();
    void setProgressType(engine::ProgressTimer::Type type);
    void setProgressColor(const engine::Color3B& color);

    engine::ProgressTimer* getProgressTimer() const { return m_bar; }
    engine::ProgressTimer* getProgressBgTimer() const { return m_background; }

protected:
    xalUIProgressBar() = default;
    bool initWithImages(const char* barImage, const char* backgroundImage);

private:
    void applyDirection();
    void runFill(float delay, float duration, float from, float to, engine::CallFunc* callback);

    engine::ProgressTimer* m_background = nullptr;
    engine::ProgressTimer* m_bar = nullptr;
    eProgressDirection m_direction = kFromLeft;
};
