#pragma once
// The ticket pop-up: a "GET" button moves the tickets waiting here into the player's tickets
// and restarts the ticket refill clock that the home scene counts from.
#include <string>

#include "engine/Layer.h"

class TicketDialog : public engine::Layer {
public:
    // Autoreleased, not yet added anywhere; null when init fails.
    ENGINE_CREATE_FUNC(TicketDialog)

    // The origin plays no part.
    void initView(std::string origin);
    // Per frame: seeds the refill clock once when it was never set.
    void refreshCountDown(float dt);
    // Closes once; a second call does nothing.
    void onExitBtn();
    void onExit() override;
    void onClaimBtn();

protected:
    TicketDialog() = default;
    ~TicketDialog() override;

private:
    bool m_closed = false;
};
