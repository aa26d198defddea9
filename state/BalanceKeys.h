#pragma once
// The stored keys that hold a balance or a grant: what the player has (coins, diamonds,
// tickets, mics, pumpkins, stockings, coins or mics waiting to be credited), what was bought,
// unlocked or given (songs, mods, story songs, skins, pictures, banners, gallery models), what
// has been claimed (battle pass rewards, achievements, sign-in days, event rewards, weekly
// gifts, the free diamonds, the week's leaderboard reward) and what a paid play owes. Each of
// them changes only inside a store transaction whose commit its flow looks at: a change that
// did not reach the file must not be shown, credited or acted on. The store is told so at the
// launch and reports any change made outside a transaction (tests fail on it).
#include <string>

namespace balancekeys {

// Whether key is one of them.
bool contains(const std::string& key);

// Tells the store that these keys change only inside a transaction.
void guard();

}  // namespace balancekeys
