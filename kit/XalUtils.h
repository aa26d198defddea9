#pragma once
// Free helpers every screen uses to make pictures: a sprite or nine-slice sprite from a name
// that is either a sprite-sheet frame or an image file, the dimming backdrop of dialogs, and
// the release of a picture from the caches. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Types.h"
#include "kit/MySprite.h"

namespace engine {
class Node;
class Scale9Sprite;
}  // namespace engine

// One entry of the texture-use list: a picture name and how often it was asked for.
struct MySpriteTextureInfo {
    std::string name;
    int32_t count = 0;
};

// Entries the texture-use list holds before it evicts the least used picture.
extern int32_t mCurPhoneMomoryMax;

// Never null: a missing picture gives an empty 0 x 0 sprite without node name. The frame
// cache is asked before the files. `countUse` counts the name in the texture-use list.
engine::Sprite* xal_CreateSprite(const std::string& name, bool countUse = false);
// The frame xal_CreateSprite(name) would show, without making the sprite (animations take
// many frames a hit, and a frame judging thousands of notes would make a sprite of each);
// null when the picture is missing.
engine::SpriteFrame* xal_CreateSpriteFrame(const std::string& name);
// Gives `node` (a sprite) the picture `name`, a frame or a file; a missing picture or a node
// that is no sprite leaves it as it was.
void xal_SetSpritePicture(engine::Node* node, const std::string& name);
// Null when neither a frame nor a file of that name exists. A size with both sides above 0
// becomes the preferred size.
engine::Scale9Sprite* xal_CreateScale9Sprite(const std::string& name, const engine::Size& size);
// Drops the frame of that name first when `removeFrame`, then the cached texture.
void xal_RemoveTexture(const std::string& name, bool removeFrame);
// The dimmed full-window backdrop behind a dialog, added to `parent` at z -1. It takes no
// touches of its own.
engine::Scale9Sprite* create_9scale_mask(engine::Node* parent);
// The window-sized mask that pages and pop-ups hang on: "mask9.png" (cap insets 2) centred in
// the window at `opacity`, added to `parent` (when given) at `z` under `name` (when not empty),
// with a swallowing touch listener that claims a touch when `claims` says so (every touch
// without it) and runs `ended` when a claimed touch ends. Never null: without the picture an
// empty nine-slice of the window's size stands in, so lookups and the touch guard still hold.
engine::Scale9Sprite* xal_AddWindowMask(engine::Node* parent, const std::string& name, uint8_t opacity, int z,
                                        std::function<bool()> claims = nullptr,
                                        std::function<void()> ended = nullptr);

// The texture-use list.
void _pushToMySpriteVector(const std::string& name);
void _clearMySpriteVector();
void _setPhoneMomoryMax(int megabytes);
void _sortByCount();
void _quicksort();
const std::vector<MySpriteTextureInfo>& _getMySpriteVector();

// Kept for the screens that call them; the name list they served is no longer used.
void _clearMySpriteStringVector();
void _addMySpriteStringVector(const std::string& name);
