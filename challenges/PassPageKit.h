#pragma once
// What the battle pass and daily challenge pages share: the pulse of their claim glows and play
// buttons, and the fill of their mics bars.
namespace engine {
class Node;
}  // namespace engine

namespace passpage {

// Scales node to `peak` (quintic ease-in) and then to `rest` (quintic ease-out), 0.4 s each,
// for ever.
void pulse(engine::Node* node, float peak, float rest);
// The horizontal scale of a bar filled with mics of need: mics / need, not capped; a need of
// nothing or less shows the bar full.
float barScale(int mics, int need);

}  // namespace passpage
