#pragma once
// One line of what a result changes: the balances, the battle-pass experience (credited and
// pending) and the stored progress of a song in every mode. The host prints it before and
// after a results scene.
#include <string>

std::string describeResultProgress(int songId);
