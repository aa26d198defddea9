#pragma once
// The boss challenge's rules: three illustrated steps that pop in one after the other over a
// dark mask, closed by OK. The banner ad shows while the page lives.
#include "engine/Node.h"

class BossRuleDialog : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BossRuleDialog)

    static constexpr int kAppearCount = 9;
    static constexpr float kAppearStagger = 0.1f;
    static constexpr float kOkButtonDelay = 0.9f;
    static constexpr float kGrowScale = 1.1f;
    static constexpr float kGrowDuration = 0.4f;
    static constexpr float kSettleDuration = 0.4f;

    void initView();
    // Removes the page once; later calls do nothing.
    void onExitBtn();
    bool isClosing() const { return mClosing; }

    void onExit() override;

protected:
    BossRuleDialog() = default;
    ~BossRuleDialog() override;

private:
    void onOkBtn();
    bool mClosing = false;
};
