#pragma once
// A picture cut into nine parts by its cap insets, so it stretches to any size with its corners
// unscaled. Headless: the preferred size is its content size; the insets are kept as state.
#include "engine/Sprite.h"

namespace engine {

class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create();
    // Null when the picture cannot be loaded.
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets = Rect::ZERO);
    // Null when the cache has no frame of that name.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame,
                                               const Rect& capInsets = Rect::ZERO);

    // Same as setContentSize.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }
    // The picture's own size, whatever the preferred size.
    Size getOriginalSize() const;

    Scale9Sprite() = default;

private:

    Rect _capInsets;
};

}  // namespace engine
