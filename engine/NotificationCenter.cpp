/*
 * Keeps a list of heap-allocated observer records and walks it on the caller's stack for each
 * post. Removal only marks a record; compact() frees the marked ones once no post is running, so
 * handlers may add, remove or post again while the list is being walked. One shared instance, made
 * on first use, holds the list and the count of posts in progress.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {
NotificationCenter* g_center = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (!g_center) g_center = new NotificationCenter();
    return g_center;
}

void NotificationCenter::resetForTests() {
    NotificationCenter* c = getInstance();
    for (Observer* o : c->_observers) o->removed = true;
    c->_posting = 0;
    c->compact();
}

void NotificationCenter::addObserver(Ref* target, const Handler& handler, const std::string& name, Ref* object) {
    if (!handler) {
        log::error("engine", "addObserver: empty handler for \"" + name + "\"");
        return;
    }
    for (const Observer* o : _observers) {
        // The handler is not compared: a second one for the same target, name and object is
        // dropped and the first stays. Records marked removed do not count, so an observer can
        // register again during the post that removed it.
        if (!o->removed && o->target == target && o->name == name && o->object == object) return;
    }
    if (target) target->_registeredAsTarget = true;
    if (object) object->_registeredAsTarget = true;
    _observers.push_back(new Observer{target, name, object, handler, false});
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object) {
    if (!target || !selector) {
        log::error("engine", "addObserver: a member-function observer needs a target and a selector");
        return;
    }
    addObserver(target, [target, selector](Ref* o) { (target->*selector)(o); }, name, object);
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer* o : _observers) {
        // Matches whatever object the observer was bound to, so one call can remove several.
        if (!o->removed && o->target == target && o->name == name) o->removed = true;
    }
    compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (Observer* o : _observers) {
        if (!o->removed && o->target == target) {
            o->removed = true;
            ++removed;
        }
    }
    compact();
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A depth, not a flag: when a handler posts again, the inner post ends with the count at 1 and
    // compact() still waits for the outer one.
    ++_posting;
    // Observers added while posting are appended past `count` and miss this post.
    const std::size_t count = _observers.size();
    // By index, since a handler that adds an observer may reallocate the vector and invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Observer* o = _observers[i];
        if (o->removed || o->name != name) continue;
        // An observer bound to A skips a post with B, but takes a post with null and is then given
        // A.
        if (o->object && object && o->object != object) continue;
        Ref* given = o->object ? o->object : object;
        // The handler may release its own target (a dialog closing itself, say).
        RefPtr<Ref> keepTarget(o->target);
        RefPtr<Ref> keepGiven(given);
        Handler handler = o->handler;
        handler(given);
    }
    --_posting;
    compact();
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    return std::any_of(_observers.begin(), _observers.end(), [&](const Observer* o) {
        return !o->removed && o->target == target && o->name == name;
    });
}

std::size_t NotificationCenter::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(_observers.begin(), _observers.end(), [](const Observer* o) { return !o->removed; }));
}

void NotificationCenter::compact() {
    if (_posting > 0) return;
    std::vector<Observer*> dead;
    // stable_partition keeps the survivors in registration order and, unlike remove_if, leaves the
    // dead pointers intact at the tail for deletion.
    auto keepEnd = std::stable_partition(_observers.begin(), _observers.end(),
                                         [](const Observer* o) { return !o->removed; });
    dead.assign(keepEnd, _observers.end());
    _observers.erase(keepEnd, _observers.end());
    // Deleting a record destroys what its handler captured, which could call back into this class;
    // the list no longer holds the dead records by then.
    for (Observer* o : dead) delete o;
}

void NotificationCenter::detachDestroyedTarget(Ref* target) {
    // Tests the pointer instead of calling getInstance(), so a destroyed target never creates the
    // center.
    if (!g_center) return;
    // An observer of a destroyed target, or bound to a destroyed object, would hand out a
    // dangling pointer: it goes.
    for (Observer* o : g_center->_observers) {
        if (!o->removed && (o->target == target || o->object == target)) o->removed = true;
    }
    g_center->compact();
}

}  // namespace engine
