#pragma once
// The rewards of the pumpkin and Christmas reward rows: a row pays the first of its coins,
// song, note skin, hero skin and partner skin that is not 0. Granting unlocks the exact
// catalogue record and writes its ownership key; an id the catalogue lacks unlocks nothing.
#include <string>

namespace engine {
class Node;
}

namespace eventreward {

struct Reward {
    int code = -1;  // a reward code; -1 for a row that pays nothing
    int id = 0;     // coins for kRewardCoins, else the item's id
};

Reward firstOf(int money, int song, int note, int hero, int partner);

// Unlocks a song or skin; false (and one log line) when the catalogue has no such item.
bool grantItem(const Reward& reward, const char* tag);
// The picture and name the reward pop-up shows; empty for an unknown item.
std::string itemPicture(const Reward& reward);
std::string itemName(const Reward& reward);

// The pop-up's button: a song starts in free play behind the curtain 0.25 s later (a one-shot
// on page under "GameScene"); a skin the player owns is put on.
void useOrPlay(engine::Node* page, const Reward& reward);

}  // namespace eventreward
