#pragma once
// Plays an Animation on a sprite: frame i shows from i x delay to (i + 1) x delay. At the end
// (and when stopped early) the sprite gets back its original frame when the Animation says so.
#include <string>

#include "engine/Action.h"
#include "engine/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null when the animation is null or has no frames.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Animate() = default;
    void restore();

    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    std::string _originalName;
    bool _originalFromFrame = false;
    Sprite* _sprite = nullptr;
    int _shownIndex = -1;
};

}  // namespace engine
