#pragma once
// A few lines that say what the start-up load left in the game state: balances, the game day
// and the number of rows of each catalogue and statistics table.
#include <string>

// `statisticsRead`: the statistics tables are loaded yet (the splash scene reads them itself when
// its update phase ends; describeStatisticsTables() then).
std::string describeGameState(bool statisticsRead);
std::string describeStatisticsTables();
