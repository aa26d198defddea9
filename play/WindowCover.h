#pragma once
// The full-window pieces of the play scene and its overlays: a touch area whose picture is
// stretched over the window (by `share` of the window on each axis, 0 to leave it unscaled)
// and whose touch area is the whole window wherever its picture is missing or small; and the
// nine-slice mask panel that backdrops, bars and curtains are cut from.
#include <string>

#include "engine/Scale9Sprite.h"
#include "kit/MySprite.h"

MySprite* createWindowCover(const std::string& picture, const MySpriteCallback& callback, float share);

// "mask9.png" with cap insets (2, 2, 2, 2) at `size`, anchored at its middle; never null (an
// empty panel of that size when the picture is missing).
engine::Scale9Sprite* createMaskPanel(const engine::Size& size);
