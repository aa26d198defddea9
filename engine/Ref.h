#pragma once
// Intrusive reference counting. An object starts with one reference owned by its creator;
// `autorelease` hands that reference to the pool, which the director drains after each frame.
// Convention: `static T* create(...)` builds with new (std::nothrow), runs `init...`, deletes
// and returns null when init fails, else autoreleases.
#include <new>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Gives one reference to the autorelease pool; returns this for chaining.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    friend class Scheduler;
    friend class NotificationCenter;

    unsigned int _referenceCount = 1;
    // Set once the scheduler or the notification centre knows this object, so its
    // destruction removes the timers and observers that would otherwise dangle.
    bool _registeredAsTarget = false;
};

// A retaining smart pointer, for holders that must keep an object alive (e.g. across a
// callback that may remove it).
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : _p(o._p) { if (_p) _p->retain(); }
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(RefPtr o) { std::swap(_p, o._p); return *this; }
    void reset(T* p = nullptr) { RefPtr tmp(p); std::swap(_p, tmp._p); }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const T* p) const { return _p == p; }
    bool operator!=(const T* p) const { return _p != p; }

private:
    T* _p = nullptr;
};

// Builds a T with the given constructor arguments, runs init(), and returns it autoreleased,
// or null (deleted) when init fails.
template <typename T, typename... Args>
T* createWithInit(Args&&... args) {
    T* p = new (std::nothrow) T(std::forward<Args>(args)...);
    if (p && p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

}  // namespace engine

#define ENGINE_CREATE_FUNC(T)                   \
    static T* create() {                        \
        T* p = new (std::nothrow) T();          \
        if (p && p->init()) {                   \
            p->autorelease();                   \
            return p;                           \
        }                                       \
        delete p;                               \
        return nullptr;                         \
    }
