#pragma once
// Following a song in the host program, whichever scene led into it: the loading screen is
// given its pictures frame by frame, --verbose prints each step of the flow around play and
// each line of a story dialogue as it comes, and with --autoplay the host also does what a
// player must do before the notes (the tap that starts the first song, the tap that closes a
// finished dialogue).
#include "app/HostOptions.h"

// Call after every frame.
void followPlay(const HostOptions& options);
