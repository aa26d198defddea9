#pragma once
// The frame the home menus' pop-ups share over their backdrop (home/DialogMask.h): a panel at
// its centre, a close button at the panel's top right and a title drawn twice.
#include <functional>
#include <string>

#include "engine/Types.h"
#include "kit/MySprite.h"

namespace engine {
class Label;
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace home {

const int kPopUpButtonZOrder = 10;
const float kTitleMaxWidth = 590;

// `picture` at the centre of `mask`, z-order 1, named `name`.
engine::Sprite* addPopUpPanel(engine::Node* mask, const std::string& picture, const std::string& name);
// "mod/gst2_bt_1.png" (click effect 2) at `position` on the panel, z-order 10.
MySprite* addCloseButton(engine::Node* panel, engine::Vec2 position, const MySpriteCallback& onTap);
// The title: a black copy `drop` units below a white copy, both scaled down together when
// the black one is wider than 590. Returns the white copy.
engine::Label* addTwinTitle(engine::Node* panel, engine::Label* black, engine::Label* white);

}  // namespace home
