#pragma once
// The dimmed full-window backdrop of the home dialogs: a "mask9.png" nine-slice (cap insets 2)
// centred in the window at opacity 180, which swallows every touch while its dialog is visible.
#include <string>

namespace engine {
class Node;
}  // namespace engine

// Adds the backdrop to dialog at z-order 1000 under name and returns it. Without the picture
// it is a plain window-sized node that still swallows touches, so the dialog's lookups and
// its touch guard hold.
engine::Node* addDialogMask(engine::Node* dialog, const std::string& name);
