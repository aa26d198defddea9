/*
 * Holds the default behaviour of actions and the timing of the interval and instant kinds. An
 * interval sums frame times in step and passes update the share of its duration that has gone by;
 * an instant passes it 1 at once. The manager asks isDone after a step, and starting an action
 * again resets its progress.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {
namespace {
// Absorbs the rounding of summed float frame times, far below a frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

// An action that doesn't override this is removed after its first step.
bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }
void Action::step(float) {}
void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    _elapsedPrecise = 0.0;
    _elapsed = 0.0f;
    _firstTick = true;
    return true;
}

bool ActionInterval::isDone() const { return _elapsedPrecise + kEpsilon >= static_cast<double>(_duration); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsedPrecise = 0.0;
    _elapsed = 0.0f;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    _firstTick = false;
    _elapsedPrecise += static_cast<double>(dt);
    _elapsed = static_cast<float>(_elapsedPrecise);
    float t = 1.0f;
    // The same test as in isDone, so the step that finishes the action passes exactly 1: with a
    // duration of 0.4, an elapsed 0.1 gives 0.25 and 0.5 gives 1. A zero duration skips the
    // division.
    if (_duration > 0.0f && _elapsedPrecise + kEpsilon < static_cast<double>(_duration)) {
        t = static_cast<float>(std::max(0.0, _elapsedPrecise / static_cast<double>(_duration)));
    }
    update(t);
}

bool ActionInstant::isDone() const { return _done; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1.0f);
}

}  // namespace engine
