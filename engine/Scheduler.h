#pragma once
// Timers on reference-counted targets, and the queue that carries work from other threads to
// the main thread.
//
// Rules the game relies on:
//  - callbacks fire in the order they were armed;
//  - a per-frame callback gets the frame time; an interval callback gets its interval;
//  - an interval timer first fires one interval (or its delay) after arming, keeps the
//    remainder and fires as many times as a frame's time covers;
//  - nothing armed during a pass fires in that pass;
//  - re-arming an existing key replaces that timer, also from inside its own callback;
//  - a timer cancelled from its own callback stops at once, even in the middle of a catch-up;
//  - a paused target's timers do not tick (nor accumulate time).
// The target of a running callback is retained until the callback returns.
//
// Every call costs O(1) amortised whatever the number of timers and targets (a lookup by key
// costs at most its target's own timers): timers are indexed by target, and retired ones are
// swept once they outnumber the live ones. A retired timer's callback is still destroyed at
// once (at the end of the pass when retired during one).
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/TargetList.h"

namespace engine {

using SchedulerFunc = std::function<void(float)>;
using SEL_SCHEDULE = void (Ref::*)(float);

class Scheduler : public Ref {
public:
    // `repeat` value that means "for ever".
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffeu;

    Scheduler();
    ~Scheduler() override;

    // Arms `callback` under (target, key). interval 0 = every frame. repeat = runs after the
    // first (REPEAT_FOREVER for ever). delay = time before the first run (for repeating timers
    // with delay 0 the first run comes one interval after arming). `paused` applies only when
    // the target has no timers yet; otherwise the target keeps its paused state.
    void schedule(const SchedulerFunc& callback, Ref* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, Ref* target, float interval, bool paused,
                  const std::string& key);
    // Member-function forms; `target` must be of the class that declares the selector.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                  float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

    void unschedule(const std::string& key, Ref* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Thread-safe. Runs `fn` on the main thread at the next frame; functions posted before a
    // frame run in arrival order.
    void performFunctionInMainThread(std::function<void()> fn);
    // Runs the queued main-thread functions (those queued while this runs wait a frame).
    void runFunctionsQueuedForMainThread();

    // Marks the start of a frame: timers armed from here on (during the frame) get their first
    // time from the next frame. Without it, update() counts every timer armed before it.
    void beginFrame();
    // One pass of every timer; called by the director each frame.
    void update(float dt);

    // Drops every timer of the target (used when a target is destroyed).
    static void detachDestroyedTarget(Ref* target);

private:
    struct Timer;
    // A target's live timers in arming order, and its paused mark (kept while it has no
    // timers, until it is resumed).
    struct TargetState {
        bool paused = false;
        int timerCount = 0;
        TargetList<Timer> timers;
    };

    Timer* find(const Ref* target, const std::string& key, SEL_SCHEDULE selector) const;
    void arm(Timer* timer, bool paused);
    void retire(Timer* timer);
    void retireAllOf(const Ref* target);
    void removeDetached(Ref* target);
    // Destroys the callbacks of retired timers and sweeps their shells, unless a pass runs.
    void settle();

    std::vector<Timer*> _timers;  // in arming order; retired ones wait for a sweep
    std::size_t _retiredTimers = 0;
    std::vector<Timer*> _callbacksToDrop;  // retired, callback not yet destroyed
    std::unordered_map<const Ref*, TargetState> _targets;
    std::uint64_t _serial = 0;
    std::uint64_t _frameSerial = 0;
    bool _frameBegun = false;
    bool _updating = false;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
};

}  // namespace engine

#define ENGINE_SCHEDULE_SELECTOR(SELECTOR) static_cast<engine::SEL_SCHEDULE>(&SELECTOR)
