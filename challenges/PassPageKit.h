#pragma once
// What the battle pass and daily challenge pages share: pictures and labels placed by name, the
// pulse of their claim glows and play buttons, and the mics bar with its level-up step.
#include <string>

#include "engine/Types.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace passpage {

// Scales node to `peak` (quintic ease-in) and then to `rest` (quintic ease-out), 0.4 s each,
// for ever.
void pulse(engine::Node* node, float peak, float rest);
// The horizontal scale of a bar filled with mics of need: mics / need, not capped; a need of
// nothing or less shows the bar full.
float barScale(int mics, int need);
// One level-up step of the battle pass: when the stored mics reach the need of the stored
// level, the need is taken from them and the level rises by one. False when the step could
// not be stored (mics and level stand as before).
[[nodiscard]] bool levelUpOnce();
// Flies the pending battle-pass experience into the pass (toward node's bottom centre, or the
// pass button of the scene when null): it leaves the pending record and reaches the pass in
// one transaction, and flies only once that is stored.
void flyPendingExp(engine::Node* node);

// The centre of a node in its own coordinates.
engine::Vec2 centreOf(const engine::Node* node);
// A picture of path (a frame or a file; an empty sprite when there is neither), named, placed.
engine::Sprite* addPicture(engine::Node* parent, const std::string& path, const std::string& name,
                           engine::Vec2 position, int z = 0);
// A named label of plain text; an outline width of 0 gives none.
engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& name, const char* font,
                        float size, engine::Vec2 position, const engine::Color3B& colour,
                        const engine::Color4B& outline = engine::Color4B(), int outlineWidth = 0);
// Widens a centred picture to the window width when it is narrower.
void stretchToWindowWidth(engine::Node* picture);
// Sets the text of node when it is a label.
void setText(engine::Node* node, const std::string& text);

}  // namespace passpage
