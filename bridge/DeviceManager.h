#pragma once
// The device's memory, from the Java class "cn/kavona/toolkit/DeviceLibrary". Main thread only.
#include <cstdint>

class DeviceManager {
public:
    // 0 when the Java method is missing; the unit is the Java side's.
    int64_t getTotalMemory();
    int64_t getMemoryFree();
    // Total memory at most 1024, or no answer at all. Asked once per object, then cached.
    bool isLowMemoryDevice();
    bool isNetworkConnected() { return true; }

private:
    bool mIsLowMemory = false;
    bool mIsTested = false;
};
