#pragma once
// One finger on the screen, in world (design) coordinates.
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    // Location minus previous location.
    Vec2 getDelta() const { return _location - _previous; }

    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& location);

protected:
    Touch() = default;

    int _id = 0;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

}  // namespace engine
