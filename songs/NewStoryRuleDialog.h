#pragma once
// The rules pop-up of the weekly story page: a rules picture, two headlines and a "GOT IT"
// button. Its first close ever is stored and has the page run its introductory scroll.
#include "engine/Node.h"

class NewStoryRuleDialog : public engine::Node {
public:
    static constexpr const char* kNodeName = "NewStoryRuleDialog";
    static constexpr int kZOrder = 9999;

    ENGINE_CREATE_FUNC(NewStoryRuleDialog)

    void initView();
    // Removes the pop-up once; later calls do nothing.
    void onExitBtn();
    void onExit() override;

    bool getIsClosing() const { return isClosing; }

protected:
    NewStoryRuleDialog() = default;
    ~NewStoryRuleDialog() override;

private:
    // The close and "GOT IT" buttons.
    void onCloseTap();

    bool isClosing = false;
};
