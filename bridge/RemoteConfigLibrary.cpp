/*
 * Every getter takes the same path: it looks up a static Java method by name and JNI signature,
 * gives back the caller's default if the lookup fails, and otherwise calls the method with the key
 * as text.
 */
#include "bridge/RemoteConfigLibrary.h"

#include "engine/NativeBridge.h"

namespace {

const char* const kJavaClass = "cn/kavona/toolkit/RemoteConfigLibrary";

using engine::NativeBridge;

// A null key becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string keyText(const char* key) { return key ? std::string(key) : std::string(); }

}  // namespace

RemoteConfigLibrary::RemoteConfigLibrary() : JavaClassName(kJavaClass) {}

std::string RemoteConfigLibrary::getString(const char* key, std::string def) {
    // The signature means String in, String out; lookup and call must be given the same one.
    const char* sig = "(Ljava/lang/String;)Ljava/lang/String;";
    if (!NativeBridge::getStaticMethodInfo(JavaClassName, "getString", sig)) {
        return def;
    }
    return NativeBridge::callStaticStringMethod(JavaClassName, "getString", sig, keyText(key));
}

bool RemoteConfigLibrary::getBoolean(const char* key, bool def) {
    const char* sig = "(Ljava/lang/String;)Z";
    if (!NativeBridge::getStaticMethodInfo(JavaClassName, "getBoolean", sig)) {
        return def;
    }
    return NativeBridge::callStaticBoolMethod(JavaClassName, "getBoolean", sig, keyText(key));
}

long RemoteConfigLibrary::getLong(const char* key, long def) {
    // J is Java's 64-bit long; the width of the C++ long depends on the platform.
    const char* sig = "(Ljava/lang/String;)J";
    if (!NativeBridge::getStaticMethodInfo(JavaClassName, "getLong", sig)) {
        return def;
    }
    return static_cast<long>(NativeBridge::callStaticLongMethod(JavaClassName, "getLong", sig, keyText(key)));
}

double RemoteConfigLibrary::getDouble(const char* key, double def) {
    const char* sig = "(Ljava/lang/String;)D";
    if (!NativeBridge::getStaticMethodInfo(JavaClassName, "getDouble", sig)) {
        return def;
    }
    return NativeBridge::callStaticDoubleMethod(JavaClassName, "getDouble", sig, keyText(key));
}
