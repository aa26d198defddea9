#pragma once
// Values of the platform's remote-configuration service by key. When the Java method exists
// its answer is returned as it comes (the Java side decides what an unknown key gives); the
// caller's default is used only when the method is missing. Main thread only; no shared
// instance: a caller makes and owns one.
#include <string>

#include "engine/Ref.h"

class RemoteConfigLibrary : public engine::Ref {
public:
    RemoteConfigLibrary();
    ~RemoteConfigLibrary() override = default;

    std::string getString(const char* key, std::string def);
    bool getBoolean(const char* key, bool def);
    long getLong(const char* key, long def);
    double getDouble(const char* key, double def);

private:
    std::string JavaClassName;
};
