#pragma once
// The community invitation. For now it is the dimmed backdrop that the openers keep one of at
// a time; its panel, text and join button come with the home scene's pop-ups.
#include "engine/Node.h"

class DCJoinDialog : public engine::Node {
public:
    static constexpr const char* kNodeName = "mDCJoinDialog";

    // Autoreleased, not yet added anywhere; null when init fails.
    ENGINE_CREATE_FUNC(DCJoinDialog)

    void initView();
    // Closes once: removes the dialog from its parent.
    void onExitBtn();
    void onExit() override;

protected:
    DCJoinDialog() = default;
    ~DCJoinDialog() override;

private:
    bool m_closed = false;
};
