#pragma once
// A subtree as indented text, one node a line: name, type, position, size, visibility,
// opacity, and what the node shows (text or frame). Used by tests and the host program to
// read the screen as data.
#include <string>

namespace engine {

class Node;

std::string dumpNodeTree(const Node* root);

}  // namespace engine
