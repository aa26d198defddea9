/*
 * Implements actions that run another action over the same duration but pass it a reshaped
 * progress value. Starting and stopping are forwarded to the inner action, and each update goes
 * through the subclass's ease() curve. The wrapper holds a reference to the inner action from
 * initWithAction until its destructor.
 */
#include "engine/Easing.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

// On null nothing is retained and create() deletes the half-made wrapper.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log::error("engine", "easing: null action");
        return false;
    }
    initWithDuration(action->getDuration());
    action->retain();
    _inner = action;
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action without a target is not running, so it is not stopped again.
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

// The end bypasses the curve, so the inner action finishes on exactly 1.
void ActionEase::update(float t) { _inner->update(t >= 1.0f ? 1.0f : ease(t)); }

// Each create() returns an autoreleased object, or null on failure.
#define ENGINE_DEFINE_EASE_CREATE(NAME)                  \
    NAME* NAME::create(ActionInterval* action) {         \
        auto* e = new (std::nothrow) NAME();             \
        if (!e) return nullptr;                          \
        if (!e->initWithAction(action)) {                \
            delete e;                                    \
            return nullptr;                              \
        }                                                \
        e->autorelease();                                \
        return e;                                        \
    }

ENGINE_DEFINE_EASE_CREATE(EaseQuinticActionIn)
ENGINE_DEFINE_EASE_CREATE(EaseQuinticActionOut)
ENGINE_DEFINE_EASE_CREATE(EaseQuinticActionInOut)
ENGINE_DEFINE_EASE_CREATE(EaseCubicActionOut)
ENGINE_DEFINE_EASE_CREATE(EaseExponentialOut)
ENGINE_DEFINE_EASE_CREATE(EaseCircleActionOut)

#undef ENGINE_DEFINE_EASE_CREATE

float EaseQuinticActionIn::ease(float t) const { return t * t * t * t * t; }

// At t = 0.5 this gives 1 - 0.03125 = 0.96875.
float EaseQuinticActionOut::ease(float t) const {
    const float u = 1.0f - t;
    return 1.0f - u * u * u * u * u;
}

// Both halves meet at 0.5; t = 0.25 gives 0.015625 and t = 0.75 gives 0.984375.
float EaseQuinticActionInOut::ease(float t) const {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float u = 2.0f * t - 2.0f;
    return 1.0f + 0.5f * u * u * u * u * u;
}

float EaseCubicActionOut::ease(float t) const {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

// Without the test, t = 1 would give about 0.999.
float EaseExponentialOut::ease(float t) const { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

float EaseCircleActionOut::ease(float t) const {
    const float u = t - 1.0f;
    // The clamp keeps a t below 0 from giving the root of a negative number.
    return std::sqrt(std::max(0.0f, 1.0f - u * u));
}

}  // namespace engine
