#pragma once
// The community invitation: slides down from the top with a pulsing "JOIN NOW" button that
// opens the community's invite page (the setting communityInviteUrl, a web address only) in the browser.
// Openers name it "mDCJoinDialog" and add it to the running scene at 9999, one at a time.
#include "engine/Layer.h"

class DCJoinDialog : public engine::Layer {
public:
    static constexpr const char* kNodeName = "mDCJoinDialog";
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kPulseSeconds = 0.4f;

    // Autoreleased, not yet added anywhere; null when init fails.
    ENGINE_CREATE_FUNC(DCJoinDialog)

    void initView();
    // Closes once; a second call does nothing.
    void onExitBtn();
    void onExit() override;
    void onJoinBtn();
    void onCloseBtn();

protected:
    DCJoinDialog() = default;
    ~DCJoinDialog() override;

private:
    bool m_closed = false;
};
