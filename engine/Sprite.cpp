/*
 * Shows a texture or a sheet frame and remembers which name to report for it. The create functions
 * go through make, which runs an init method; that method checks or looks up its picture, calls
 * init, then hands over to setSpriteFrame or setTexture. Those two setters update frame, texture,
 * rectangle, rotation, name and content size together, and a change to one of these fields has to
 * keep the others in step. The variants taking a name then overwrite the reported name with the
 * one the caller used.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
const char* kTag = "sprite";

// Init is a callable that gets the new sprite and returns whether it was set up. On success the
// sprite is autoreleased, so a caller that wants to keep it must retain it or add it to a parent;
// on failure it is deleted at once.
template <typename Init>
Sprite* make(Init init) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}
}  // namespace

Sprite::Sprite() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return make([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return make([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) {
        log::warn(kTag, "sprite from an empty file name");
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // init comes before setTexture so that node setup cannot undo the content size the picture
    // brings.
    if (!texture || !init()) return false;
    setTexture(texture);
    _resourceName = filename;
    // setTexture has just made this frame for the sprite, so renaming it does not touch a frame
    // held by the sprite-frame cache.
    if (_frame) _frame->setName(filename);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log::missingAsset("sprite frame", frameName, kTag, "no sprite frame named " + frameName);
        return false;
    }
    if (!init()) return false;
    setSpriteFrame(frame);
    // Overwrites the name setSpriteFrame took from the frame. With a frame named "a" that is also
    // cached under the alias "b", asking for "b" reports "b".
    _resourceName = frameName;
    _fromFrameName = true;
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log::warn(kTag, "sprite from a null sprite frame");
        return false;
    }
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log::warn(kTag, "sprite from a null texture");
        return false;
    }
    if (!init()) return false;
    setTexture(texture);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log::warn(kTag, "setSpriteFrame with a null frame ignored");
        return;
    }
    RefPtr<SpriteFrame> keep(frame);  // may be the frame shown now
    _frame = keep;
    _texture.reset(frame->getTexture());
    _textureRect = frame->getRect();
    _rectRotated = frame->isRotated();
    // The flag set below compares pointers, not just names: a frame named "x.png" that was made
    // from a file stays a file even if the cache holds a different frame called "x.png".
    _resourceName = frame->getName();
    // A frame taken from a file sprite still shows as that file.
    _fromFrameName = SpriteFrameCache::getInstance()->getSpriteFrameByName(_resourceName) == frame;
    // The untrimmed size keeps layout steady between frames: a 30 x 40 rectangle cut from a 50 x
    // 50 picture still gives a 50 x 50 sprite.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log::missingAsset("sprite frame", frameName, kTag, "no sprite frame named " + frameName);
        return;
    }
    setSpriteFrame(frame);
    _resourceName = frameName;
    _fromFrameName = true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        log::warn(kTag, "setTexture with a null texture ignored");
        return;
    }
    Rect whole(Vec2::ZERO, texture->getContentSize());
    // The frame is made before any member changes, so a failed allocation leaves the old picture
    // whole.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, whole);
    if (!frame) return;
    _frame.reset(frame);
    _texture.reset(texture);
    _textureRect = whole;
    _rectRotated = false;
    _resourceName = texture->getPath();
    _fromFrameName = false;
    setContentSize(whole.size);
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return;  // the cache logged why
    setTexture(texture);
    // Replaces the texture's own path, set by the call above, with the name the caller passed.
    _resourceName = filename;
    _frame->setName(filename);
}

std::string Sprite::describe() const {
    if (_resourceName.empty()) return "";
    return std::string(_fromFrameName ? "frame " : "file ") + _resourceName;
}

}  // namespace engine
