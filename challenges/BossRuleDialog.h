#pragma once
// The boss challenge's rules: three illustrated steps that pop in one after the other over a
// dark mask, closed by OK. The banner ad shows while the page lives.
#include "challenges/RulePage.h"
#include "engine/Node.h"

class BossRuleDialog : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BossRuleDialog)

    static constexpr int kAppearCount = rulepage::kAppearCount;
    static constexpr float kAppearStagger = rulepage::kAppearStagger;
    static constexpr float kOkButtonDelay = rulepage::kOkButtonDelay;
    static constexpr float kGrowScale = rulepage::kGrowScale;
    static constexpr float kGrowDuration = rulepage::kGrowDuration;
    static constexpr float kSettleDuration = rulepage::kSettleDuration;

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
