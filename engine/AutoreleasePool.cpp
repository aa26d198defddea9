/*
 * Holds raw pointers to objects whose release is postponed, and gives each entry one release when
 * cleared.
 */
#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::resetForTests() { getInstance()->clear(); }

void AutoreleasePool::addObject(Ref* object) {
    if (object) _objects.push_back(object);
}

void AutoreleasePool::clear() {
    // A nested call from a destructor returns here; the outer loop picks up whatever was added.
    if (_clearing) return;
    _clearing = true;
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        // Swapped out first, because a release may call addObject and grow _objects during the
        // loop.
        batch.swap(_objects);
        for (Ref* object : batch) object->release();
    }
    _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
