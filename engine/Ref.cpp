/*
 * Counts references with plain, non-atomic arithmetic and deletes the object when the last one
 * goes.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"

namespace engine {

Ref::~Ref() {
    // The flag spares objects that were never registered a search through every live scheduler.
    if (_registeredAsTarget) {
        Scheduler::detachDestroyedTarget(this);
        NotificationCenter::detachDestroyedTarget(this);
    }
}

void Ref::retain() { ++_referenceCount; }

void Ref::release() {
    // Also reached by a release during destruction, when the count is already zero.
    if (_referenceCount == 0) {
        log::error("engine", "release of an object with no references left");
        return;
    }
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
