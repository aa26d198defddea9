/*
 * Makes and runs the concrete actions. Factories allocate without throwing and return an
 * autoreleased object, or null on failure. Interval actions that change a node read its state in
 * startWithTarget, and update(t) computes each value from that saved state, so rounding errors do
 * not pile up from frame to frame. Sequence, Spawn and RepeatForever retain their inner actions
 * and turn their own time into progress or steps for them. Running an inner action can clear the
 * container's _target, so they test it again after such calls.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Slack in seconds for time comparisons: an action that misses its end by rounding alone finishes
// in this frame, not the next.
constexpr double kEpsilon = 1e-6;

// Null passes through, so a failed allocation comes out of create as null. The caller gets no
// reference of its own and must retain the action to keep it.
template <typename T>
T* autoreleased(T* action) {
    if (action) action->autorelease();
    return action;
}

}  // namespace

// ----- MoveTo / MoveBy -----

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new (std::nothrow) MoveTo();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->_end = position;
    return autoreleased(a);
}

// The position is read here and not in create, so an action made early still begins where the node
// stands when it runs. The target must not be null.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    // From t = 1 on, the stored end is set directly, because start + (end - start) can differ from
    // it by float rounding.
    if (_target) _target->setPosition(t >= 1.0f ? _end : _start + (_end - _start) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new (std::nothrow) MoveBy();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->_delta = delta;
    return autoreleased(a);
}

// Reading the position anew at each start makes repeated runs add up: a delta of 10 run twice from
// x = 0 ends at 10, then at 20.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float t) {
    if (_target) _target->setPosition(_start + _delta * t);
}

// ----- ScaleTo -----

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new (std::nothrow) ScaleTo();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->_endX = scaleX;
    a->_endY = scaleY;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    if (t >= 1.0f) {
        _target->setScale(_endX, _endY);
    } else {
        _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
    }
}

// ----- RotateBy -----

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* a = new (std::nothrow) RotateBy();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->_delta = deltaDegrees;
    return autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

// The angle is not wrapped, so large deltas give full turns: start 30 and delta 720 give 390 at t
// = 0.5.
void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

// ----- FadeTo / FadeIn / FadeOut -----

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new (std::nothrow) FadeTo();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->_to = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    const float value = static_cast<float>(_from) + (static_cast<float>(_to) - static_cast<float>(_from)) * t;
    // Clamping before the cast keeps a t outside 0..1 from wrapping the byte. From 255 to 0 at t =
    // 0.25 the value is 191.25, set as 191.
    _target->setOpacity(static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, value)))));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new (std::nothrow) FadeIn();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    // Only the goal is fixed here; the inherited start reads the current opacity, so a
    // half-visible node does not jump to 0 first.
    a->_to = 255;
    return autoreleased(a);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new (std::nothrow) FadeOut();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->_to = 0;
    return autoreleased(a);
}

// ----- JumpBy -----

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new (std::nothrow) JumpBy();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->_delta = delta;
    a->_height = height;
    // At least one hop: with 0 the phase would stay 0 and the node would slide without rising.
    a->_jumps = std::max(1, jumps);
    return autoreleased(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    if (t >= 1.0f) {
        _target->setPosition(_start + _delta);
        return;
    }
    // Phase is the progress within the current hop, and 4p(1 - p) is 0 at both ends and 1 in the
    // middle. With 2 jumps, t = 0.25 gives phase 0.5 and the full height; t = 0.5 gives phase 0,
    // back on the line.
    const float phase = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    const float lift = _height * 4.0f * phase * (1.0f - phase);
    _target->setPosition(_start + Vec2(_delta.x * t, _delta.y * t + lift));
}

// ----- DelayTime -----

DelayTime* DelayTime::create(float duration) {
    auto* a = new (std::nothrow) DelayTime();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    return autoreleased(a);
}

// ----- instants -----

Show* Show::create() { return autoreleased(new (std::nothrow) Show()); }
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new (std::nothrow) Hide()); }
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

RemoveSelf* RemoveSelf::create() { return autoreleased(new (std::nothrow) RemoveSelf()); }
// Removal with cleanup may stop the very action that contains this one, so nothing here touches
// the target afterwards.
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(true);
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* a = new (std::nothrow) CallFunc();
    if (!a) return nullptr;
    a->_function = function;
    return autoreleased(a);
}

void CallFunc::execute() {
    if (!_function) return;
    // A copy, so the function may drop the last reference to this action.
    RefPtr<CallFunc> keep(this);
    auto function = _function;
    function();
}

// The call is virtual, so a CallFuncN driven by a container lands in its own execute() and passes
// on _target.
void CallFunc::update(float) { execute(); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    auto* a = new (std::nothrow) CallFuncN();
    if (!a) return nullptr;
    a->_functionN = function;
    return autoreleased(a);
}

void CallFuncN::execute() { execute(_target); }

void CallFuncN::execute(Node* target) {
    if (!_functionN) return;
    RefPtr<CallFuncN> keep(this);
    // The function may remove the node from its parent; this reference keeps the node alive until
    // the call returns.
    RefPtr<Node> keepTarget(target);
    auto function = _functionN;
    function(target);
}

// ----- Sequence -----

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    // The whole list is checked before anything is retained, so a rejected list leaves no
    // references to undo.
    if (actions.empty() || std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        log::error("engine", "Sequence: empty list or a null action");
        return nullptr;
    }
    auto* s = new (std::nothrow) Sequence();
    if (!s) return nullptr;
    double total = 0.0;
    for (FiniteTimeAction* a : actions) {
        // One reference per entry, matched by one release per entry in the destructor, even if an
        // action is listed twice.
        a->retain();
        s->_actions.push_back(a);
        // Summed in double so that rounding does not build up over a long list. Lengths 0.5, 0 and
        // 0.5 give the ends 0.5, 0.5 and 1.0.
        total += static_cast<double>(a->getDuration());
        s->_ends.push_back(static_cast<float>(total));
    }
    s->initWithDuration(static_cast<float>(total));
    return autoreleased(s);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : _actions) a->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Inner actions are not started here but when update reaches them, so each one reads the node
    // state its predecessor left behind.
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the action in progress needs stopping: earlier ones were stopped as they finished,
    // later ones have not started in this run. After a full run _current equals the size, hence
    // the bound check.
    if (_current < _actions.size() && _currentStarted && _actions[_current]->getTarget()) {
        _actions[_current]->stop();
    }
    ActionInterval::stop();
}

// With ends 0.5, 0.5 and 1.0, a first update at t = 0.6 finishes the first action, runs the
// instant, then gives the third (0.6 - 0.5) / 0.5 = 0.2.
void Sequence::update(float t) {
    const double now = t >= 1.0f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    // Every action whose end has been reached is finished in turn (each instant runs once);
    // then the one in progress gets its share.
    while (_current < _actions.size()) {
        if (!_target) return;
        FiniteTimeAction* action = _actions[_current];
        const double start = _current == 0 ? 0.0 : static_cast<double>(_ends[_current - 1]);
        const double end = static_cast<double>(_ends[_current]);
        if (!_currentStarted) {
            // Set before the call, so that a stop() made from inside the start still finds this
            // action marked as started.
            _currentStarted = true;
            action->startWithTarget(_target);
            if (!_target) return;
        }
        // At t = 1 this branch is closed, so rounding in the ends cannot leave an action
        // unfinished.
        if (now + kEpsilon < end && !(t >= 1.0f)) {
            const double length = end - start;
            action->update(length > 0.0 ? static_cast<float>((now - start) / length) : 1.0f);
            return;
        }
        action->update(1.0f);
        // The action may have stopped this sequence (e.g. its node was removed).
        if (!_target) return;
        if (action->getTarget()) action->stop();
        ++_current;
        _currentStarted = false;
    }
}

// ----- Spawn -----

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() || std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        log::error("engine", "Spawn: empty list or a null action");
        return nullptr;
    }
    auto* s = new (std::nothrow) Spawn();
    if (!s) return nullptr;
    float longest = 0.0f;
    for (FiniteTimeAction* a : actions) {
        a->retain();
        s->_actions.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    s->_finished.assign(actions.size(), false);
    s->initWithDuration(longest);
    return autoreleased(s);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : _actions) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* a : _actions) {
        a->startWithTarget(target);
        // Starting an inner action may stop the spawn; the remaining ones must then not be
        // started.
        if (!_target) return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i] && _actions[i]->getTarget()) _actions[i]->stop();
    }
    ActionInterval::stop();
}

// Each action is timed by its own length. With lengths 1 and 2 the spawn lasts 2; at t = 0.25, now
// is 0.5, so they get 0.5 and 0.25. A zero-length action finishes on the first update.
void Spawn::update(float t) {
    const double now = t >= 1.0f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (!_target) return;
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        const double length = static_cast<double>(action->getDuration());
        if (t < 1.0f && now + kEpsilon < length) {
            action->update(static_cast<float>(now / length));
            continue;
        }
        // Marked before the final update, so the action gets its 1.0 once per run and later
        // updates pass over it.
        _finished[i] = true;
        action->update(1.0f);
        if (!_target) return;
        if (action->getTarget()) action->stop();
    }
}

// ----- RepeatForever -----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log::error("engine", "RepeatForever: null action");
        return nullptr;
    }
    auto* r = new (std::nothrow) RepeatForever();
    if (!r) return nullptr;
    r->initWithDuration(action->getDuration());
    action->retain();
    r->_inner = action;
    return autoreleased(r);
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

// Time goes straight to the inner action, bypassing update(t), as an endless action has no overall
// progress. At most 1000 restarts are made per call, which bounds the work when a huge frame meets
// a tiny duration.
void RepeatForever::step(float dt) {
    if (!_target) return;
    _inner->step(dt);
    // A large frame may cover several rounds; each round's instants run once.
    for (int rounds = 0; _target && _inner->isDone() && rounds < 1000; ++rounds) {
        // Time left after the finished round: an inner action of 0.5 s standing at 1.2 s hands 0.7
        // s to the next round, which may finish in turn.
        const double carry = _inner->getElapsedPrecise() - static_cast<double>(_inner->getDuration());
        if (_inner->getTarget()) _inner->stop();
        _inner->startWithTarget(_target);
        // A zero-length action is done as soon as it runs, so without this exit it would repeat up
        // to the cap in a single frame. It has already been restarted for the next step.
        if (_inner->getDuration() <= 0.0f || carry <= kEpsilon) break;
        _inner->step(static_cast<float>(carry));
    }
}

}  // namespace engine
