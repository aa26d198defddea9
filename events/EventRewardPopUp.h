#pragma once
// The reward pop-up "mRewardLayer" of the event pages and the daily gift calendar: a dimmed
// window, a panel with a turning glow behind it, the item's picture and name, one button and
// a close picture. A tap anywhere off the button runs the backdrop callback. The item has been
// granted before the pop-up shows; the pop-up itself pays nothing.
#include <string>

#include "kit/MySprite.h"

namespace engine {
class Node;
}

namespace eventpopup {

const char* const kName = "mRewardLayer";
const int kZOrder = 100;

struct Content {
    std::string title;  // none when empty
    std::string picture;
    std::string name;   // no name plate when empty
    float nameSize = 18;
    std::string buttonName;
    std::string buttonText;
};

// Replaces an older pop-up of the page.
engine::Node* show(engine::Node* page, const Content& content, const MySpriteCallback& onButton,
                   const MySpriteCallback& onBackdrop);

}  // namespace eventpopup
