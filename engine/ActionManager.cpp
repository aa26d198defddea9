#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    _updating = false;
    for (std::size_t i = 0; i < _entries.size(); ++i) removeAt(i);
    compact();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const Entry& e : _entries) {
        if (e.action == action) {
            log::error("engine", "runAction: the action is already running");
            return;
        }
    }
    const bool known = std::any_of(_entries.begin(), _entries.end(),
                                   [target](const Entry& e) { return e.action && e.target == target; });
    if (!known) {
        auto it = std::find(_pausedTargets.begin(), _pausedTargets.end(), target);
        if (paused && it == _pausedTargets.end()) _pausedTargets.push_back(target);
        if (!paused && it != _pausedTargets.end()) _pausedTargets.erase(it);
    }
    action->retain();
    target->retain();
    _entries.push_back({action, target, ++_serial});
    action->startWithTarget(target);
}

void ActionManager::removeAt(std::size_t index) {
    Entry& e = _entries[index];
    if (!e.action) return;
    Action* action = e.action;
    e.action = nullptr;
    if (action->getTarget()) action->stop();
    _toRelease.push_back(action);
    _toRelease.push_back(e.target);
}

void ActionManager::compact() {
    if (_updating) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.action; }),
                   _entries.end());
    // Releasing may destroy nodes and actions whose destructors call back in here.
    while (!_toRelease.empty()) {
        std::vector<Ref*> batch;
        batch.swap(_toRelease);
        for (Ref* r : batch) r->release();
    }
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].action == action) {
            removeAt(i);
            break;
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (e.action && e.target == target && e.action->getTag() == tag) {
            removeAt(i);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (e.action && e.target == target && e.action->getTag() == tag) removeAt(i);
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].action && _entries[i].target == target) removeAt(i);
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < _entries.size(); ++i) removeAt(i);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries) {
        if (e.action && e.target == target && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [target](const Entry& e) { return e.action && e.target == target; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (!isTargetPaused(target)) _pausedTargets.push_back(target);
}

void ActionManager::resumeTarget(Node* target) {
    _pausedTargets.erase(std::remove(_pausedTargets.begin(), _pausedTargets.end(), target), _pausedTargets.end());
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return std::find(_pausedTargets.begin(), _pausedTargets.end(), target) != _pausedTargets.end();
}

void ActionManager::beginFrame() {
    _frameSerial = _serial;
    _frameBegun = true;
}

void ActionManager::update(float dt) {
    if (_updating) return;
    _updating = true;
    // Actions started during this frame take their first step next frame.
    const unsigned long long lastSerial = _frameBegun ? _frameSerial : _serial;
    _frameBegun = false;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Action* action = _entries[i].action;
        if (!action || _entries[i].serial > lastSerial || isTargetPaused(_entries[i].target)) continue;
        RefPtr<Action> keep(action);
        action->step(dt);
        if (_entries[i].action == action && action->isDone()) removeAt(i);
    }
    _updating = false;
    compact();
}

}  // namespace engine
