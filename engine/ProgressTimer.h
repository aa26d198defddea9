#pragma once
// A sprite shown in part: a bar that grows from its midpoint along the change rate's axes, or a
// radial sweep around the midpoint. Headless: it keeps the state a renderer would need.
#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Null when the sprite is null. Starts radial, at 0 %, midpoint (0.5, 0.5), change rate
    // (1, 1), clockwise; its content size is the sprite's.
    static ProgressTimer* create(Sprite* sprite);

    Sprite* getSprite() const { return _sprite.get(); }
    void setSprite(Sprite* sprite);
    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    // Kept within 0..100 (NaN counts as 0).
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }
    void setReverseProgress(bool reverse) { _reverseDirection = reverse; }
    bool isReverseDirection() const { return _reverseDirection; }

    // "bar 42%" / "radial 42%", then the sprite's picture.
    std::string describe() const override;

    ProgressTimer();
    ~ProgressTimer() override;

protected:

    RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    float _percentage = 0.0f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.0f, 1.0f};
    bool _reverseDirection = false;
};

// Moves a progress timer's percentage from `from` to `to` over the duration.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressFromTo() = default;

    float _from = 0.0f;
    float _to = 0.0f;
    ProgressTimer* _timer = nullptr;
};

}  // namespace engine
