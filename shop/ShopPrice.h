#pragma once
// The diamonds charged for a song or skin: its unlock number u, or, with a discount factor d
// other than 0 and 1, the single-precision product d x u truncated toward zero. The badge of a
// discounted item reads "-" then 100 - trunc(d x 100) then "%".
#include <string>

namespace shopprice {

// A factor the shop can sell at: a number from 0 to 1.
bool isValidDiscount(float discount);
// Whether the item shows its badge and struck-out full price.
bool hasDiscount(float discount);
int salePrice(int unlockNum, float discount);
int badgePercent(float discount);
std::string badgeText(float discount);

}  // namespace shopprice
