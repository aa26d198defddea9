#pragma once
// The account deletion confirmation, opened above the settings dialog. Confirming deletes the
// account keys, puts the values loaded from them back to their defaults, stops every writer
// (the running scene's timers and actions are paused and the store refuses writes) and ends
// the application 0.2 s later, so nothing of the deleted account is written again.
#include "engine/Node.h"

class DeleteAccountDialog : public engine::Node {
public:
    static constexpr const char* kNodeName = "DeleteAccountDialog";
    // Time between the confirmation and the end of the application.
    static constexpr float kEndDelay = 0.2f;

    // Autoreleased, not yet added anywhere; null when init fails.
    ENGINE_CREATE_FUNC(DeleteAccountDialog)

    void initView();
    // Closes once: removes the dialog from its parent.
    void onExitBtn();
    void onCancel();
    void onConfirm();

    // Leaving the stage after a confirmation ends the application at once: the account is
    // gone and the store no longer takes writes, so the game must not run on.
    void onExit() override;

    bool isEnding() const { return m_ending; }

protected:
    DeleteAccountDialog() = default;
    ~DeleteAccountDialog() override;

private:
    void stopWriters();
    void endApplication();

    bool m_closing = false;
    bool m_ending = false;
};
