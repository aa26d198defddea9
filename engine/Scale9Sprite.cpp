/*
 * Creates nine-part sprites through one template, make, to which each create function passes a
 * lambda that picks the Sprite initialiser. A sprite whose initialiser fails is deleted and null
 * is returned.
 */
#include "engine/Scale9Sprite.h"

namespace engine {
namespace {

template <typename Init>
Scale9Sprite* make(Init init, const Rect& capInsets) {
    auto* sprite = new (std::nothrow) Scale9Sprite();
    if (sprite && init(sprite)) {
        // Set after the initialiser, so nothing it does can replace the insets.
        sprite->setCapInsets(capInsets);
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return make([](Scale9Sprite* s) { return s->init(); }, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    // Capturing by reference works because make calls the lambda before it returns.
    return make([&](Scale9Sprite* s) { return s->initWithFile(filename); }, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(frameName); }, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame); }, capInsets);
}

Size Scale9Sprite::getOriginalSize() const {
    // Zero while the sprite has no frame.
    return _frame ? _frame->getOriginalSize() : Size::ZERO;
}

}  // namespace engine
