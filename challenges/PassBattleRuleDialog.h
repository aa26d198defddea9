#pragma once
// The battle pass's rules: three illustrated steps that pop in one after the other over a dark
// mask, closed by OK. The first closing ever stores that the pass was seen, lets the home
// scene show its daily challenge button and has the pass page scroll once through its list.
#include "challenges/RulePage.h"
#include "engine/Node.h"

class PassBattleRuleDialog : public engine::Node {
public:
    ENGINE_CREATE_FUNC(PassBattleRuleDialog)

    static constexpr int kZOrder = 9999;
    static constexpr int kAppearCount = rulepage::kAppearCount;
    static constexpr float kAppearStagger = rulepage::kAppearStagger;
    static constexpr float kOkButtonDelay = rulepage::kOkButtonDelay;

    void initView();
    // Removes the page once; later calls do nothing.
    void onExitBtn();
    bool isClosing() const { return mClosing; }
    void onExit() override;

protected:
    PassBattleRuleDialog() = default;
    ~PassBattleRuleDialog() override;

private:
    void onOkBtn();
    bool mClosing = false;
};
