/*
 * Creates the counted object autoreleased; a caller that keeps it must retain it.
 */
#include "startup/CCInt.h"

CCInt* CCInt::create(int value) {
    auto* object = new CCInt(value);
    object->autorelease();
    return object;
}
