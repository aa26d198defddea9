/*
 * Builds frame lists and plays them on a sprite. Animation holds the frames and timing; Animate
 * takes its duration from them once, in create, so later changes to the delay do not alter its
 * length. On start it saves the sprite's frame, name and origin flag, update turns progress into a
 * frame index, and restore puts the saved state back.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Animate.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new (std::nothrow) Animation();
    if (animation) animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned int loops) {
    Animation* animation = create();
    if (!animation) return nullptr;
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

// Dropping null here keeps _frames free of null entries, so Animate can use them unchecked.
void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log::missingAsset("picture", filename, "sprite", "animation frame skipped: " + filename);
        return;
    }
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    if (!frame) return;
    frame->setName(filename);
    addSpriteFrame(frame);
}

float Animation::getDuration() const {
    return float(_frames.size()) * _delayPerUnit * float(_loops);
}

Animate* Animate::create(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        log::warn("sprite", "Animate of an empty animation");
        return nullptr;
    }
    auto* animate = new (std::nothrow) Animate();
    if (!animate) return nullptr;
    animate->_animation.reset(animation);
    animate->initWithDuration(animation->getDuration());
    animate->autorelease();
    return animate;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    if (!_sprite) log::warn("sprite", "Animate runs on a node that is not a sprite");
    // Held by reference, so the original frame outlives its replacement on the sprite.
    _originalFrame.reset(_sprite ? _sprite->getSpriteFrame() : nullptr);
    _originalName = _sprite ? _sprite->getResourceName() : std::string();
    _originalFromFrame = _sprite && _sprite->isFromSpriteFrame();
    _shownIndex = -1;
}

void Animate::update(float t) {
    if (!_sprite) return;
    const auto& frames = _animation->getFrames();
    const int perLoop = int(frames.size());
    // Frames over all loops, with 0 loops counted as one. For 4 frames and 2 loops the total is 8;
    // t = 0.7 gives index 5, and 5 % 4 shows frame 1.
    const int total = perLoop * int(std::max(1u, _animation->getLoops()));
    if (t >= 1.0f) {
        // The sprite goes straight back to its original frame. With none saved, it stays on the
        // last frame instead.
        if (_animation->getRestoreOriginalFrame() && _originalFrame) {
            restore();
            return;
        }
        _shownIndex = total - 1;
        _sprite->setSpriteFrame(frames[size_t(perLoop - 1)].get());
        return;
    }
    // A small slack so that a frame boundary reached by summing 1/60 s steps counts as reached.
    int index = int(t * float(total) + 1e-4f);
    if (index >= total) index = total - 1;
    if (index < 0) index = 0;
    // Several updates usually fall on one frame; the sprite is touched only when the index
    // changes.
    if (index == _shownIndex) return;
    _shownIndex = index;
    _sprite->setSpriteFrame(frames[size_t(index % perLoop)].get());
}

void Animate::stop() {
    // After a normal finish the frame is already back, and restore then leaves the sprite alone.
    if (_sprite && _animation->getRestoreOriginalFrame()) restore();
    // A plain pointer that does not keep the sprite alive, so it is dropped here; update then does
    // nothing until the next start.
    _sprite = nullptr;
    _originalFrame.reset();
    ActionInterval::stop();
}

void Animate::restore() {
    if (_sprite && _originalFrame && _sprite->getSpriteFrame() != _originalFrame.get()) {
        _sprite->setSpriteFrame(_originalFrame.get());
        // A file sprite stays a file sprite in dumps.
        _sprite->_resourceName = _originalName;
        _sprite->_fromFrameName = _originalFromFrame;
    }
    _shownIndex = -1;
}

}  // namespace engine
