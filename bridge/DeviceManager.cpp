/*
 * Asks Java for memory figures on every call, but derives the low-memory verdict from the total
 * only once and keeps it.
 */
#include "bridge/DeviceManager.h"

#include "engine/NativeBridge.h"

namespace {

const char* const kJavaClass = "cn/kavona/toolkit/DeviceLibrary";
const int64_t kLowMemoryLimit = 1024;

using engine::NativeBridge;

}  // namespace

int64_t DeviceManager::getTotalMemory() {
    return NativeBridge::callStaticLongMethod(kJavaClass, "getTotalMemory", "()J");
}

int64_t DeviceManager::getMemoryFree() {
    return NativeBridge::callStaticLongMethod(kJavaClass, "getMemoryFree", "()J");
}

bool DeviceManager::isLowMemoryDevice() {
    if (mIsTested) {
        return mIsLowMemory;
    }
    // Set before asking, so a missing Java method is remembered as well and not looked up again.
    mIsTested = true;
    // A device that cannot tell counts as low-memory.
    if (!NativeBridge::getStaticMethodInfo(kJavaClass, "getTotalMemory", "()J")) {
        mIsLowMemory = true;
    } else {
        // The limit is inclusive: 1024 counts as low, 1025 does not.
        mIsLowMemory = getTotalMemory() <= kLowMemoryLimit;
    }
    return mIsLowMemory;
}
