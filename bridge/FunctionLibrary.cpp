/*
 * Wraps static methods of one Java class, each call naming the method and its JNI descriptor.
 * Nearly everything is passed straight through and no result is kept. The exceptions are the shake
 * setting, which lives in UserDefault with a copy in the object, and the tall-screen test, which
 * is computed from the window size.
 */
#include "bridge/FunctionLibrary.h"

#include "engine/Director.h"
#include "engine/NativeBridge.h"
#include "engine/UserDefault.h"

namespace {

const char* const kJavaClass = "cn/kavona/toolkit/FunctionLibrary";
const char* const kEnableShakeKey = "EnableShake";
// Descriptor shared by the getters: no arguments, a String result.
const char* const kString = "()Ljava/lang/String;";

using engine::NativeBridge;

}  // namespace

// The instance has static storage, unlike the heap-allocated singletons elsewhere in the bridge,
// so it must never be deleted.
FunctionLibrary* FunctionLibrary::getInstance() {
    static FunctionLibrary instance;
    return &instance;
}

// A static instance cannot be rebuilt, so the constructor's work is repeated on the existing one.
// A field added to the constructor needs a line here too.
void FunctionLibrary::resetForTests() {
    FunctionLibrary* library = getInstance();
    library->JavaClassName = kJavaClass;
    library->EnableShake = engine::UserDefault::getInstance()->getBoolForKey(kEnableShakeKey, true);
}

FunctionLibrary::FunctionLibrary() : JavaClassName(kJavaClass) {
    // With nothing stored yet, shaking counts as enabled. getEnableShake uses the same default,
    // and the two have to stay equal.
    EnableShake = engine::UserDefault::getInstance()->getBoolForKey(kEnableShakeKey, true);
}

void FunctionLibrary::doRate() {
    NativeBridge::callStaticVoidMethod(JavaClassName, "doRate", "()V");
}

// Does not look at the shake setting, so a caller that honours it has to ask getEnableShake first.
void FunctionLibrary::doShake(int duration) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "doShake", "(I)V", duration);
}

void FunctionLibrary::doSendEmail(int, std::string) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "doSendEmail", "()V");
}

void FunctionLibrary::doAlert(std::string text) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "alert", "(Ljava/lang/String;)V", text);
}

void FunctionLibrary::openWebUrl(std::string url) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "openWebUrl", "(Ljava/lang/String;)V", url);
}

std::string FunctionLibrary::getVersionName() {
    // The Java name differs from the C++ one here, as it does for doAlert and addNotice. Java
    // method names are case-sensitive, so the capital G in "GetReleaseVersion" matters as well.
    return NativeBridge::callStaticStringMethod(JavaClassName, "getCurVersionName", kString);
}

std::string FunctionLibrary::getThinkingDeviceId() {
    return NativeBridge::callStaticStringMethod(JavaClassName, "getThinkingDeviceId", kString);
}

std::string FunctionLibrary::getReleaseVersion() {
    return NativeBridge::callStaticStringMethod(JavaClassName, "GetReleaseVersion", kString);
}

std::string FunctionLibrary::getCurrentCountry() {
    return NativeBridge::callStaticStringMethod(JavaClassName, "getCurrentCountry", kString);
}

std::string FunctionLibrary::getAppPageInfo() {
    return NativeBridge::callStaticStringMethod(JavaClassName, "getAppPageInfo", kString);
}

// The Z in the descriptor is the Java boolean that becomes the result.
bool FunctionLibrary::copyToPhoto(std::string path, std::string name) {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "copyToPhoto",
                                              "(Ljava/lang/String;Ljava/lang/String;)Z", path, name);
}

// All three parameters are Strings, so the descriptor cannot reveal a swap; only the order path,
// title, text tells them apart.
void FunctionLibrary::doShareImage(std::string path, std::string title, std::string text) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "doShareImage",
                                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                       path, title, text);
}

void FunctionLibrary::doOpenStoreUrl(std::string url) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "doOpenStoreUrl", "(Ljava/lang/String;)V", url);
}

bool FunctionLibrary::isNetworkConnected() {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "isNetworkConnected", "()Z");
}

bool FunctionLibrary::getIsADMOBScreenOut() {
    return NativeBridge::callStaticBoolMethod(JavaClassName, "getIsADMOBScreenOut", "()Z");
}

void FunctionLibrary::addNoticfy(int kind) {
    NativeBridge::callStaticVoidMethod(JavaClassName, "addNoticfy", "(I)V", kind);
}

void FunctionLibrary::addNotice(std::string title, std::string text) {
    // Called through the string variant although the result is dropped, because JNI looks a method
    // up by its full descriptor, return type included; a V at the end would not find it.
    NativeBridge::callStaticStringMethod(JavaClassName, "addNoticeOnce",
                                         "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                         title, text);
}

bool FunctionLibrary::isDeviceIPhoneX() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // Keeps the division below from seeing a zero width, for instance when there is no window size
    // yet.
    if (size.width <= 0.0f) {
        return false;
    }
    // The limit is inclusive: 1080 x 2160 gives exactly 2.0 and passes, 1080 x 1920 gives about
    // 1.78 and does not.
    return static_cast<double>(size.height) / static_cast<double>(size.width) >= 2.0;
}

bool FunctionLibrary::getEnableShake() {
    return engine::UserDefault::getInstance()->getBoolForKey(kEnableShakeKey, true);
}

// Updates the cached flag and the stored value together; getEnableShake sees only the stored one.
void FunctionLibrary::setEnableShake(bool enable) {
    EnableShake = enable;
    engine::UserDefault::getInstance()->setBoolForKey(kEnableShakeKey, enable);
}
