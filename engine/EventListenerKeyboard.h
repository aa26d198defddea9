#pragma once
// Key presses and releases. The device back key (also the escape key) is KEY_BACK = 6, the
// menu key KEY_MENU = 18.
#include <functional>

#include "engine/EventListener.h"

namespace engine {

class Event;

enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_ESCAPE = 6,
    KEY_MENU = 18,
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
