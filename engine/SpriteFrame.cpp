/*
 * Makes autoreleased frames, with the creators and clone ending in the five-argument
 * createWithTexture. That one names the frame after its texture's path, and create and clone then
 * put their own name over it.
 */
#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new (std::nothrow) SpriteFrame();
    if (!frame) return nullptr;
    frame->_texture.reset(texture);
    frame->_rect = rect;
    frame->_rotated = rotated;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    // A null texture is accepted and leaves the name empty.
    if (texture) frame->_name = texture->getPath();
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return nullptr;
    SpriteFrame* frame = createWithTexture(texture, rect);
    if (frame) frame->_name = filename;
    return frame;
}

SpriteFrame* SpriteFrame::clone() const {
    // The copy shares the texture but has its own rectangle, sizes and name, so renaming it does
    // not affect the original or a cache entry that holds it.
    SpriteFrame* copy =
        createWithTexture(_texture.get(), _rect, _rotated, _offset, _originalSize);
    if (copy) copy->_name = _name;
    return copy;
}

}  // namespace engine
