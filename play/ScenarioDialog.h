#pragma once
// The story dialogue layer. For now it shows nothing and ends when told to, running its
// finish callback; the dialogue lines come with gameplay.
#include <functional>
#include <utility>

#include "engine/Layer.h"

class ScenarioDialog : public engine::Layer {
public:
    // Made inline by its opener: construct, init, autorelease.
    ScenarioDialog() = default;
    ~ScenarioDialog() override = default;

    void setFinishCallback(const std::function<void()>& callback) { m_finishCallback = callback; }
    // Builds the current scenario's dialogue and shows its first line.
    void initView();
    // Ends the dialogue: removes the layer, then runs the finish callback.
    void onFinish();

    bool getIsBuilt() const { return m_built; }

private:
    bool m_built = false;
    std::function<void()> m_finishCallback;
};
