#pragma once
// Firing a one-shot callback slot: an empty slot does nothing; a filled one runs once and is
// then empty. The callable is moved out before it runs, so it may refill or clear the slot
// safely; whatever it stores there is discarded when it returns (one run per filling).
#include <utility>

template <typename Slot, typename... Args>
void fireOneShot(Slot& slot, Args&&... args) {
    if (!slot) {
        return;
    }
    Slot running = std::move(slot);
    slot = nullptr;
    running(std::forward<Args>(args)...);
    slot = nullptr;
}

// Runs a callback that stays installed, from a copy, so the callback may replace itself.
template <typename Slot, typename... Args>
void runInstalled(const Slot& slot, Args&&... args) {
    if (!slot) {
        return;
    }
    Slot running = slot;
    running(std::forward<Args>(args)...);
}
