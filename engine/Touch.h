#pragma once
// One finger on the screen, in world (design) coordinates, with the moment of its latest event
// on the director's clock (Director::getTotalTime() seconds). Touches arrive between frames; a
// touch's time may lie after the end of the last frame, up to the next frame (one animation
// interval of the director), as it does on a phone, where the system stamps each event when the
// finger moves.
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location, double time);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    // Location minus previous location.
    Vec2 getDelta() const { return _location - _previous; }
    // When the latest event of this touch happened (began, moved, ended or cancelled).
    double getTime() const { return _time; }

    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& location, double time);

protected:
    Touch() = default;

    int _id = 0;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
    double _time = 0.0;
};

}  // namespace engine
