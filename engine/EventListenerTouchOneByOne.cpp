/*
 * Builds touch listeners that start autoreleased, or returns null when the allocation fails;
 * callbacks are assigned afterwards.
 */
#include "engine/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener) listener->autorelease();
    return listener;
}

}  // namespace engine
