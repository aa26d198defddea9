#pragma once
// The home scene as host scenes open it: the wall clock made virtual (unless --realtime), so
// it moves with the frames and the home scene's timers run within --seconds.
#include "app/HostOptions.h"

// Fixes the clock and replaces the running scene with a new home scene; false when it cannot
// be made.
bool openHostHome(const HostOptions& options);
// Moves the virtual clock on by one frame; called by the scene's per-frame hook.
void advanceHostClock(const HostOptions& options);
