#pragma once
// Following a song in the host program, whichever scene led into it: the loading screen is
// given its pictures frame by frame, --verbose prints each step of the flow around play and
// each line of a story dialogue as it comes, and with --autoplay the host also does what a
// player must do before the notes (the tap that starts the first song, the tap that closes a
// finished dialogue).
#include <string>

#include "app/HostOptions.h"

// Call after every frame (the host does, for every scene). With --autoplay, a song entered
// from the scene is played automatically.
void followPlay(const HostOptions& options);
// True while a song entered from the scene is played, and until the results page shows what it
// handed over: the run goes on past --seconds that long.
bool songPlaysOn();
// "--autoplay", for the scenes whose pages start songs.
HostOptionSpec songAutoplayOption();
// What the running song waits for a player's tap on before its notes, and where to tap; empty
// when it waits for none (or the automatic player gives the tap).
std::string playWaitsFor();
// The --tap that taps anywhere on the window: "--tap 360,640@T".
std::string tapAnywhere();
// The point a "--tap LANE@T" taps in the running song; false when no song has that lane now.
bool playLaneTapPoint(int lane, float& x, float& y);
