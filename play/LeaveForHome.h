#pragma once
// The way out of a song to the home scene, shared by the play scene's back button and the
// pre-song layer's: no banner, the close sound, the closing curtain, and after delay the
// "inter_return" interstitial request, whose continuation enters a new home scene. The timer
// runs on node under key, so it ends with the node.
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

void leaveForHome(engine::Node* node, const std::string& key, float delay);
// A new home scene replaces the running scene (and opens the page the song was started from,
// by the play mode); null, with a log line, when it cannot be made.
engine::Scene* enterHomeScene();
