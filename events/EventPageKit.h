#pragma once
// Pieces the event pages and calendars share: the window-wide "mask9.png" button that dims
// the scene and takes the taps behind a page, nine-slice bars that still draw (empty) when
// their picture is missing, and a node's centre in window coordinates.
#include <cstdint>
#include <string>

#include "engine/Types.h"
#include "kit/MySprite.h"

namespace engine {
class Node;
class Scale9Sprite;
}  // namespace engine

namespace eventpage {

// Scaled to 1.05 times the window, centred; onTap runs on a tap, and an empty callback still
// keeps the taps from what lies below.
MySprite* windowMask(const std::string& name, uint8_t opacity, const MySpriteCallback& onTap);
engine::Scale9Sprite* nineSlice(const char* picture, const engine::Size& preferred, const engine::Size& size);
engine::Vec2 worldCentre(const engine::Node* node);

}  // namespace eventpage
