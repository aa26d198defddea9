#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

struct RunningAction {
    Action* action;                       // retained; null once removed
    Node* target;                         // retained while the action runs
    ActionManager::TargetRecord* record;  // null once removed
    RunningAction* prev = nullptr;        // neighbours among the target's actions
    RunningAction* next = nullptr;
    unsigned long long serial;
};

ActionManager::~ActionManager() {
    removeAllActions();
    for (Entry* e : _entries) delete e;
    _entries.clear();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->_runningIn) {
        log::error("engine", "runAction: the action is already running");
        return;
    }
    TargetRecord& record = _targets[target];
    // A target without actions takes the paused state it is started with.
    if (record.count == 0) record.paused = paused;
    action->retain();
    target->retain();
    auto* entry = new Entry{action, target, &record, nullptr, nullptr, ++_serial};
    record.actions.append(entry);
    ++record.count;
    _entries.push_back(entry);
    action->_runningIn = this;
    action->_runningEntry = entry;
    action->startWithTarget(target);
}

void ActionManager::remove(Entry* e) {
    if (!e->action) return;
    Action* action = e->action;
    e->action = nullptr;
    action->_runningIn = nullptr;
    action->_runningEntry = nullptr;
    TargetRecord* record = e->record;
    e->record = nullptr;
    record->actions.unlink(e);
    if (--record->count == 0 && !record->paused) _targets.erase(e->target);
    ++_removedEntries;
    if (action->getTarget()) action->stop();
    _toRelease.push_back(action);
    _toRelease.push_back(e->target);
}

void ActionManager::settle() {
    if (_busy > 0) return;
    // Sweeping only once removed entries outnumber the live ones keeps removal O(1) amortised.
    if (_removedEntries > 0 && _removedEntries * 2 >= _entries.size()) {
        auto live = std::stable_partition(_entries.begin(), _entries.end(), [](Entry* e) { return e->action; });
        for (auto it = live; it != _entries.end(); ++it) delete *it;
        _entries.erase(live, _entries.end());
        _removedEntries = 0;
    }
    // Releasing may destroy nodes and actions whose destructors call back in here.
    while (!_toRelease.empty()) {
        std::vector<Ref*> batch;
        batch.swap(_toRelease);
        for (Ref* r : batch) r->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (action && action->_runningIn == this) remove(action->_runningEntry);
    settle();
}

void ActionManager::removeFromTarget(const Node* target, const int* tag, bool all) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    // Stopping an action runs its code, which may remove others: work from a copy, and keep
    // entries from being swept until it is done.
    std::vector<Entry*> entries;
    entries.reserve(it->second.count);
    for (Entry* e = it->second.actions.first; e; e = e->next) entries.push_back(e);
    ++_busy;
    for (Entry* e : entries) {
        if (!e->action || (tag && e->action->getTag() != *tag)) continue;
        remove(e);
        if (!all) break;
    }
    --_busy;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    removeFromTarget(target, &tag, false);
    settle();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    removeFromTarget(target, &tag, true);
    settle();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    removeFromTarget(target, nullptr, true);
    settle();
}

void ActionManager::removeAllActions() {
    ++_busy;
    for (std::size_t i = 0; i < _entries.size(); ++i) remove(_entries[i]);
    --_busy;
    settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return nullptr;
    for (const Entry* e = it->second.actions.first; e; e = e->next) {
        if (e->action->getTag() == tag) return e->action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = _targets.find(target);
    return it == _targets.end() ? 0 : it->second.count;
}

void ActionManager::pauseTarget(Node* target) { _targets[target].paused = true; }

void ActionManager::resumeTarget(Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.paused = false;
    if (it->second.count == 0) _targets.erase(it);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

void ActionManager::beginFrame() {
    _frameSerial = _serial;
    _frameBegun = true;
}

void ActionManager::update(float dt) {
    if (_updating) return;
    _updating = true;
    ++_busy;
    // Actions started during this frame take their first step next frame.
    const unsigned long long lastSerial = _frameBegun ? _frameSerial : _serial;
    _frameBegun = false;
    // Entries are neither moved nor freed while this runs; those added meanwhile come after.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = _entries[i];
        Action* action = e->action;
        if (!action || e->serial > lastSerial || e->record->paused) continue;
        RefPtr<Action> keep(action);
        action->step(dt);
        if (e->action == action && action->isDone()) remove(e);
    }
    --_busy;
    _updating = false;
    settle();
}

}  // namespace engine
