#pragma once
// A few lines that say what the start-up load left in the game state: balances, the game day
// and the number of rows of each catalogue and statistics table.
#include <string>

std::string describeGameState();
