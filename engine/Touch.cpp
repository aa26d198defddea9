/*
 * Starts a touch with its current, previous and start positions equal, so its first delta is zero;
 * each move then shifts current into previous and leaves the start alone.
 */
#include "engine/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location, double time) {
    auto* touch = new (std::nothrow) Touch();
    if (!touch) return nullptr;
    touch->_id = id;
    touch->_location = touch->_previous = touch->_start = location;
    touch->_time = time;
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location, double time) {
    _previous = _location;
    _location = location;
    _time = time;
}

}  // namespace engine
