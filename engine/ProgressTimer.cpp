/*
 * Keeps the state of a partly shown sprite and an action that animates its percentage. The setters
 * clamp what they are given, so the stored values stay in range; ProgressFromTo relies on that and
 * hands over its interpolated value unchecked.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"

namespace engine {

ProgressTimer::ProgressTimer() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        log::warn("sprite", "progress timer without a sprite");
        return nullptr;
    }
    auto* timer = new (std::nothrow) ProgressTimer();
    if (!timer || !timer->init()) {
        delete timer;
        return nullptr;
    }
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

// Null is ignored and the old sprite stays. The content size is copied here once, so later
// resizing of the sprite does not reach the timer.
void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    _sprite.reset(sprite);
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    // Written as a negated test because comparisons with NaN are false; std::min alone would let
    // NaN through.
    if (!(percentage >= 0.0f)) percentage = 0.0f;  // also NaN
    _percentage = std::min(percentage, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

std::string ProgressTimer::describe() const {
    char text[48];
    std::snprintf(text, sizeof text, "%s %g%%", _type == Type::BAR ? "bar" : "radial",
                  double(_percentage));
    std::string out = text;
    std::string picture = _sprite ? _sprite->describe() : std::string();
    if (!picture.empty()) out += " " + picture;
    return out;
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new (std::nothrow) ProgressFromTo();
    if (!action) return nullptr;
    action->initWithDuration(duration);
    action->_from = fromPercentage;
    action->_to = toPercentage;
    action->autorelease();
    return action;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // On another kind of node _timer is null: the action still runs its time, but update does
    // nothing.
    _timer = dynamic_cast<ProgressTimer*>(target);
    if (!_timer) log::warn("sprite", "ProgressFromTo runs on a node that is not a progress timer");
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.25 gives 35. A t outside 0..1 may overshoot, but setPercentage caps the
    // result.
    if (_timer) _timer->setPercentage(_from + (_to - _from) * t);
}

}  // namespace engine
