/*
 * Runs timed callbacks on behalf of targets as update feeds it frame time. Each live Timer sits in
 * _timers, whose arming order is the firing order, and in its target's list inside _targets, next
 * to the target's pause flag. Stopping takes two steps: retire marks and unlinks the timer, then
 * settle drops its callback and eventually frees it, but not while update walks _timers. The queue
 * of main-thread functions is separate and is the one part guarded by a mutex.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"

namespace engine {
namespace {

// Absorbs the rounding of summed frame times, far below a frame.
constexpr double kEpsilon = 1e-7;

// Never destroyed: objects released during static destruction may still look it up.
std::set<Scheduler*>& liveSchedulers() {
    static auto* schedulers = new std::set<Scheduler*>();
    return *schedulers;
}

}  // namespace

// One armed callback, either a selector on the target or a function object. `repeat` counts the
// runs after the first, so a repeat of 2 gives three runs.
struct Scheduler::Timer {
    Ref* target = nullptr;
    std::string key;
    SEL_SCHEDULE selector = nullptr;
    SchedulerFunc callback;
    float interval = 0.0f;
    unsigned int repeat = 0;
    float delay = 0.0f;
    // Time gathered toward the next run; double so a long run of 1/60 frames stays exact
    // enough to hit every interval boundary.
    double elapsed = 0.0;
    unsigned int runs = 0;
    std::uint64_t serial = 0;
    bool retired = false;
    TargetState* state = nullptr;  // null once retired
    Timer* prev = nullptr;         // neighbours among the target's timers
    Timer* next = nullptr;

    bool forever() const { return repeat == REPEAT_FOREVER; }
    // Time from the previous run (or arming) to the next one.
    double nextThreshold() const {
        // With delay 0.5 and interval 1 the runs are due at 0.5, 1.5 and 2.5 seconds.
        if (runs == 0 && delay > 0.0f) return delay;
        return interval;
    }
    void fire(float value) {
        if (selector) {
            (target->*selector)(value);
        } else if (callback) {
            callback(value);
        }
    }
};

Scheduler::Scheduler() { liveSchedulers().insert(this); }

Scheduler::~Scheduler() {
    // Must come first: deleting a callback may release an object whose destructor visits every
    // live scheduler, and this one is being torn down.
    liveSchedulers().erase(this);
    for (Timer* t : _timers) delete t;
    _timers.clear();
}

Scheduler::Timer* Scheduler::find(const Ref* target, const std::string& key, SEL_SCHEDULE selector) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return nullptr;
    for (Timer* t = it->second.timers.first; t; t = t->next) {
        // A search by key passes over selector timers, whose own key is empty and would match an
        // empty one.
        if (selector ? t->selector == selector : (!t->selector && t->key == key)) return t;
    }
    return nullptr;
}

void Scheduler::arm(Timer* timer, bool paused) {
    // Has to precede the lookup below, since retiring a target's last timer can erase its state.
    if (Timer* old = find(timer->target, timer->key, timer->selector)) retire(old);
    auto it = _targets.find(timer->target);
    if (it == _targets.end()) {
        TargetState fresh;
        // `paused` counts only for a target without a state; an existing state keeps its own flag.
        fresh.paused = paused;
        it = _targets.emplace(timer->target, fresh).first;
    }
    TargetState& state = it->second;
    ++state.timerCount;
    // The timer keeps this address, so _targets must be a container that leaves its values in
    // place when others come and go.
    timer->state = &state;
    state.timers.append(timer);
    if (timer->target) timer->target->_registeredAsTarget = true;
    timer->serial = ++_serial;
    _timers.push_back(timer);
}

void Scheduler::retire(Timer* timer) {
    if (timer->retired) return;
    timer->retired = true;
    ++_retiredTimers;
    // The callback may be the one running now, so its destruction is left to settle.
    _callbacksToDrop.push_back(timer);
    TargetState* state = timer->state;
    timer->state = nullptr;
    state->timers.unlink(timer);
    // A paused target keeps its entry even without timers, so timers armed later start paused too.
    if (--state->timerCount <= 0 && !state->paused) _targets.erase(timer->target);
}

void Scheduler::retireAllOf(const Ref* target) {
    // Looked up afresh each time: the state goes with its last timer unless it is paused.
    for (;;) {
        auto it = _targets.find(target);
        if (it == _targets.end() || !it->second.timers.first) return;
        retire(it->second.timers.first);
    }
}

void Scheduler::settle() {
    if (_updating) return;
    std::vector<SchedulerFunc> dropped;
    dropped.reserve(_callbacksToDrop.size());
    for (Timer* t : _callbacksToDrop) {
        dropped.emplace_back();
        // Moved into a local list so that no callback is destroyed while the scheduler's own lists
        // are being changed.
        dropped.back().swap(t->callback);
    }
    // Emptied before the sweep, which deletes timers this list points to.
    _callbacksToDrop.clear();
    // Sweeping only once retired timers outnumber the live ones keeps retiring O(1) amortised.
    if (_retiredTimers > 0 && _retiredTimers * 2 >= _timers.size()) {
        // With 10 timers the sweep waits for the fifth retired one. The partition keeps the live
        // timers in firing order and the retired pointers intact at the end for deletion.
        auto keepEnd = std::stable_partition(_timers.begin(), _timers.end(), [](Timer* t) { return !t->retired; });
        for (auto it = keepEnd; it != _timers.end(); ++it) delete *it;
        _timers.erase(keepEnd, _timers.end());
        _retiredTimers = 0;
    }
    // Destroying a callback may release objects whose destructors call back in here.
    dropped.clear();
}

void Scheduler::schedule(const SchedulerFunc& callback, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback) {
        log::error("engine", "schedule: empty callback for key \"" + key + "\"");
        return;
    }
    auto* t = new Timer;
    t->target = target;
    t->key = key;
    t->callback = callback;
    t->interval = std::max(0.0f, interval);
    t->repeat = repeat;
    t->delay = std::max(0.0f, delay);
    arm(t, paused);
}

void Scheduler::schedule(const SchedulerFunc& callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!selector || !target) {
        log::error("engine", "schedule: a member-function timer needs a selector and a target");
        return;
    }
    auto* t = new Timer;
    t->target = target;
    t->selector = selector;
    t->interval = std::max(0.0f, interval);
    t->repeat = repeat;
    t->delay = std::max(0.0f, delay);
    arm(t, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Timer* t = find(target, key, nullptr)) retire(t);
    settle();
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (!selector) return;
    if (Timer* t = find(target, std::string(), selector)) retire(t);
    settle();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    retireAllOf(target);
    settle();
}

void Scheduler::unscheduleAll() {
    // Retiring leaves _timers itself unchanged, so the loop can walk it directly.
    for (Timer* t : _timers) retire(t);
    // What remains are entries of paused targets; their pauses are forgotten too.
    _targets.clear();
    settle();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return find(target, key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return selector && find(target, std::string(), selector) != nullptr;
}

void Scheduler::pauseTarget(Ref* target) {
    // Creates the entry if need be, so a target can be paused before it has any timer.
    _targets[target].paused = true;
    if (target) target->_registeredAsTarget = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.paused = false;
    if (it->second.timerCount <= 0) _targets.erase(it);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(fn));
}

void Scheduler::runFunctionsQueuedForMainThread() {
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Swapping under the lock and calling after it lets a function queue another without
        // deadlock; that one waits for the next call.
        queue.swap(_mainThreadQueue);
    }
    for (auto& fn : queue) fn();
}

// Fixes the newest serial that the coming update may run, so timers armed between this call and
// update wait a frame.
void Scheduler::beginFrame() {
    _frameSerial = _serial;
    _frameBegun = true;
}

void Scheduler::update(float dt) {
    if (_updating) {
        log::error("engine", "Scheduler::update re-entered; ignored");
        return;
    }
    _updating = true;
    // Timers armed during this frame (higher serials) wait for the next one.
    const std::uint64_t lastSerial = _frameBegun ? _frameSerial : _serial;
    _frameBegun = false;
    // Callbacks may append timers and reallocate the vector, hence a fixed count and an index
    // instead of iterators. Nothing is removed meanwhile, because settle returns at once while
    // _updating is set.
    const std::size_t count = _timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = _timers[i];
        if (t->retired || t->serial > lastSerial || t->state->paused) continue;
        t->elapsed += static_cast<double>(dt);
        // Keep the target alive through its callbacks, which may release it.
        RefPtr<Ref> keep(t->target);
        // A per-frame timer still waiting for its delay goes to the loop below instead.
        if (t->interval <= 0.0f && !(t->runs == 0 && t->delay > 0.0f)) {
            // Per-frame: one run with the frame time.
            t->elapsed = 0.0;
            ++t->runs;
            t->fire(dt);
            if (!t->retired && !t->forever() && t->runs > t->repeat) retire(t);
            continue;
        }
        // Catches up after a long frame: interval 0.1 and a dt of 0.35 give three runs and carry
        // about 0.05 over.
        while (!t->retired && t->elapsed + kEpsilon >= t->nextThreshold()) {
            const double threshold = t->nextThreshold();
            const float value = (t->runs == 0 && t->delay > 0.0f) ? t->delay : t->interval;
            t->elapsed -= threshold;
            ++t->runs;
            t->fire(value);
            if (t->retired) break;
            if (!t->forever() && t->runs > t->repeat) {
                retire(t);
                break;
            }
            // The time left over stays in elapsed and counts again after the target is resumed.
            if (t->state->paused) break;
            // Its threshold is now 0, so the loop condition would hold again at once within this
            // same frame.
            if (t->interval <= 0.0f) {
                // After its delay, a per-frame timer runs once a frame.
                t->elapsed = 0.0;
                break;
            }
        }
    }
    _updating = false;
    settle();
}

void Scheduler::removeDetached(Ref* target) {
    retireAllOf(target);
    // Removes a paused entry that outlived its timers; otherwise a new object at the same address
    // would inherit the pause.
    _targets.erase(target);
    settle();
}

// Called from Ref's destructor, so the pointer serves only as a lookup key here.
void Scheduler::detachDestroyedTarget(Ref* target) {
    for (Scheduler* s : liveSchedulers()) s->removeDetached(target);
}

}  // namespace engine
