// GameData: the story tickets' refill, a save the game makes on its own every frame.
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "state/GameData.h"

namespace {

const char* const kTag = "tickets";

// Seconds fit an int until 2038, but stored values are outside input: keep the sums wide.
int clampToInt(std::int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

}  // namespace

void GameData::startTicketWaitIfNone(std::int64_t now) {
    if (getLastGetTicketTime() != 0) return;
    (void)periodicSaves.tickets.save([this, now] { setLastGetTicketTime(clampToInt(now)); });
}

void GameData::refreshTicketWait(engine::Node* scene, std::int64_t now) {
    const int balance = getCurrentTicket();
    if (balance >= 1) {
        // The wait restarts while a ticket is held, so spending the last starts a full wait.
        // Not saved (the store refuses): the wait began a little earlier, that is all.
        (void)periodicSaves.tickets.save([this, now] { setLastGetTicketTime(clampToInt(now)); });
        return;
    }
    std::int64_t last = getLastGetTicketTime();
    if (last > now) {
        // A clock set back: the wait starts again now rather than running longer than a refill.
        if (!mFutureTicketLogged) engine::log::warn(kTag, "ticket wait began in the future; restarted now");
        mFutureTicketLogged = true;
        last = 0;
    }
    if (last == 0) {
        last = now;
        (void)periodicSaves.tickets.save([this, now] { setLastGetTicketTime(clampToInt(now)); });
    }
    if (now > last + kTicketRefillSeconds) {
        // The new wait and the refilled ticket: both or neither. Not saved: the wait goes on
        // and a later check tries again.
        const bool refilled = periodicSaves.tickets.save([this, now, balance] {
            setLastGetTicketTime(clampToInt(now));
            setCurrentTicket(balance + 1);
        });
        if (refilled) updateTicket(scene, false, "");
        return;
    }
    if (balance != 0) return;
    const std::int64_t left = last + kTicketRefillSeconds - now;
    updateTicket(scene, false, left >= 60 ? std::to_string(left / 60) + "m" : std::to_string(left) + "s");
}
