#pragma once
// Named notifications between screens, delivered synchronously in registration order.
//
// Object matching: an observer registered with an object O receives posts whose object is O
// or null, and its handler is given O; an observer registered without an object receives
// every post of its name, with the posted object. A post with another non-null object skips
// the O observer. Observers removed during a post are skipped for the rest of it; observers
// added during a post do not receive it. Registering the same (target, name, object) again
// is ignored. Targets and objects are not retained; a destroyed target's observers go away
// with it.
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

using SEL_CallFuncO = void (Ref::*)(Ref*);

class NotificationCenter {
public:
    using Handler = std::function<void(Ref*)>;

    static NotificationCenter* getInstance();
    static void resetForTests();

    void addObserver(Ref* target, const Handler& handler, const std::string& name, Ref* object);
    // Member-function form; `target` must be of the class that declares the selector.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object);
    void removeObserver(Ref* target, const std::string& name);
    // Returns the number of observers removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);
    bool hasObserver(const Ref* target, const std::string& name) const;
    std::size_t observerCount() const;

    static void detachDestroyedTarget(Ref* target);

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

private:
    NotificationCenter() = default;
    struct Observer {
        Ref* target;
        std::string name;
        Ref* object;
        Handler handler;
        bool removed;
    };
    void compact();

    std::vector<Observer*> _observers;  // registration order
    int _posting = 0;
};

}  // namespace engine

#define ENGINE_CALLFUNCO_SELECTOR(SELECTOR) static_cast<engine::SEL_CallFuncO>(&SELECTOR)
