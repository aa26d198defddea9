#pragma once
// One int carried as the object of a notification ("HotUpdate_CheckList").
#include "engine/Ref.h"

class CCInt : public engine::Ref {
public:
    static CCInt* create(int value);
    explicit CCInt(int value) : mValue(value) {}
    ~CCInt() override = default;

    int getValue() const { return mValue; }

private:
    int mValue;
};
