#pragma once
// The pool of autoreleased objects; the director clears it after each frame, releasing each
// object once per autorelease call.
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    // Drains the pool; used only by tests between worlds.
    static void resetForTests();

    void addObject(Ref* object);
    // Releases every pooled object. Objects autoreleased while clearing (e.g. by a destructor)
    // are released in the same call.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    bool _clearing = false;
};

}  // namespace engine
